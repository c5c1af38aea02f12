/*
 * Lets the user choose files in a dialog and writes them into the active editor as a link, an
 * image tag or plain paths. Each command fills a THtmlFileDialogSpec; ChooseHtmlFiles adds the
 * title and start folder and calls the dialog through the variable RunHtmlFileDialog. The names
 * that come back pass through MakeLinkPath and replace the selection. The preview panels outlive
 * the single dialogs, so they are pointed at the current dialog on each run. Whether the editor
 * accepts text is asked after the dialog, just before writing.
 */
#include "mainwindow/HtmlFileLinks.h"

#include "base/filedialogs/BaseDialogForm.h"
#include "platform/Cp932.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "tools/HtmlTags.h"
#include "tools/ImageSize.h"
#include "editor/MorvaEditorSP.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "settings/PrefsVariables.h"
#include "base/filedialogs/PreviewPanels.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/system/UnicodeFiles.h"
#include "base/filedialogs/UnitDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <optional>

namespace {

// The signs that would stop a browser from finding the file: a blank ends nothing but is no URL
// character, "#" starts a fragment, "?" a query and "%" an escape.
QString EscapeLinkSigns(const QString& Path) {
    QString Escaped;
    Escaped.reserve(Path.size());
    // A single pass over the original text, so the "%" of an inserted escape is not escaped again:
    // "a b%.html" becomes "a%20b%25.html".
    for (const QChar Sign : Path) {
        switch (Sign.unicode()) {
        case u' ': Escaped += QLatin1String("%20"); break;
        case u'#': Escaped += QLatin1String("%23"); break;
        case u'%': Escaped += QLatin1String("%25"); break;
        case u'?': Escaped += QLatin1String("%3F"); break;
        default: Escaped += Sign;
        }
    }
    return Escaped;
}

// The panels of the link and image dialogs, made once for the whole run.
QPointer<TFormPreviewDialog> LinkPreviewPanel;
QPointer<TFormDialogPreview> LinkSidePanel;
QPointer<TFormGraphic> ImagePreviewPanel;
QPointer<TFormDialog2> ImageSidePanel;

void EnsureHtmlDialogPanels(THtmlFileChoice Kind) {
    // A panel that cannot be created must not stop the file choice. The exception ends here, the
    // pointer stays null, and AttachHtmlDialogPanels then leaves the dialog without panels.
    try {
        if (Kind == THtmlFileChoice::Link) {
            // The QPointer is null before the first use and again if the panel was destroyed, so
            // this test covers both cases.
            if (!LinkPreviewPanel)
                LinkPreviewPanel = new TFormPreviewDialog;
            if (!LinkSidePanel)
                LinkSidePanel = new TFormDialogPreview;
        } else if (Kind == THtmlFileChoice::Image) {
            if (!ImagePreviewPanel)
                ImagePreviewPanel = new TFormGraphic;
            if (!ImageSidePanel)
                ImageSidePanel = new TFormDialog2;
        }
    } catch (...) {
    }
}

// Gives the dialog the panels of its kind and lets them follow its selection.
void AttachHtmlDialogPanels(TApCustomOpenLiteDialogW& Dialog, THtmlFileChoice Kind) {
    EnsureHtmlDialogPanels(Kind);
    TApCustDlgParams& Params = Dialog.CustDlgParams();
    if (Kind == THtmlFileChoice::Link && LinkPreviewPanel && LinkSidePanel) {
        // The dialog is a local object of each run while the panels stay, so their pointer has to
        // be set anew every time.
        LinkPreviewPanel->Dialog = &Dialog;
        LinkSidePanel->Dialog = &Dialog;
        Params.BottomFormName = LinkPreviewPanel->objectName();
        Params.RightFormName = LinkSidePanel->objectName();
        // The handler captures nothing and tests the shared pointer on each call, since the panel
        // can disappear while the dialog is open.
        Dialog.OnSelectionChange = [](QObject*) {
            if (LinkPreviewPanel)
                LinkPreviewPanel->RefreshPreview();
        };
    } else if (Kind == THtmlFileChoice::Image && ImagePreviewPanel && ImageSidePanel) {
        ImagePreviewPanel->Dialog = &Dialog;
        ImageSidePanel->Dialog = &Dialog;
        Params.BottomFormName = ImagePreviewPanel->objectName();
        Params.RightFormName = ImageSidePanel->objectName();
        Dialog.OnSelectionChange = [](QObject*) {
            if (ImagePreviewPanel)
                ImagePreviewPanel->RefreshPicture();
        };
        // The panel outlives the dialog, so a running animation has to be stopped explicitly.
        Dialog.OnClose = [](QObject*) { StopGraphicPreview(); };
    }
}

QStringList RunHtmlFileDialogNow(QWidget* Owner, const THtmlFileDialogSpec& Spec) {
    TUnicodeOpenLiteDialog Dialog(Owner);
    // Filled only for the Paths kind. Declared after Dialog, it is destroyed before it, so the
    // panels never hold on to a dialog that is gone.
    std::optional<TMainDialogPanels> MainPanels;
    if (Spec.Kind == THtmlFileChoice::Paths) {
        EnsureFileDialogForms();
        MainPanels.emplace(Dialog, kMainOpenDialog);
        Dialog.OnShow = [&Dialog](QObject*) { PrepareOpenDialogPanels(Dialog); };
        // Only InsertFilePaths handles several files; the link and image commands use the first
        // one.
        Dialog.Options |= ofAllowMultiSelect;
    } else {
        AttachHtmlDialogPanels(Dialog, Spec.Kind);
    }
    if (Owner)
        BindOpenDialogToForm(Dialog, Owner);
    Dialog.Title = Spec.Title;
    Dialog.Filter = Spec.Filter;
    Dialog.FilterIndex = Spec.FilterIndex;
    Dialog.DefaultExt = Spec.DefaultExt;
    Dialog.InitialDir = Spec.InitialDir;
    Dialog.FileName.clear();
    QStringList Chosen;
    // An accepted dialog with an empty Files list still yields its single FileName. After a
    // cancel, Chosen stays empty, which the callers take as nothing to do.
    if (Dialog.Execute())
        Chosen = Dialog.Files.isEmpty() ? QStringList{Dialog.FileName} : Dialog.Files;
    // Needed besides OnClose, which is hooked up only when both image panels exist.
    if (Spec.Kind == THtmlFileChoice::Image)
        StopGraphicPreview();
    Dialog.FileName.clear();
    return Chosen;
}

// Runs the dialog with the window's file-dialog flag set, cleared again on every path.
QStringList ChooseHtmlFiles(TTabEditorBasicForm& Form, THtmlFileDialogSpec Spec, const TMorvaEditorSP* Editor) {
    // Spec is a copy, so the title and folder set here do not reach the caller's object.
    Spec.Title = QStringLiteral("ファイルの選択");
    Spec.InitialDir = HtmlDialogInitialDir(Editor ? Editor->FFileName : QString());
    Form.CommonDialogShowing = true;
    QStringList Chosen;
    try {
        Chosen = RunHtmlFileDialog(&Form, Spec);
    } catch (...) {
        Form.CommonDialogShowing = false;
        throw;
    }
    Form.CommonDialogShowing = false;
    return Chosen;
}

// Strict: the link names a file, which a twin (U+301C written as U+FF5E) would not name either.
std::string LinkSjis(const QString& Text) { return cp932::FromUnicode(Text); }

} // namespace

