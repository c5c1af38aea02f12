/*
 * Opens documents from the file dialog, finds those already open, and keeps a requested jump until
 * its page can take it. The shared state is a map from a tab page to its open options:
 * SetPageOpenOptions fills it, and ApplyPendingOpen uses up the jump and resets it. A file that is
 * already open is either jumped to or handed to HandleSameFile, which activates, reloads or closes
 * its page; a false result leaves the opening to the caller. The dialog's answer travels to
 * OpenFilesFromDialog through a second static, which is cleared on every showing.
 */
#include "DocumentOpening.h"

#include "Cp932.h"
#include "DialogEditorBase.h"
#include "DocumentMemory.h"
#include "EditorStrings.h"
#include "EncodingCodes.h"
#include "FindStoreComponent.h"
#include "FormGuards.h"
#include "FormSameFile.h"
#include "KestMainForm.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "MorvaEditorSP.h"
#include "MorvaUnicodeOpenLite.h"
#include "OpenDefaults.h"
#include "PrefsVariables.h"
#include "TabEditorBasicForm.h"
#include "UnitDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include <map>

namespace {

// The options of the pages that have them; an entry goes with its page.
std::map<const QObject*, TPageOpenOptions>& OpenOptions() {
    // Entries are keyed by the page's address and own nothing; the destroyed handler in
    // SetPageOpenOptions removes them, so a later page at the same address does not inherit old
    // options.
    static std::map<const QObject*, TPageOpenOptions> Options;
    return Options;
}

// The widget that sits in a tab for the editor: the page, or the editor itself where it is one.
QWidget* PageOfEditor(TMorvaEditorSP* Editor) {
    // QTabWidget keeps its pages in an inner stacked widget, so the page is the ancestor whose
    // grandparent is the tab widget. An editor outside a tab widget stands for itself.
    for (QWidget* Widget = Editor; Widget; Widget = Widget->parentWidget())
        if (QWidget* Parent = Widget->parentWidget(); Parent && qobject_cast<QTabWidget*>(Parent->parentWidget()))
            return Widget;
    return Editor;
}

void ActivateTab(TMorvaEditorSP* Editor) {
    QWidget* Page = PageOfEditor(Editor);
    if (QWidget* Stack = Page ? Page->parentWidget() : nullptr)
        if (auto* Tabs = qobject_cast<QTabWidget*>(Stack->parentWidget()))
            Tabs->setCurrentWidget(Page);
}

int CountDocumentTabs(TTabEditorBasicForm& Window) {
    if (auto* Main = dynamic_cast<TKestMainForm*>(&Window))
        return Main->FFirstTab->count();
    return int(Window.PageEditors().size());
}

bool HoldsFile(const TMorvaEditorSP* Editor, const QString& Name) {
    // While a file is loading its name is in FLoadFileName, so a second request during the load
    // still finds this editor. The comparison is exact, including case.
    return Editor->FFileName == Name || (Editor->FLoading && Editor->FLoadFileName == Name);
}

QString FileFolder(const QString& File) { return File.isEmpty() ? QString() : QFileInfo(File).absolutePath(); }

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
    // The first match wins, and pages already being destroyed are passed over, because activating
    // one would leave the caller with a page about to vanish.
    for (TMorvaEditorSP* Editor : Main.PageEditors())
        if (HoldsFile(Editor, File) && !IsFormDestroying(PageOfEditor(Editor))) {
            Match = Editor;
            break;
        }
    if (!Match)
        return false;
    bool DealtWith = true;
    if (Jump) {
        ActivateTab(Match);
        // Kind and ViewSource are read back and passed on unchanged, because SetPageOpenOptions
        // writes both on every call; a jump must not turn a source view into an ordinary page.
        const TPageOpenOptions Own = PageOpenOptions(PageOfEditor(Match));
        SetPageOpenOptions(Main, PageOfEditor(Match), Own.Kind, JumpColumn, FindText, Options, Line, Own.ViewSource, true);
        ApplyPendingOpen(Match);
    } else {
        DealtWith = HandleSameFile(Main, Match);
    }
    if (!IsFormDestroying(&Main))
        ShowWindowInFront(&Main);
    return DealtWith;
}

