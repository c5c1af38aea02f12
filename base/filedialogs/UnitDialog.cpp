/*
 * Readies the panels of the main open and save dialogs, works out the name a save ends on, and
 * places dialogs over their form. Both dialogs share one side panel and one editor panel, so each
 * prepare function sets the controls that the other mode shows differently. TMainDialogPanels
 * names the panel forms for a dialog and makes it the one MainFileDialogOf answers with. From then
 * on selection changes refresh the preview, a type change rewrites the typed name, and the closing
 * check leaves the accepted name in ChosenSaveName.
 */
#include "base/filedialogs/UnitDialog.h"

#include "engine/BoxClipboard.h"
#include "base/filedialogs/DialogEditorBase.h"
#include "encoding/EncodingCodes.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/controls/FlatButtons.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "platform/FolderPaths.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/hooks/NeighbourServices.h"
#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"
#include "base/windows/TopMostWindows.h"

#include <QApplication>
#include <QColorDialog>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPointer>

TFileDialogSettings FileDialogSettings;
bool MainWindowDestroying = false;
QString ChosenSaveName;

namespace {
// These clear themselves when a panel is destroyed elsewhere, so the next EnsureFileDialogForms
// makes a new one instead of using a dead pointer.
QPointer<TDialogEditorBase> TheDialogEditor;
QPointer<TFormDialog> TheFormDialog;

// Appends Extension with its dot unless it is empty or a mask.
QString WithExtension(const QString& Name, QString Extension) {
    // The extension may come with or without its dot: "txt" and ".txt" both turn "a" into "a.txt".
    if (Extension.isEmpty() || Extension.contains(u'*'))
        return Name;
    if (!Extension.startsWith(u'.'))
        Extension.prepend(u'.');
    return Name + Extension;
}
} // namespace

TDialogEditorBase* DialogEditorForm() { return TheDialogEditor; }
TFormDialog* FormDialogForm() { return TheFormDialog; }

void EnsureFileDialogForms() {
    if (!TheFormDialog)
        TheFormDialog = new TFormDialog;
    // Without a CreateDialogEditor the editor panel stays null and is tried again at the next
    // call, so users of TheDialogEditor test it first.
    if (!TheDialogEditor && CreateDialogEditor)
        TheDialogEditor = CreateDialogEditor();
}

QString GetFilterExtension(int FilterIndex, const TApCustomOpenLiteDialogW& Dialog) {
    if (FilterIndex <= 0)
        return {};
    QStringList Masks = Dialog.FilterMasks(FilterIndex);
    if (Masks.isEmpty())
        Masks = Dialog.FilterMasks(1);
    if (Masks.isEmpty())
        return {};
    // Only the first mask counts: "*.TXT;*.log" gives "txt", and "*.*" gives "*", which callers
    // have to treat as no real extension.
    QString Extension = ExtractFileExtW(Masks.first()).toLower();
    if (Extension.startsWith(u'.'))
        Extension.remove(0, 1);
    return Extension;
}

QString ApplyFilterExtension(const QString& Name, int FilterIndex, const TApCustomOpenLiteDialogW& Dialog) {
    const QString Extension = GetFilterExtension(FilterIndex, Dialog);
    // The old extension is cut off with its dot, so the new one replaces it: "a.txt" under a "csv"
    // type becomes "a.csv". Under "*" it becomes "a" plus the default extension, or plain "a" when
    // that setting is off.
    const QString Bare = Name.left(Name.size() - ExtractFileExtW(Name).size());
    if (Extension.isEmpty() || Extension == QLatin1String("*"))
        return FileDialogSettings.FBoolExtention ? WithExtension(Bare, FileDialogSettings.FStrExtention) : Bare;
    return WithExtension(Bare, Extension);
}

QString AddSaveExtension(const QString& Name, bool DefExtChecked, const QString& Extension) {
    QString Result = Name;
    if (ExtractFileExtW(Result).isEmpty())
        Result = WithExtension(Result, Extension);
    // The result is tested again, so the default is added only if the first step added nothing.
    // With the default "txt" checked, "note" becomes "note.csv" for "csv" but "note.txt" for "*";
    // "note.md" stays as it is.
    if (ExtractFileExtW(Result).isEmpty() && DefExtChecked)
        Result = WithExtension(Result, FileDialogSettings.FStrExtention);
    return Result;
}

namespace {

void AttachDialogToOwner(QWidget* Dialog, QWidget* OpenedBy) {
    if (!Dialog)
        return;
    RestoreTopMost();
    // A form whose window is not made yet cannot own one.
    QWidget* Form = OpenedBy ? OpenedBy->window() : nullptr;
    QWidget* Owner = Form && Form->testAttribute(Qt::WA_WState_Created) ? Form : MainWindowForm.data();
    if (!Owner || Owner == Dialog || Dialog->parentWidget() == Owner)
        return;
    // A new parent hides the window: a shown dialog is shown again over its owner.
    const bool Shown = Dialog->isVisible();
    // The window flags are passed on because setParent without them would turn the dialog into a
    // child widget inside its owner.
    Dialog->setParent(Owner, Dialog->windowFlags());
    if (Shown)
        Dialog->show();
}

} // namespace

