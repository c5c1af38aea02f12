/*
 * Opens files chosen in the dialog, brings an already open document forward and reads a document
 * again from disk. ActivateOpenDocument looks for a page that holds the file and answers false
 * when the caller still has to open it: no page was found, or HandleSameFile closed the old tab.
 * Jump, search and kind settings live on the page: SetPageOpenOptions writes them and
 * PageOpenOptions reads them back, for instance for a reload. A reload is marked on the editor
 * until TakeReloadMark clears the mark.
 */
#include "mainwindow/DocumentOpening.h"

#include "platform/Cp932.h"
#include "base/filedialogs/DialogEditorBase.h"
#include "settings/DocumentMemory.h"
#include "mainwindow/EditorForm.h"
#include "engine/EditorStrings.h"
#include "mainwindow/EditorWindowAccess.h"
#include "encoding/EncodingCodes.h"
#include "base/hooks/FileDialogSettings.h"
#include "platform/FileFacts.h"
#include "base/store/FindStoreComponent.h"
#include "base/windows/FormGuards.h"
#include "services/FormSameFile.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "services/OpenDefaults.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabSets.h"
#include "base/filedialogs/UnitDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>


namespace {

// The editor's mark that its load is a reload.
constexpr const char* kReloadMark = "QuilletReloading";

// The widget that sits in a tab for the editor: its page.
QWidget* PageOfEditor(TMorvaEditorSP* Editor) {
    if (QWidget* Page = PageOfWidget(Editor))
        return Page;
    return Editor;
}

void ActivateTab(TMorvaEditorSP* Editor) {
    QWidget* Page = PageOfEditor(Editor);
    if (auto* Floating = qobject_cast<TEditorForm*>(Page ? Page->window() : nullptr))
        ShowFormRestoringApp(Floating);
    // QTabWidget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
    if (QWidget* Stack = Page ? Page->parentWidget() : nullptr)
        if (auto* Tabs = qobject_cast<QTabWidget*>(Stack->parentWidget()))
            Tabs->setCurrentWidget(Page);
}

int CountDocumentTabs(TTabEditorBasicForm& Window) {
    // In the main window the tabs of the first tab bar are counted, which leaves the second set
    // out.
    if (auto* Main = dynamic_cast<TKestMainForm*>(&Window))
        return Main->FFirstTab->count();
    return int(Window.PageEditors().size());
}

void DoPendingJump(QWidget* Page) {
    if (auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page)) {
        Panel->ApplyPendingJump();
        Panel->FPendingSearch = false;
    }
}

// The page (or, outside pages, the editor) holds the name exactly: its document, the file it is
// loading or the name it is matched by.
bool HoldsFile(TMorvaEditorSP* Editor, const QString& Name) {
    if (QWidget* Page = PageOfEditor(Editor); IsDragPanel(Page))
        return static_cast<TTBXMorvaDragPanel*>(Page)->MatchesName(Name) || Editor->FFileName == Name;
    // The name being loaded counts too, so a file still on its way in is found and not opened a
    // second time.
    return Editor->FFileName == Name || (Editor->FLoading && Editor->FLoadFileName == Name);
}

bool IsSecondSetEditor(TTabEditorBasicForm& Main, TMorvaEditorSP* Editor) {
    auto* Window = dynamic_cast<TKestMainForm*>(&Main);
    return Window && Window->FTabSets->EditorInSecondTabSet(Editor);
}

bool IsPageGoing(TMorvaEditorSP* Editor) {
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(PageOfEditor(Editor));
    return IsFormDestroying(PageOfEditor(Editor)) || (Page && Page->FDestroying);
}

QString FileFolder(const QString& File) { return File.isEmpty() ? QString() : QFileInfo(File).absolutePath(); }

// Carries the choice from ShowOpenDialog, which answers just a bool, to RunOpenDialog. It holds
// the last result until the next dialog overwrites it.
TOpenDialogResult& LastDialogResult() {
    static TOpenDialogResult Result;
    return Result;
}

} // namespace

std::function<int(TTabEditorBasicForm&, bool)> AskSameFileChoice = [](TTabEditorBasicForm& Window, bool ReopenAllowed) {
    TFormSameFile Dialog(&Window);
    Dialog.Button1->setEnabled(ReopenAllowed);
    Dialog.exec();
    return Dialog.Choice;
};

std::function<TOpenDialogResult(TTabEditorBasicForm*, const QString&)> RunOpenDialog =
    [](TTabEditorBasicForm* Window, const QString& Folder) {
        if (!ShowOpenDialog(Window, Folder))
            return TOpenDialogResult();
        return LastDialogResult();
    };

