/*
 * Fills the preview panel of the file dialogs. RefreshPreview empties the memo and the labels,
 * asks GetSelectedFile for the path, loads the file into FMemo and then shows either its encoding
 * and line end or a message. Each way out of it leaves the preview scrolled to the top. The last
 * folder is shared through FileDialogSettings, and the save flow hands over its document through
 * EditorBeingSaved.
 */
#include "editor/DialogEditor.h"

#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "base/hooks/FileDialogSettings.h"
#include "editor/MorvaEditorsGeneral.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/system/PathHelpers.h"
#include "base/filedialogs/PreviewPanels.h"
#include "base/system/UnicodeFiles.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

QPointer<TMorvaEditorBase> EditorBeingSaved;

namespace {
// Null when no hook is set or the dialog is of another type; GetSelectedFile then gives an empty
// name.
TApCustomOpenLiteDialogW* MainDialog(int Kind) {
    return MainFileDialogOf ? dynamic_cast<TApCustomOpenLiteDialogW*>(MainFileDialogOf(Kind)) : nullptr;
}
} // namespace

QString FirstLineAsFileName(const TMorvaEditorBase& Editor) {
    if (Editor.Lines()->Count() == 0)
        return {};
    const std::string Clean = RemoveInvalidFileNameChars(Editor.Lines()->Get(0));
    // The trim comes before the cut, so leading blanks do not use up the 128 UTF-16 units.
    return SJISToWide(Clean).trimmed().left(128);
}

TDialogEditor::TDialogEditor(QWidget* Parent) : TDialogEditorBase(Parent) {
    FMemo = new TMorvaEditorsGeneralUse(this);
    FMemo->setObjectName(QStringLiteral("FMemo"));
    FMemo->SetReadOnly(true);
    // The preview never takes the keyboard focus from the file list or the name field.
    FMemo->setFocusPolicy(Qt::NoFocus);
    FMemo->setMinimumHeight(90);
    PreviewArea->addWidget(FMemo);
}

void TDialogEditor::ClearPreview() { FMemo->Clear(); }

void TDialogEditor::ScrollPreviewToTop() {
    FMemo->SetTopRow(0);
    FMemo->SetRow(0);
    FMemo->SetCol(0);
}

void TDialogEditor::SetPreviewEnabled(bool Flag) {
    FMemo->setEnabled(Flag);
    FMemo->SetColor(Flag ? QColor(Qt::white) : palette().color(QPalette::Button));
}

QString TDialogEditor::FirstLineOfSavedDocument() const {
    // The QPointer turns null when the editor is destroyed, so a closed document gives an empty
    // string, as a hidden one does.
    return EditorBeingSaved && EditorBeingSaved->isVisible() ? FirstLineAsFileName(*EditorBeingSaved) : QString();
}

QString TDialogEditor::GetSelectedFile() {
    TApCustomOpenLiteDialogW* Dialog = MainDialog(OpenMode ? kMainOpenDialog : kMainSaveDialog);
    QString Name = Dialog ? Dialog->PreviewedFile() : QString();
    // A name without a file goes back as it is, before the last folder is touched.
    if (!FileExistsSafeW(Name))
        return Name;
    if (ExtractFileExtW(Name).compare(QLatin1String(".lnk"), Qt::CaseInsensitive) == 0) {
        // Only the link itself is known to exist at this point, so RefreshPreview tests the
        // returned target again.
        Name = GetLinkTargetW(Name);
        LabelMessage->setText(QStringLiteral("ショートカットの為 \"") + Name + QStringLiteral(" \"のプレビュー"));
    }
    FileDialogSettings.FLastDialogDir = ExtractFilePathW(Name);
    return Name;
}

void TDialogEditor::RefreshPreview() {
    try {
        // A hidden panel reads no file and keeps its old labels.
        if (!isVisible()) {
            ScrollPreviewToTop();
            return;
        }
        LabelMojiCode->clear();
        LabelCR->clear();
        LabelMessage->clear();
        ClearPreview();
        if (FirstRefresh) {
            FirstRefresh = false;
            FMemo->SetWordWrap(false);
        }
        const QString Name = GetSelectedFile();
        if (!FileExistsSafeW(Name)) {
            LabelMojiCode->setText(GetEncodingNameW(FMemo->FEncoding, true));
            LabelCR->setText(FMemo->GetLineEndNameW());
            ScrollPreviewToTop();
            return;
        }
        // A positive limit caps how much is loaded, whatever the file's size; zero or less asks
        // for the whole file and makes the size check below apply.
        const qint64 Limit = FileDialogSettings.FPreSize;
        // A whole-file preview of a very large file would hold up the dialog on every selection.
        if (Limit <= 0 && QFileInfo(Name).size() > kPreviewWholeFileLimit) {
            LabelMessage->setText(QStringLiteral("このファイルは、設定を超えるファイルサイズです。"));
            ScrollPreviewToTop();
            return;
        }
        // When saving, the list names the encoding the document will be written in, not the one the
        // file already there holds: that file is shown in the encoding detected in it.
        const int PreviewCode = OpenMode ? EncodingCode : StoredEncoding::Auto;
        if (FMemo->LoadFile(Name, StoredToEditorEncoding(PreviewCode), Limit > 0 ? Limit : 0)) {
            // The long name, as the encoding list shows it.
            LabelMojiCode->setText(GetEncodingNameW(FMemo->FEncoding, true));
            LabelCR->setText(FMemo->GetLineEndNameW());
        } else {
            ClearPreview();
            LabelMessage->setText(FMemo->FShortErrorText);
        }
    } catch (...) {
        // An exception part-way through must not leave half a preview behind.
        ClearPreview();
    }
    ScrollPreviewToTop();
}

void TDialogEditor::wheelEvent(QWheelEvent* Event) {
    // Turning the wheel down gives a negative delta and moves three rows on. Upwards from row 2,
    // max(0, 2 - 3) stops at row 0.
    const int Step = Event->angleDelta().y() < 0 ? 3 : -3;
    FMemo->SetTopRow(std::max(0, FMemo->TopRow() + Step));
    Event->accept();
}