std::string MakeLinkPath(const QString& DocumentFileName, const QString& Chosen) {
    QString Path;
    if (!DocumentFileName.isEmpty())
        Path = QDir(QFileInfo(DocumentFileName).absolutePath()).relativeFilePath(Chosen);
    else
        Path = QStringLiteral("file://") + QFileInfo(Chosen).absoluteFilePath();
    Path.replace(u'\\', u'/');
    if (!DocumentFileName.isEmpty())
        return LinkSjis(EscapeLinkSigns(Path));
    // Only the path part of the address is escaped.
    return LinkSjis(QStringLiteral("file://") + EscapeLinkSigns(Path.mid(7)));
}

QString HtmlDialogInitialDir(const QString& DocumentFileName) {
    // The preferred folder wins only if it exists; next comes the folder of the document, provided
    // its file is on disk. An empty result means there is no suggestion.
    if (Prefs.FDefaultDirectory && DirectoryExistsW(Prefs.FDefaultDirectoryPath))
        return Prefs.FDefaultDirectoryPath;
    if (!DocumentFileName.isEmpty() && QFileInfo(DocumentFileName).isFile())
        return QFileInfo(DocumentFileName).absolutePath();
    return QString();
}

// Being a variable, the dialog can be replaced by another function of the same signature without
// changing the commands.
std::function<QStringList(QWidget* Owner, const THtmlFileDialogSpec& Spec)> RunHtmlFileDialog = RunHtmlFileDialogNow;