void AttachSaveDialogToOwner(QWidget* Dialog, QWidget* OpenedBy) { AttachDialogToOwner(Dialog, OpenedBy); }

void AttachOpenDialogToOwner(QWidget* Dialog, QWidget* OpenedBy) { AttachDialogToOwner(Dialog, OpenedBy); }

void PrepareOpenDialogPanels(TApCustomOpenLiteDialogW& Dialog) {
    AttachOpenDialogToOwner(&Dialog, Dialog.parentWidget());
    // A failure here may leave either panel null; the code below tests each one, so the dialog can
    // still open without it.
    try {
        EnsureFileDialogForms();
    } catch (...) {
    }
    if (TheFormDialog) {
        TheFormDialog->DialogKind = kMainOpenDialog;
        TheFormDialog->Header(3)->show();
    }
    TDialogEditorBase* Editor = TheDialogEditor;
    if (!Editor)
        return;
    // The panel may still hold the state of a save dialog, so the old preview and message go and
    // each control that differs between the modes is set again, matching PrepareSaveDialogPanels.
    Editor->ClearPreview();
    Editor->LabelMessage->clear();
    Editor->Panel1->hide();
    Editor->OpenMode = true;
    Editor->EncodingCode = GetEncodingIdFromName(WideToSJIS(FileDialogSettings.DefaultEncodingName));
    Editor->SetPreviewEnabled(FileDialogSettings.FPreView);
    Editor->CheckBox2->setChecked(false);
    Editor->CheckBox2->show();
    Editor->ChkDefExt->hide();
    Editor->PanelFileNameToolbar->hide();
    Editor->FormShow();
    Editor->AddAutomaticEntry(FileDialogSettings.DefaultEncodingName);
    if (FileDialogSettings.FPreView) {
        Editor->ScrollPreviewToTop();
        Editor->ClearPreview();
    }
}

// FSaved takes the previous lookup before the body replaces it. The new lookup holds a plain
// pointer to Dialog, so this object must end before the dialog does; asked for another kind, it
// answers null.
TMainDialogPanels::TMainDialogPanels(TApCustomOpenLiteDialogW& Dialog, int Kind) : FSaved(MainFileDialogOf) {
    EnsureFileDialogForms();
    Dialog.CustDlgParams().RightFormName = QStringLiteral("FormDialog");
    Dialog.CustDlgParams().BottomFormName = QStringLiteral("DialogEditor");
    Dialog.OnSelectionChange = [](QObject*) { DialogSelectionChanged(); };
    TFileDialogAccess* Access = &Dialog;
    MainFileDialogOf = [Access, Kind](int Wanted) { return Wanted == Kind ? Access : nullptr; };
}

// Puts back the lookup found at construction, so nested objects must end in the reverse order of
// their making.
TMainDialogPanels::~TMainDialogPanels() { MainFileDialogOf = FSaved; }

void PrepareSaveDialogPanels(TApCustomOpenLiteDialogW& Dialog) {
    AttachSaveDialogToOwner(&Dialog, Dialog.parentWidget());
    try {
        EnsureFileDialogForms();
        if (TheFormDialog) {
            TheFormDialog->DialogKind = kMainSaveDialog;
            TheFormDialog->Header(3)->hide();
        }
        TDialogEditorBase* Editor = TheDialogEditor;
        // The side panel is already switched to save mode by now; only the editor panel's setup is
        // skipped while the main window goes down.
        if (!Editor || MainWindowDestroying)
            return;
        Editor->ClearPreview();
        Editor->LabelMessage->clear();
        Editor->Panel1->show();
        Editor->OpenMode = false;
        Editor->CheckBox2->hide();
        Editor->ChkDefExt->setChecked(FileDialogSettings.FBoolExtention);
        Editor->ChkDefExt->show();
        Editor->PanelFileNameToolbar->show();
        Editor->SetPreviewEnabled(FileDialogSettings.FPreView);
        Editor->FormShow();
        if (FileDialogSettings.FPreView) {
            Editor->ScrollPreviewToTop();
            Editor->ClearPreview();
        }
    } catch (...) {
    }
}

void DialogSelectionChanged() {
    if (MainWindowDestroying)
        return;
    try {
        if (TDialogEditorBase* Editor = TheDialogEditor) {
            // The message belonged to the file selected before, so it goes even when the preview
            // is switched off.
            Editor->LabelMessage->clear();
            Editor->update();
            if (FileDialogSettings.FPreView)
                Editor->RefreshPreview();
        }
    } catch (...) {
    }
}