bool ActivateOpenDocument(TTabEditorBasicForm& Main, const QString& File, bool Jump, int Line,
                          const std::string& FindText, TMorvaExSearchOptions Options, int /*Encoding*/,
                          int JumpColumn) {
    if (File.isEmpty())
        return false;
    TMorvaEditorSP* Match = nullptr;
    // The documents of the floating windows are open too.
    const QList<TMorvaEditorSP*> Floating = &Main == GetMainForm() ? FloatingPageEditors() : QList<TMorvaEditorSP*>();
    // The window's own pages come before the floating ones, and the first match wins. The second
    // tab set is passed over because its partner pages show documents of the first; pages being
    // destroyed cannot be brought forward.
    for (TMorvaEditorSP* Editor : Main.PageEditors() + Floating)
        if (HoldsFile(Editor, File) && !IsPageGoing(Editor) && !IsSecondSetEditor(Main, Editor)) {
            Match = Editor;
            break;
        }
    if (!Match)
        return false;
    // A document of a floating window is shown in that window.
    const QPointer<QWidget> Front = qobject_cast<TEditorForm*>(Match->window());
    // HandleSameFile may close the tab and delete the editor; the guarded pointer then reads null
    // and the side panel step is skipped.
    const QPointer<TMorvaEditorSP> Kept(Match);
    bool DealtWith = true;
    if (Jump) {
        ActivateTab(Match);
        QWidget* Page = PageOfEditor(Match);
        // SetPageOpenOptions overwrites the kind and the view-source mark, so the page's own
        // values are read first and passed back unchanged.
        const TPageOpenOptions Own = PageOpenOptions(Page);
        SetPageOpenOptions(Main, Page, Own.Kind, JumpColumn, FindText, Options, Line, Own.ViewSource, true);
        DoPendingJump(Page);
    } else {
        DealtWith = HandleSameFile(Main, Match);
    }
    // The side panel, while it shows, follows the document brought forward.
    if (Kept && !IsFormDestroying(&Main) && Main.IsLeftBarVisible())
        Main.ShowDocumentInLeftBar(Kept, true);
    if (!IsFormDestroying(&Main))
        ShowFormRestoringApp(Front ? Front.data() : &Main);
    return DealtWith;
}

// Answers true when the request is settled, and false when the old tab was closed and the file has
// to be opened anew.
bool HandleSameFile(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (!Prefs.FSameFileDialog) {
        ActivateTab(Editor);
        return true;
    }
    const QPointer<TMorvaEditorSP> Kept(Editor);
    // The lambda ends the question scope as soon as the dialog closes, before a tab is switched,
    // reloaded or closed. Reopening is not offered for a diff editor.
    const int Choice = [&] {
        const TTabEditorBasicForm::TQuestionScope Asking(Window);
        return AskSameFileChoice(Window, !IsDiffEditor(Editor));
    }();
    // The editor went away while the dialog was open; the request counts as settled and nothing is
    // opened.
    if (!Kept)
        return true;
    if (Choice == TFormSameFile::ReopenChoice) {
        // A document alone in its window, or in a floating one, is read again where it is.
        if (CountDocumentTabs(Window) == 1 || qobject_cast<TEditorForm*>(Editor->window())) {
            ActivateTab(Editor);
            ReloadDocument(Window, Editor, Editor->FEncoding, true);
            return true;
        }
        auto* Main = dynamic_cast<TKestMainForm*>(&Window);
        // When the window is not the main one or the tab does not close, this is true, so the
        // caller does not open the file a second time.
        return !(Main && Main->FTabSets->CloseDocumentTab(Editor, true, false, false, false));
    }
    if (Choice == TFormSameFile::ActivateChoice)
        ActivateTab(Editor);
    return true;
}