bool HandleSameFile(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor) {
    if (!Prefs.FSameFileDialog) {
        ActivateTab(Editor);
        return true;
    }
    // The modal dialog runs its own event loop, in which the editor can be deleted; the QPointer
    // turns null then, and there is nothing left to act on.
    const QPointer<TMorvaEditorSP> Kept(Editor);
    const int Choice = AskSameFileChoice(Window, !IsDiffEditor(Editor));
    if (!Kept)
        return true;
    if (Choice == TFormSameFile::ReopenChoice) {
        // A single tab is reloaded in place instead of being closed. With more tabs the page is
        // closed and false makes the caller open the file anew; if the page was not closed, true
        // ends the request there.
        if (CountDocumentTabs(Window) == 1) {
            ActivateTab(Editor);
            ReloadDocument(Window, Editor, Editor->FEncoding, true);
            return true;
        }
        auto* Main = dynamic_cast<TKestMainForm*>(&Window);
        return !(Main && Main->ClosePage(PageOfEditor(Editor)));
    }
    if (Choice == TFormSameFile::ActivateChoice)
        ActivateTab(Editor);
    return true;
}

void ReloadDocument(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, int Encoding, bool ResetPage) {
    if (!Editor)
        return;
    const QString File = Editor->FFileName;
    if (IsEditorModified(Editor) &&
        ShowWarningYesCancel(&Window, Window.windowTitle(), {},
                             File + QStringLiteral("\r\n\r\nファイルは変更されています。変更を破棄し、読み直しますか？")) != mrYes)
        return;
    if (!QFileInfo(File).isFile()) {
        ShowErrorAbort(&Window, File + QStringLiteral("\r\n\r\nファイルが存在しません。"));
        return;
    }
    // The caret and scroll position are taken before the text is cleared and wait in the pending
    // fields until ApplyPendingOpen puts them back.
    Editor->FPendingRow = Editor->Row();
    Editor->FPendingCol = Editor->Col();
    Editor->FPendingTopRow = Editor->TopRow();
    Editor->FPendingTopCol = Editor->TopCol();
    const bool FountainFixed = Editor->FFountainFixed;
    const bool ReadOnly = Editor->ReadOnly();
    Editor->Lines()->BeginUpdate();
    Editor->SetText(std::string());
    Editor->Lines()->EndUpdate();
    if (ResetPage)
        Window.ResetPageToUntitled(Editor);
    Editor->FFountainFixed = FountainFixed;
    const TPageOpenOptions Options = PageOpenOptions(PageOfEditor(Editor));
    try {
        Window.OpenFileInEditor(Editor, File, Options.JumpPending, Encoding, ReadOnly, Options.Kind);
    } catch (const std::exception&) {
    }
}

void SetPageOpenOptions(TTabEditorBasicForm& Window, QWidget* Page, int Kind, int JumpColumn,
                        const std::string& FindText, TMorvaExSearchOptions Options, int Line, bool ViewSource,
                        bool Jump) {
    if (!Page)
        return;
    // try_emplace reports whether the entry is new, so the destroyed handler is connected once for
    // an entry, however often its options change.
    auto [Entry, Added] = OpenOptions().try_emplace(Page);
    if (Added)
        QObject::connect(Page, &QObject::destroyed, [Page] { OpenOptions().erase(Page); });
    TPageOpenOptions& Own = Entry->second;
    // Without Jump the jump fields stay as they are, so a jump still waiting survives a change of
    // Kind or ViewSource.
    if (Jump) {
        Own.JumpPending = true;
        Own.JumpLine = Line;
        Own.JumpColumn = JumpColumn;
        Own.FindText = FindText;
        Own.SearchOptions = Options;
        Own.FindAfterLoad = true;
        // findChildren leaves out the page itself, so a page that is an editor is added by the
        // cast, which gives null for other pages.
        QList<TMorvaEditorSP*> Editors = Page->findChildren<TMorvaEditorSP*>();
        Editors.append(qobject_cast<TMorvaEditorSP*>(Page));
        for (TMorvaEditorSP* Editor : Editors)
            if (Editor) {
                Editor->SetFindString(FindText);
                Editor->SetExSearchOptions(Options);
            }
        if (auto* Main = dynamic_cast<TKestMainForm*>(&Window)) {
            Main->FindStoreComponent1->SetFindString(FindText);
            Main->FindStoreComponent1->SetExSearchOptions(Options);
        }
    }
    Own.Kind = Kind;
    Own.ViewSource = ViewSource;
    Window.RefreshActions();
}