void InsertLinkToFile(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    if (!Editor)
        return;
    THtmlFileDialogSpec Spec;
    Spec.Kind = THtmlFileChoice::Link;
    Spec.Filter = WebDocumentFilter() + AllFilesFilter();
    Spec.DefaultExt = QStringLiteral(".html");
    const QStringList Chosen = ChooseHtmlFiles(Form, Spec, Editor);
    // Asked only now because the dialog runs its own event loop, during which the state of the
    // editor can change.
    if (Chosen.isEmpty() || !CanInsertInto(Editor))
        return;
    // The selected text becomes the text of the link; with nothing selected the element is empty.
    // ApplyTagCase gets only the fixed parts, so the case of the path is preserved.
    const std::string Selection = Editor->GetSelText();
    Editor->SetSelText(ApplyTagCase("<A href=\"") + MakeLinkPath(Editor->FFileName, Chosen.first()) + "\">" +
                       Selection + ApplyTagCase("</A>"));
}

void InsertImageFromFile(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    if (!Editor)
        return;
    THtmlFileDialogSpec Spec;
    Spec.Kind = THtmlFileChoice::Image;
    Spec.Filter = QStringLiteral("PNGファイル(*.PNG)|*.PNG|JPEGファイル(*.JPEG;*.JPG)|*.JPEG;*.JPG|GIFファイル(*.GIF)|*.GIF|"
                                 "Web画像ファイル(*.PNG;*.JPEG;*.JPG;*.GIF)|*.PNG;*.JPEG;*.JPG;*.GIF|") +
                  AllFilesFilter();
    Spec.FilterIndex = 4;
    const QStringList Chosen = ChooseHtmlFiles(Form, Spec, Editor);
    if (Chosen.isEmpty())
        return;
    TImageSize Size;
    QString Error;
    // The size is read before anything is written: a picture whose size cannot be found gives a
    // notice and leaves the text unchanged.
    if (!GetImageSize(Chosen.first(), Size, &Error)) {
        Form.ShowNotice(Error, notice_codes::kError, notice_codes::kOK);
        return;
    }
    if (!CanInsertInto(Editor))
        return;
    Editor->SetSelText(ApplyTagCase("<IMG src=\"") + MakeLinkPath(Editor->FFileName, Chosen.first()) +
                       "\" width=\"" + std::to_string(Size.Width) + "\" height=\"" + std::to_string(Size.Height) +
                       "\" border=\"0\">");
}

void InsertFilePaths(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    if (!Editor)
        return;
    THtmlFileDialogSpec Spec;
    Spec.Kind = THtmlFileChoice::Paths;
    Spec.Filter = AllFilesFilter();
    Spec.DefaultExt = QStringLiteral(".*");
    const QStringList Chosen = ChooseHtmlFiles(Form, Spec, Editor);
    // After a cancel the list is empty and the loop does not run. The editor is asked again before
    // each path, as every write changes it.
    for (const QString& File : Chosen)
        if (CanInsertInto(Editor))
            Editor->SetSelText(MakeLinkPath(Editor->FFileName, File));
}

void StopGraphicPreview() {
    // Tolerates a missing panel, since it also runs when no preview was made. Exceptions stay
    // inside so that clearing the picture cannot cost the caller the chosen files.
    try {
        if (ImagePreviewPanel) {
            ImagePreviewPanel->StopAnimation();
            ImagePreviewPanel->Image1->clear();
        }
    } catch (...) {
    }
}