// Clears the editor and loads its file again in the given encoding. The question about unsaved
// changes and the check that the file exists both come before the clearing, so stopping at either
// leaves the text untouched.
void TEditorWindowAccess::ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding,
                                         bool ResetPage) {
    if (!Editor)
        return;
    // Copied, because the page may be reset to untitled below, before the load needs the name.
    const QString File = Editor->FFileName;
    if (IsEditorModified(Editor) &&
        ShowWarningYesCancel(&Window, Window.windowTitle(), {},
                             File + QStringLiteral("\r\n\r\nファイルは変更されています。変更を破棄し、読み直しますか？")) != mrYes)
        return;
    if (!TFileFacts(File).isFile()) {
        ShowErrorAbort(&Window, File + QStringLiteral("\r\n\r\nファイルが存在しません。"));
        return;
    }
    if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor)) {
        // The caret and scroll position are noted while the old text is still there to give them.
        Document->FRestoreRow = Editor->Row();
        Document->FRestoreCol = Editor->Col();
        Document->FRestoreTopRow = Editor->TopRow();
        Document->FRestoreTopCol = Editor->TopCol();
    }
    // The bookmarks set since the file was read go back where they were once it is in again.
    Editor->IndexBookmarks();
    // Set before the load, so that AfterDocumentLoaded can tell a reload: it then reapplies the
    // document's own bookmarks and does not read the stored ones.
    Editor->setProperty(kReloadMark, true);
    Editor->FreeLockStream();
    // Held over the clearing and the page reset, and put back before the load starts.
    const bool FountainFixed = Editor->FFountainFixed;
    Editor->Lines()->BeginUpdate();
    Editor->SetText(std::string());
    Editor->Lines()->EndUpdate();
    if (ResetPage)
        Window.ResetPageToUntitled(Editor);
    Editor->FFountainFixed = FountainFixed;
    const TPageOpenOptions Options = PageOpenOptions(PageOfEditor(Editor));
    try {
        Window.LoadChecked(Editor, File, Options.JumpPending ? JumpRow(Options.JumpLine) : -1, Options.FindText, 0,
                           Options.JumpColumn, 0, Encoding, Options.Kind, 0);
    } catch (const std::exception&) {
        // Taken after a failed load, so that a mark left behind does not make the next load into
        // this editor look like a reload.
        TakeReloadMark(Editor);
    }
}

bool TakeReloadMark(TMorvaEditorSP* Editor) {
    if (!Editor || !Editor->property(kReloadMark).toBool())
        return false;
    // Reading the mark clears it, so it counts for one load; an invalid QVariant removes the
    // dynamic property.
    Editor->setProperty(kReloadMark, QVariant());
    return true;
}

// Without Jump, just the kind and the view-source mark change and a pending jump stays as it is. A
// widget that is not a page is ignored, so an editor outside pages keeps no such options.
void SetPageOpenOptions(TTabEditorBasicForm& Window, QWidget* Page, int Kind, int JumpColumn,
                        const std::string& FindText, TMorvaExSearchOptions Options, int Line, bool ViewSource,
                        bool Jump) {
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    if (!Panel)
        return;
    if (Jump) {
        Panel->FPendingJump = {true, JumpRow(Line), JumpColumn, Panel->GetMainEditor()};
        Panel->FPendingSearch = true;
        Panel->SetFindString(FindText);
        Panel->SetExSearchOptions(Options);
        // A split page has a second editor; both get the same search as the page and the main
        // window's find store, so that they agree.
        for (TMorvaEditorSP* Editor : Panel->findChildren<TMorvaEditorSP*>()) {
            Editor->SetFindString(FindText);
            Editor->SetExSearchOptions(Options);
        }
        if (auto* Main = dynamic_cast<TKestMainForm*>(&Window)) {
            Main->FindStoreComponent1->SetFindString(FindText);
            Main->FindStoreComponent1->SetExSearchOptions(Options);
        }
    }
    Panel->setProperty("OpenKind", Kind);
    Panel->setProperty("ViewSource", ViewSource);
    Window.RefreshActions();
}

TPageOpenOptions PageOpenOptions(const QWidget* Page) {
    TPageOpenOptions Options;
    const auto* Panel = qobject_cast<const TTBXMorvaDragPanel*>(Page);
    if (!Panel)
        return Options;
    Options.Kind = Panel->property("OpenKind").toInt();
    Options.ViewSource = Panel->property("ViewSource").toBool();
    Options.JumpPending = Panel->FPendingJump.Armed;
    // The stored line is given out one higher, so 9 reads as 10, because SetPageOpenOptions and
    // ReloadDocument pass such a line through JumpRow. With no jump armed, line and column are -1.
    Options.JumpLine = Panel->FPendingJump.Armed ? Panel->FPendingJump.Line + 1 : -1;
    Options.JumpColumn = Panel->FPendingJump.Armed ? Panel->FPendingJump.Column : -1;
    Options.FindAfterLoad = Panel->FPendingSearch;
    Options.FindText = Panel->FFindString;
    Options.SearchOptions = Panel->FExSearchOptions;
    return Options;
}