TPageOpenOptions PageOpenOptions(const QWidget* Page) {
    const auto Found = OpenOptions().find(Page);
    return Found == OpenOptions().end() ? TPageOpenOptions() : Found->second;
}

void ApplyPendingOpen(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // A value of -1 in the pending fields means nothing to restore. This runs before the jump, so
    // a pending jump with a line has the last word on the caret.
    if (Editor->FPendingRow >= 0 || Editor->FPendingCol >= 0) {
        Editor->SetRowCol(std::max(Editor->FPendingRow, 0), std::max(Editor->FPendingCol, 0));
        if (Editor->FPendingTopRow >= 0)
            Editor->SetTopRow(Editor->FPendingTopRow);
        if (Editor->FPendingTopCol >= 0)
            Editor->SetTopCol(Editor->FPendingTopCol);
    }
    Editor->FPendingRow = Editor->FPendingCol = Editor->FPendingTopRow = Editor->FPendingTopCol = -1;
    const auto Found = OpenOptions().find(PageOfEditor(Editor));
    if (Found == OpenOptions().end() || !Found->second.JumpPending)
        return;
    TPageOpenOptions& Own = Found->second;
    if (Own.JumpLine >= 0) {
        // JumpLine counts from 1 and the editor's lines from 0: 10 becomes line index 9, while 0
        // and 1 both give the first line. A negative line means no move.
        int Row = Editor->LineToRow(std::max(Own.JumpLine - 1, 0));
        int Col = std::max(Own.JumpColumn, 0);
        if (Col >= 1)
            Editor->LineColToRowCol(Row, Col);
        Editor->SetRowCol(Row, Col >= 1 ? Col : 0);
        Editor->ScrollCaretToCenter();
        if (Own.FindAfterLoad && !Own.FindText.empty())
            Editor->SetFindMarkVisible(true);
    }
    // The jump is used up here, so a later call for the same page does not move the caret again.
    Own.JumpPending = Own.FindAfterLoad = false;
    Own.JumpLine = Own.JumpColumn = -1;
}

bool ShowOpenDialog(TTabEditorBasicForm* Window, const QString& Folder) {
    EnsureFileDialogForms();
    TUnicodeOpenLiteDialog Dialog(Window);
    Dialog.Options |= ofAllowMultiSelect | ofFileMustExist;
    if (Window)
        BindOpenDialogToForm(Dialog, Window);
    Dialog.Filter = JoinOpenFilters();
    Dialog.FilterIndex = Prefs.FDialogExtSelect;
    Dialog.DefaultExt = QString::fromStdString(Prefs.FStrExtention);
    const TMorvaEditorSP* Current = Window ? Window->GetActiveEditor() : nullptr;
    // The first match decides: the given folder, the default directory if it exists, the current
    // file's folder if that file is on disk; otherwise the dialog keeps its own start.
    if (!Folder.isEmpty())
        Dialog.InitialDir = Folder;
    else if (Prefs.FDefaultDirectory && QFileInfo(Prefs.FDefaultDirectoryPath).isDir())
        Dialog.InitialDir = Prefs.FDefaultDirectoryPath;
    else if (Current && QFileInfo(Current->FFileName).isFile())
        Dialog.InitialDir = FileFolder(Current->FFileName);
    Dialog.Title = QStringLiteral("ファイルを開く");
    const bool Chosen = Dialog.Execute() && !Dialog.Files.isEmpty();
    TOpenDialogResult& Result = LastDialogResult();
    // Reset first, so that a cancelled dialog does not leave the files of an earlier one behind.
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
    Prefs.FDialogExtSelect = Result.FilterIndex;
    const int Encoding = StoredToEditorEncoding(Result.StoredEncoding);
    // Taken before the loop, because opening files can change the active editor. The reused tab
    // can take the first file; the others get new editors.
    TMorvaEditorSP* Active = Window.GetActiveEditor();
    const bool Reuse = Window.MayReuseActiveTab(Active);
    QAction* OpenAction = Window.Action(QStringLiteral("ActionFileOpen"));
    for (qsizetype i = 0; i < Result.Files.size(); ++i) {
        if (OpenAction)
            OpenAction->setEnabled(false);
        if (i == 0 && Reuse) {
            Window.OpenFileInEditor(Active, Result.Files[i], false, Encoding, Result.ReadOnly, kOpenOrdinary);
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