QString GetSaveTargetName(const TApCustomOpenLiteDialogW& Dialog) {
    // The typed text may hold a folder part of its own, relative or absolute: the target is the
    // file the dialog resolves it to, not its folder joined to the raw text.
    const QString Typed = Dialog.GetFileNameText().trimmed();
    const QString Folder = Dialog.directory().absolutePath();
    // With no name typed the result is the folder with its closing delimiter, not an empty string.
    if (Typed.isEmpty())
        return IncludeTrailingPathDelimiterW(Folder);
    // Only a leading "~/" means the home folder: with home "/home/u", "~/a.txt" becomes
    // "/home/u/a.txt". Other text is resolved in the dialog's folder, so "sub/a.txt" in "/docs"
    // becomes "/docs/sub/a.txt".
    if (Typed.startsWith(QLatin1String("~/")))
        return PathAgainstFolder(QDir::homePath(), Typed.mid(2));
    return PathAgainstFolder(Folder, Typed);
}

void CheckSaveTarget(TApCustomOpenLiteDialogW& Dialog, const QString& DefaultExt, bool& CanClose) {
    QString Name = GetSaveTargetName(Dialog);
    // The extension is added before the existence test, so the question is about the file the save
    // will name: "note" with "txt" tests "note.txt". Without the editor panel the name is tested
    // as typed.
    if (TheDialogEditor)
        Name = AddSaveExtension(Name, TheDialogEditor->ChkDefExt->isChecked(), DefaultExt);
    if (FileExistsW(Name)) {
        const QString Question = Name + QStringLiteral(" は既に存在します。") + QStringLiteral("\r\n") +
                                 QStringLiteral("上書き保存しますか？");
        if (ShowWarningYesCancel(nullptr, {}, {}, Question) != mrYes) {
            // Declining leaves ChosenSaveName at its earlier value; the box gets the name with any
            // extension added above, without its folder.
            Dialog.SetFileNameText(ExtractFileNameW(Name));
            CanClose = false;
            return;
        }
    }
    ChosenSaveName = Name;
    CanClose = true;
}

void SaveDialogCanClose(TApCustomOpenLiteDialogW& Dialog, int FilterIndex, bool& CanClose) {
    CheckSaveTarget(Dialog, GetFilterExtension(FilterIndex, Dialog), CanClose);
}

void SaveDialogTypeChanged(TApCustomOpenLiteDialogW& Dialog) {
    if (MainWindowDestroying)
        return;
    try {
        const int Index = Dialog.CurrentFilterIndex();
        const QString Typed = Dialog.GetFileNameText();
        // An empty box is left alone, since adding an extension to it would leave a bare ".txt" as
        // the name.
        if (!Typed.isEmpty())
            Dialog.SetFileNameText(ApplyFilterExtension(Typed, Index, Dialog));
        Dialog.DefaultExt = GetFilterExtension(Index, Dialog);
        // A mask is no extension to add.
        Dialog.setDefaultSuffix(Dialog.DefaultExt.contains(u'*') ? QString() : Dialog.DefaultExt);
    } catch (...) {
    }
}

void BindDialogParamsToForm(TApCustDlgParams& Params, QWidget* Form) {
    // Centring needs both the setting and a form; with either missing, the position falls back to
    // the default.
    if (FileDialogSettings.FAsPossibleCenter && Form) {
        Params.PositionForm = Form;
        Params.Position = dpFormCenter;
    } else
        Params.Position = dpDefault;
}

void BindOpenDialogToForm(TApCustomOpenLiteDialogW& Dialog, QWidget* Form) {
    BindDialogParamsToForm(Dialog.CustDlgParams(), Form);
}

void BindSaveDialogToForm(TApCustomOpenLiteDialogW& Dialog, QWidget* Form) {
    BindDialogParamsToForm(Dialog.CustDlgParams(), Form);
}

namespace {
void BindDialogWindowToForm(QDialog& Dialog, QWidget* Form) {
    TApCustDlgParams Params;
    BindDialogParamsToForm(Params, Form);
    // The dialog takes its final size first, because a position worked out from an earlier size
    // would be off centre.
    Dialog.adjustSize();
    Params.PlaceDialog(Dialog, Form);
}
} // namespace

void BindPrintDialogToForm(QDialog& Dialog, QWidget* Form) { BindDialogWindowToForm(Dialog, Form); }

// The desktop always has the kind of colour dialog that takes the strip below it, so the strip's
// name is never taken off.
void BindColorDialogToForm(QColorDialog& Dialog, QWidget* Form) { BindDialogWindowToForm(Dialog, Form); }

void GetClipboardPasteState(bool& HasText, bool& HasBoxText) {
    HasText = HasBoxText = false;
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    if (!Data || !Data->hasText())
        return;
    HasText = true;
    // Reached only when there is text, so HasBoxText implies HasText. "a\nb" sets both; "ab" sets
    // only HasText unless the box format is present.
    HasBoxText = ClipboardHasBoxFormat() || Data->text().contains(u'\r') || Data->text().contains(u'\n');
}