bool ShowOpenDialog(TTabEditorBasicForm* Window, const QString& Folder) {
    EnsureFileDialogForms();
    TUnicodeOpenLiteDialog Dialog(Window);
    const TMainDialogPanels Panels(Dialog, kMainOpenDialog);
    Dialog.OnShow = [&Dialog](QObject*) { PrepareOpenDialogPanels(Dialog); };
    Dialog.Options |= ofAllowMultiSelect | ofFileMustExist;
    if (Window)
        BindOpenDialogToForm(Dialog, Window);
    Dialog.Filter = JoinOpenFilters();
    Dialog.FilterIndex = Prefs.FDialogExtSelect;
    Dialog.DefaultExt = QString::fromStdString(Prefs.FStrExtention);
    const TMorvaEditorSP* Current = Window ? Window->GetActiveEditor() : nullptr;
    // The first that applies wins: the caller's folder, the preferred folder when it exists, the
    // current document's folder when its file exists. Otherwise InitialDir is not set here.
    if (!Folder.isEmpty())
        Dialog.InitialDir = Folder;
    else if (Prefs.FDefaultDirectory && QFileInfo(Prefs.FDefaultDirectoryPath).isDir())
        Dialog.InitialDir = Prefs.FDefaultDirectoryPath;
    else if (Current && QFileInfo(Current->FFileName).isFile())
        Dialog.InitialDir = FileFolder(Current->FFileName);
    Dialog.Title = QStringLiteral("ファイルを開く");
    Dialog.OnClose = [Window](QObject*) { CommonDialogClosed(Window); };
    const TLastDialogDirScope LastFolder(Prefs.FLastDialogDir);
    const bool Chosen = Dialog.Execute() && !Dialog.Files.isEmpty();
    TOpenDialogResult& Result = LastDialogResult();
    // Cleared before anything is stored, so a cancelled dialog leaves no files of an earlier one
    // behind.
    Result = TOpenDialogResult();
    Result.Chosen = Chosen;
    if (Chosen) {
        Result.Files = Dialog.Files;
        Result.FilterIndex = Dialog.CurrentFilterIndex();
        if (const TDialogEditorBase* Panel = DialogEditorForm()) {
            Result.StoredEncoding = Panel->EncodingCode;
            Result.ReadOnly = Panel->CheckBox2->isChecked();
        }
    }
    if (Window)
        if (TMorvaEditorSP* Editor = Window->GetActiveEditor())
            Editor->setFocus();
    return Chosen;
}

void OpenFilesFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, const QString& Folder) {
    QString Initial = Folder;
    if (Initial.isEmpty() && Prefs.FDefaultDirectory && !Prefs.FDefaultDirectoryPath.isEmpty())
        Initial = Prefs.FDefaultDirectoryPath;
    if (Initial.isEmpty() && Editor)
        Initial = FileFolder(Editor->FFileName);
    const TOpenDialogResult Result = RunOpenDialog(&Window, Initial);
    if (!Result.Chosen)
        return;
    // Stored after a confirmed choice, so that cancelling does not change the filter offered next
    // time.
    Prefs.FDialogExtSelect = Result.FilterIndex;
    const int Encoding = StoredToEditorEncoding(Result.StoredEncoding);
    TMorvaEditorSP* Active = Window.GetActiveEditor();
    // Asked once before the loop, because opening files may change the active page. With three
    // files and a reusable tab, the first goes into that tab and the other two get new pages.
    const bool Reuse = Window.MayReuseActiveTab(Active);
    QAction* OpenAction = Window.Action(QStringLiteral("ActionFileOpen"));
    for (qsizetype i = 0; i < Result.Files.size(); ++i) {
        // Disabled while each file opens, so that the open command cannot be triggered again
        // meanwhile.
        if (OpenAction)
            OpenAction->setEnabled(false);
        if (i == 0 && Reuse) {
            if (auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(PageOfEditor(Active)))
                Panel->FLoadReadOnly = Result.ReadOnly;
            Window.OpenFileInEditor(Active, Result.Files[i], -1, 0, {}, 0, -1, 0, Encoding, kOpenOrdinary, 0);
        } else {
            TOpenRequest Request(Result.Files[i]);
            Request.ReadOnly = Result.ReadOnly;
            Request.Encoding = Encoding;
            Request.Row = Request.Column = Request.TopRow = 0;
            Window.NewEditor(Request);
        }
        if (OpenAction)
            OpenAction->setEnabled(true);
    }
}
