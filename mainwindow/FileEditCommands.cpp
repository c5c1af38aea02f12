/*
 * Connects the named menu commands of an editor window to the work they do, and keeps their
 * enabled, checked and visible states in step with the editor, its selection and the clipboard.
 * ConnectFileEditCommands does the wiring; handlers that need an editor look it up when they run,
 * so they act on the page of that moment. Menu states are recomputed as the menus open, while
 * clipboard changes are posted to the window as a message. Some commands send the editor a made-up
 * key press, for which they change the shared keyboard state and put it back.
 */
#include "mainwindow/FileEditCommands.h"
#include "tools/RegisterIMEWord.h"

#include "engine/BoxClipboard.h"
#include "mainwindow/CommandGroups.h"
#include "platform/Guarded.h"
#include "base/filedialogs/DialogEditorBase.h"
#include "mainwindow/DocumentOpening.h"
#include "mainwindow/DocumentSave.h"
#include "engine/EditorClipboard.h"
#include "base/sjistext/LinkTokenKinds.h"
#include "editor/CaretMoves.h"
#include "editor/ClipboardEdits.h"
#include "editor/EditorSelection.h"
#include "services/ClickSelection.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "mainwindow/FloatingWindows.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/FileHistoryMenu.h"
#include "mainwindow/ManualBackup.h"
#include "platform/KeyboardState.h"
#include "mainwindow/FilesAndFolders.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/QuotedPaste.h"
#include "base/messages/MessageDialogs.h"
#include "base/controls/UnavailableReasons.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "services/OpenDefaults.h"
#include "mainwindow/PageNames.h"
#include "settings/PrefsVariables.h"
#include "base/controls/SJISComboBox.h"
#include "base/dialogs/StrInputDlg.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "services/TabItems.h"
#include "base/filedialogs/UnitDialog.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QUrl>

namespace {

// The popup's own item that runs the command.
QAction* PopupItemOf(TTabEditorBasicForm& Form, const char* Name) {
    // Items are matched by their "Command" property, not by object name, and the first match wins.
    // Null means that this window's popup has no such item, which UpdatePopupOnOpen allows for.
    for (QAction* Item : Form.TBPopupMenuMemo->actions())
        if (Item->property("Command").toString() == QLatin1String(Name))
            return Item;
    return nullptr;
}

// The clipboard's text as Shift-JIS; false when it offers none.
bool ClipboardSJISText(std::string& Text) {
    // The mime data pointer can be null, so it is tested before the conversion; Text is only worth
    // reading when the result is true.
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && GetSJISText(Data, Text);
}

// True while FLoading is set or, on a TMorvaEditorSPQuBasic, while FReading is. Pasting,
// inserting, saving and opening with a program hold back meanwhile, so that they do not work on a
// half-filled document. Editor must not be null: FLoading is read without a test.
bool IsBusy(TMorvaEditorSP* Editor) {
    const auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor);
    return Editor->FLoading || (Document && Document->FReading);
}

// QTabWidget keeps its pages in an inner stacked widget, so the tab set is the page's grandparent,
// not its parent. If a link of that chain is missing the cast yields null and an empty item comes
// back, which UpdateFileMenuOnOpen treats as a tab that cannot be closed.
TTabItem TabItemOf(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    QWidget* Page = Form.GetDiffPage(Editor);
    QWidget* Stack = Page ? Page->parentWidget() : nullptr;
    auto* TabSet = qobject_cast<QTabWidget*>(Stack ? Stack->parentWidget() : nullptr);
    return TabSet ? TTabItem{TabSet, TabSet->indexOf(Page)} : TTabItem{};
}

// The editor that has the keyboard focus in the window, else the active one.
TMorvaEditorSP* FindFocusedEditor(TTabEditorBasicForm& Form) {
    // The focus may sit on a child inside the editor, so the walk goes up the parents until an
    // editor turns up. focusWidget() is the window's own remembered focus child, so this also
    // works while another window is active.
    for (QWidget* Widget = Form.focusWidget(); Widget; Widget = Widget->parentWidget())
        if (auto* Editor = qobject_cast<TMorvaEditorSP*>(Widget))
            return Editor;
    return Form.GetActiveEditor();
}

// The one-row editor (a combo box's edit part) that has the focus; none when it is elsewhere.
TMorvaEditorBaseOneRow* FocusedOneRowEditor(TTabEditorBasicForm& Form) {
    // Null tells UpdateEditActions and the undo and redo commands to turn to the document editor
    // instead.
    for (QWidget* Widget = Form.focusWidget(); Widget; Widget = Widget->parentWidget())
        if (auto* Editor = qobject_cast<TMorvaEditorBaseOneRow*>(Widget))
            return Editor;
    return nullptr;
}

// The command that sends a key may own that key as its shortcut: it stands aside meanwhile, so that
// the key reaches the editor instead of running the command again.
void SendKey(QAction* Sender, TMorvaEditorSP* Editor, int Key, Qt::KeyboardModifiers Modifiers) {
    // The destructor puts back the enabled state found on entry, not simply true, and does so even
    // if handling the key throws. Sender may be null; then nothing is switched.
    struct TStandAside {
        QAction* Item;
        bool Enabled;
        ~TStandAside() {
            if (Item)
                Item->setEnabled(Enabled);
        }
    } Aside{Sender, Sender && Sender->isEnabled()};
    // A disabled action's shortcut does not fire, which is what lets the key through to the
    // editor.
    if (Sender)
        Sender->setEnabled(false);
    // The modifier is marked as down in the keyboard state while the key is handled.
    const TKeyboardState Saved = GetKeyboardState();
    // Holds only a reference to Saved, so Saved has to be declared before it: locals are destroyed
    // in reverse order, and the state is put back while Saved still exists.
    struct TRestoreState {
        const TKeyboardState& State;
        ~TRestoreState() { SetKeyboardState(State); }
    } Restore{Saved};
    // Starts from the saved state, so keys that are really down stay marked; only the requested
    // modifiers are added.
    TKeyboardState Held = Saved;
    Held.Installed = true;
    // The high bit, 0x80, marks a key as down, as in the Win32 keyboard state array.
    if (Modifiers & Qt::ShiftModifier)
        Held.Keys[VK_SHIFT] = 0x80;
    if (Modifiers & Qt::ControlModifier)
        Held.Keys[VK_CONTROL] = 0x80;
    SetKeyboardState(Held);
    QKeyEvent Press(QEvent::KeyPress, Key, Modifiers);
    // sendEvent returns only after the key has been handled, so the disabled action and the held
    // modifier cover the whole handling. A posted event would arrive after both had been restored.
    QApplication::sendEvent(Editor, &Press);
}

// The clipboard's lines appended to the ends of the lines from the caret row on, joined by Separator;
// without one the separator is asked for in the string dialog (not while a tool dialog holds the
// window), which hands it back to the window.
void ConcatClipboardToLineEnds(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor, const char* Separator) {
    if (!Editor)
        return;
    // Null and "" are different here: "" joins the lines with nothing between them, and only null
    // opens the dialog.
    if (Separator)
        AppendClipboardToLineEnds(Editor, Separator);
    else
        ShowStringInputDialog(&Form, WindowParam(Editor));
}

} // namespace

// When the dialog is cancelled the untouched Choice is returned, with no files and the default
// encoding code 9; InsertFilesAtCaret takes the empty list as the cancel.
std::function<TInsertFilesChoice(TTabEditorBasicForm& Form, const QString& Folder)> RunInsertFilesDialog =
    [](TTabEditorBasicForm& Form, const QString& Folder) {
        EnsureFileDialogForms();
        TUnicodeOpenLiteDialog Dialog(&Form);
        Dialog.Options |= ofAllowMultiSelect | ofFileMustExist;
        BindOpenDialogToForm(Dialog, &Form);
        Dialog.Filter = JoinOpenFilters();
        Dialog.FilterIndex = 5;
        Dialog.DefaultExt = QString::fromStdString(Prefs.FStrExtention);
        Dialog.InitialDir = Folder;
        Dialog.Title = QStringLiteral("カーソル位置への読み込み");
        TInsertFilesChoice Choice;
        // The flag is set only for the time the modal dialog runs, and is cleared before the
        // result is looked at.
        Form.CommonDialogShowing = true;
        const bool Chosen = Dialog.Execute();
        Form.CommonDialogShowing = false;
        if (Chosen) {
            Choice.Files = Dialog.Files;
            // The encoding comes from the dialog's editor panel, not from the dialog itself;
            // without a panel the default code 9 stands.
            if (const TDialogEditorBase* Panel = DialogEditorForm())
                Choice.StoredEncoding = Panel->EncodingCode;
        }
        return Choice;
    };

std::function<bool(const QUrl& File)> OpenDesktopUrl = [](const QUrl& File) { return QDesktopServices::openUrl(File); };

// ---- the update rules -------------------------------------------------------------------------

void TTabEditorBasicForm::UpdateEditActions(TMorvaEditorSP* Editor) {
    if (IsFormDestroying(this))
        return;
    // These defaults are the state for no editor at all: everything off, and ReadOnly true so that
    // cutting stays off as well.
    bool Undo = false, Redo = false, Selection = false, ReadOnly = true, Url = false;
    // A focused one-row editor takes precedence over the document. With the focus in a combo box,
    // copy follows the selection there even if the document has one of its own, and Url stays
    // false.
    if (TMorvaEditorBaseOneRow* OneRow = FocusedOneRowEditor(*this)) {
        Undo = OneRow->CanUndo();
        Redo = OneRow->CanRedo();
        Selection = OneRow->GetSelLength() > 0;
        ReadOnly = OneRow->ReadOnly();
    } else if (Editor) {
        Undo = Editor->CanUndo();
        Redo = Editor->CanRedo();
        Selection = HasSelection(Editor);
        ReadOnly = Editor->ReadOnly();
        Url = IsUrlOrMailToken(Editor->TokenKindFromCaret());
    }
    Action(QStringLiteral("EditUndo1"))->setEnabled(Undo);
    Action(QStringLiteral("EditRedo1"))->setEnabled(Redo);
    Action(QStringLiteral("ActionAllUndo"))->setEnabled(Undo);
    Action(QStringLiteral("EditCopy1"))->setEnabled(Selection);
    Action(QStringLiteral("EditCut1"))->setEnabled(Selection && !ReadOnly);
    // These commands are hidden rather than greyed out, unlike the Edit commands above, so the
    // popup shows only what applies.
    for (const char* Name : {"ActionCopyPlus", "ActionPopCopy", "ActionPopCopyPlus"})
        Action(QString::fromLatin1(Name))->setVisible(Selection);
    Action(QStringLiteral("ActionPopCut"))->setVisible(Selection && !ReadOnly);
    Action(QStringLiteral("ActionSelDelete"))->setEnabled(Selection);
    Action(QStringLiteral("ActionPopUrlCopy"))->setVisible(Url);
    UpdateSelectionActions(*this, Selection);
    // Selection printing needs a printer as well, which printing the document already does.
    const bool CanPrint = Action(QStringLiteral("ActionPrint"))->isEnabled();
    // ActionPrint's state is read as it stands, so it must be up to date before this runs. In a
    // window where ConnectFileEditCommands left ActionPrint disabled, both stay off even with text
    // selected.
    Action(QStringLiteral("ActionPrintSelect"))->setEnabled(Selection && CanPrint);
    Action(QStringLiteral("ActionPreviewSelect"))->setEnabled(Selection && CanPrint);
    // This looks up the focused editor itself and does not use the Editor passed in here.
    ActionBackupFileSaveUpdate(*this);
}

void TTabEditorBasicForm::UpdatePasteActions() {
    if (MainFormDestroying())
        return;
    const bool Text = ClipboardOffersText();
    // Box can be true only if Text is, and the text is not converted when there is none. Without
    // the box format, "abc" enables the plain paste commands alone, while "ab\ncd" enables the box
    // commands too.
    const bool Box = Text && ClipboardHoldsBoxText();
    for (const char* Name : {"EditPaste1", "ActionInyoPaste", "ActionConcatiGyoEndN", "ActionConcatiGyoEndS",
                             "ActionConcatiGyoEndT", "ActionConcatiGyoEndP", "ActionConcatiGyoEndO"})
        Action(QString::fromLatin1(Name))->setEnabled(Text);
    Action(QStringLiteral("ActionPopPaste"))->setVisible(Text);
    Action(QStringLiteral("ActionKukei"))->setEnabled(Box);
    Action(QStringLiteral("ActionPopKukei"))->setVisible(Box);
}

bool ClipboardOffersText() {
    try {
        // Reading the clipboard can fail at any time because another program owns its contents; a
        // standard exception counts as no text, so a menu update goes on with the paste commands
        // off.
        const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
        return Data && Data->hasText();
    } catch (const std::exception&) {
        return false;
    }
}

// A line break stands for the carriage return of the other systems' clipboard text.
bool ClipboardHoldsBoxText() {
    try {
        std::string Text;
        if (!ClipboardSJISText(Text))
            return false;
        // The box format settles it at once; otherwise a single break anywhere is enough. A lone
        // line copied with its line end, such as "ab\r\n", therefore counts as a box as well.
        return ClipboardHasBoxFormat() || Text.find_first_of("\r\n") != std::string::npos;
    } catch (const std::exception&) {
        return false;
    }
}

void UpdateFileMenuOnOpen(TTabEditorBasicForm& Form) {
    auto* ReOpen = Form.findChild<QMenu*>(QStringLiteral("mnuReOpen"));
    QAction* CloseTab = CommandNamed(Form, "SpTBXItem29");
    // Both are switched off first, so the early return for a window without an active editor
    // leaves them off.
    ReOpen->setEnabled(false);
    CloseTab->setEnabled(false);
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    if (!Editor)
        return;
    // A document that still has the untitled name has no file to read again.
    ReOpen->setEnabled(GetDocumentName(Editor) != UntitledName());
    const TTabItem Item = TabItemOf(Form, Editor);
    // A page that is in no tab set gives an empty item and so cannot be closed here; a locked tab
    // cannot either.
    CloseTab->setEnabled(Item && !IsTabItemLocked(Item));
}

// Without an editor all the flags below come out false, so every command named here goes off.
// CommandNamed's result is used untested, so the window must own each of these names.
void ActionBackupFileSaveUpdate(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = FindFocusedEditor(Form);
    const bool Dummy = Editor && IsDummyEditor(Editor);
    // The backup and open-with-program commands work on a file, so a document without a file name
    // does not qualify.
    const bool Named = Editor && !Dummy && !Editor->FFileName.isEmpty();
    CommandNamed(Form, "ActionFloatTab")->setEnabled(Editor && Form.HasSeveralPages() && !Dummy && !IsDiffEditor(Editor));
    for (const char* Name : {"ActionBackupFileSave", "ActionBackupFileSaveToolbar", "ActionOpenFileExec"})
        CommandNamed(Form, Name)->setEnabled(Named);
    // Only the main window holds preview pages: its browser-action update turns the command on.
    CommandNamed(Form, "SpTBXItemBrowserPreview1")->setEnabled(false);
    // Has to follow the line above: called earlier, whatever it had turned on would be switched
    // off again.
    Form.UpdateBrowserActions(Editor != nullptr, Dummy, Named);
}

void UpdatePopupOnOpen(TTabEditorBasicForm& Form) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    // Taken from the active editor even if a one-row editor has the focus, unlike in
    // UpdateEditActions.
    const bool Selection = Editor && HasSelection(Editor);
    CommandNamed(Form, "ActionGoKakko2")->setVisible(Editor && Editor->FindBracketPairAtCaret());
    CommandNamed(Form, "ActionIMMSaihankan")->setVisible(Prefs.FSaiHenkan && Selection);
    CommandNamed(Form, "ActionPopSelDelete")->setVisible(Selection);
    // The quick-search item belongs to the popup itself and may be absent, hence the test; the
    // commands above must exist.
    if (QAction* QuickFind = PopupItemOf(Form, "ActionIkinari"))
        QuickFind->setVisible(Selection);
    Form.RefreshPopupActions();
}

// ---- the clipboard commands ----------------------------------------------------------------------

void TTabEditorBasicForm::CopyFromEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    RunGuarded([&] {
        // Copying comes before clearing, since clearing would leave nothing to copy.
        Editor->CopyToClipboard();
        if (Prefs.FAfterCopyClear) {
            Editor->CleanSelection();
            // A box selection (mode 1, see MoveBoxSelection) also ends the mode, so that the next
            // selection is an ordinary one.
            if (Editor->SelectionMode() != 0)
                Editor->SetSelectionMode(0);
        }
    });
}

void TTabEditorBasicForm::EditPaste() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor || Editor->ReadOnly() || IsBusy(Editor))
        return;
    // The position has to be taken before the paste moves the caret. It is used only for box text,
    // where caret and view return to the starting point as in PasteAsBox; after an ordinary paste
    // the caret stays where the paste left it.
    const TEditorViewPos Before = Editor->SaveViewPos();
    Editor->PasteFromClipboard();
    if (ClipboardHasBoxFormat())
        Editor->RestoreViewPos(Before, false);
}

void CopyPlus(TTabEditorBasicForm&, TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    RunGuarded([&] {
        // The old clipboard text goes first and nothing is put between: "ab" on the clipboard and
        // "cd" selected give "abcd". If the clipboard has no mime data, Text stays empty and this
        // becomes a plain copy.
        const std::string Selected = Editor->GetSelText();
        std::string Text;
        ClipboardSJISText(Text);
        QGuiApplication::clipboard()->setText(SJISToWide(Text + Selected));
        if (Prefs.FAfterCopyClear)
            Editor->CleanSelection();
    });
}

void PasteAsBox(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->ReadOnly() || IsBusy(Editor))
        return;
    std::string Text;
    // Leaving here, before BeginUpdate, means that an open update is never left behind.
    if (!ClipboardSJISText(Text))
        return;
    // The insertion and the return of caret and view share one update, so the steps between are
    // not shown one by one. Each BeginUpdate needs its EndUpdate, so no return may be added
    // between them.
    Editor->Lines()->BeginUpdate();
    const TEditorViewPos Before = Editor->SaveViewPos();
    Editor->SetSelTextBox(Text);
    Editor->RestoreViewPos(Before, false);
    Editor->Lines()->EndUpdate();
    // Called by hand after the update has ended, so the handler sees the final caret position. It
    // may be unset.
    if (Editor->OnCaretMoved)
        Editor->OnCaretMoved(Editor);
}

void CopyCaretLine(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // Selecting the row moves the caret and can scroll, so the position is saved first and
    // restored last. CopyFromEditor clears the selection only if Prefs.FAfterCopyClear is set,
    // which is why it is cleared here in any case.
    const TEditorViewPos Before = Editor->SaveViewPos();
    Editor->SelectCurrentRow();
    Form.CopyFromEditor(Editor);
    Editor->CleanSelection();
    Editor->RestoreViewPos(Before, false);
}

void MoveBoxSelection(QAction* Sender, TMorvaEditorSP* Editor, int Key) {
    if (!Editor)
        return;
    // Mode 1 is box selection. It must be on before the key is sent, or Shift with the arrow would
    // extend an ordinary selection.
    if (Editor->SelectionMode() != 1)
        SetBoxSelectMode(Editor, true);
    RunGuarded([&] { SendKey(Sender, Editor, Key, Qt::ShiftModifier); });
}

void SendCtrlKey(QAction* Sender, TMorvaEditorSP* Editor, int Key) {
    // The editor's own key handling does the move, so there is no second caret logic to keep in
    // step with it.
    if (Editor)
        RunGuarded([&] { SendKey(Sender, Editor, Key, Qt::ControlModifier); });
}

// ---- documents ---------------------------------------------------------------------------------

void OverwriteProtectionCommand(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!Editor || Editor->FFileName.isEmpty())
        return;
    const QFileInfo File(Editor->FFileName);
    // The check mark here shows the protection in force, because the handler in
    // ConnectFileEditCommands undoes Qt's own toggle first. Only lifting the protection can be
    // refused; it can be put on a read-only file freely.
    if (CommandNamed(Form, "ActionNotSave")->isChecked() && File.exists() && IsReadOnlyFile(Editor->FFileName)) {
        Form.ShowNotice(Editor->FFileName + QStringLiteral("\n\nこのファイルは、読み取り専用に設定されています。\n"
                                                           "上書き禁止モードを解除できません。"),
                        2, ButtonBit(mbCancel));
        return;
    }
    // Changes the document's state in both directions; on the refused path above neither the state
    // nor the check mark has changed.
    Form.ToggleNotSave(Editor);
}

void InsertFilesAtCaret(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!Editor || Editor->ReadOnly() || IsBusy(Editor))
        return;
    // The preferred folder wins when it is switched on and filled in, then the folder of the
    // document's file if that exists. Otherwise Folder stays empty, as for a new document.
    QString Folder;
    if (Prefs.FDefaultDirectory && !Prefs.FDefaultDirectoryPath.isEmpty())
        Folder = Prefs.FDefaultDirectoryPath;
    else if (QFileInfo(Editor->FFileName).isFile())
        Folder = QFileInfo(Editor->FFileName).absolutePath();
    const TInsertFilesChoice Choice = RunInsertFilesDialog(Form, Folder);
    if (Choice.Files.isEmpty())
        return;
    // The dialog's code and the editor's code are two numberings, so it is translated once and
    // then used for all chosen files.
    const std::uint8_t Encoding = StoredToEditorEncoding(Choice.StoredEncoding);
    Editor->Lines()->BeginUpdate();
    // SetSelText replaces what is selected, so the selection is dropped first: the files are added
    // at the caret and no text is lost.
    Editor->CleanSelection();
    for (const QString& File : Choice.Files) {
        // Fresh for each file, so nothing carries over from the one before. A file that is gone or
        // cannot be read is skipped and the rest still go in.
        QString Text;
        // File contents read in the encoding the user chose: converted as a file is, not as typed text.
        if (QFileInfo(File).isFile() && Editor->ReadFileAsText(File, Text, Encoding))
            Editor->SetSelText(WideToSJIS(Text));
    }
    Editor->Lines()->EndUpdate();
}

void OpenWithAssociatedProgram(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!Editor || IsBusy(Editor))
        return;
    if (Editor->Modified) {
        const int Answer = Form.ShowNotice(GetDocumentName(Editor) + QStringLiteral("\nファイルは変更されています。保存しますか？"),
                                           0, ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel));
        // mrNone, a notice closed without an answer, counts as cancel. After No, the file opens as
        // it is on disk, without the unsaved changes.
        if (Answer == mrCancel || Answer == mrNone)
            return;
        // Runs the same command as the menu, so the save goes through the same checks. It finishes
        // before the next step.
        if (Answer == mrYes)
            CommandNamed(Form, "ActionFileSave")->trigger();
    }
    // The name is read after the save, not before. A document that has no file on disk opens
    // nothing.
    if (QFileInfo(Editor->FFileName).isFile())
        OpenDesktopUrl(QUrl::fromLocalFile(Editor->FFileName));
}

// ---- the connections ---------------------------------------------------------------------------

void ConnectFileEditCommands(TTabEditorBasicForm& Form) {
    // The handlers outlive this call, so they capture this pointer by value rather than the
    // reference parameter. Active and Editor are likewise evaluated at each trigger, never at
    // connection time.
    TTabEditorBasicForm* F = &Form;
    const auto Active = [F] { return F->GetActiveEditor(); };
    const auto Editor = [F] { return F->GetEditor(-1); };

    // File
    ConnectCommand(Form, "ActionNewEditor", [F] { F->NewEditor(QString()); });
    ConnectCommand(Form, "ActionFileOpen", [F, Active] { OpenFilesFromDialog(*F, Active(), QString()); });
    // A save runs once however often the command is given meanwhile.
    QAction* Save = CommandNamed(Form, "ActionFileSave");
    ConnectCommand(Form, "ActionFileSave", [Save, Active] {
        // While its signals are blocked the action emits no triggered signal, so a second trigger
        // during a dialog's event loop is dropped, not queued. The blocker ends with the handler,
        // even on an exception.
        const QSignalBlocker Running(Save);
        if (TMorvaEditorSP* Target = Active(); Target && !IsBusy(Target))
            SaveDocumentCommand(Target);
    });
    QAction* SaveAs = CommandNamed(Form, "ActionFileSaveAs");
    ConnectCommand(Form, "ActionFileSaveAs", [F, SaveAs, Active] {
        // Needed for the same reason as in the save command: the file dialog keeps processing
        // events while it is open.
        const QSignalBlocker Running(SaveAs);
        if (TMorvaEditorSP* Target = Active())
            SaveDocumentAs(F, Target, {});
    });
    ConnectCommand(Form, "ActionOpenCursor", [F, Active] { InsertFilesAtCaret(*F, Active()); });
    ConnectCommand(Form, "ActionFileSaveAll", [F] { F->SaveAll(); });
    ConnectCommand(Form, "ActionBackupFileSave", [F] { ManualBackupCopy(F, F->GetActiveEditor()); });
    // Takes the editor with the focus, whereas the menu command takes the active one. They are the
    // same when the focus is outside the editors.
    ConnectCommand(Form, "ActionBackupFileSaveToolbar", [F] { ManualBackupCopy(F, FindFocusedEditor(*F)); });
    ConnectCommand(Form, "ActionOpenFileExec", [F, Active] { OpenWithAssociatedProgram(*F, Active()); });
    ConnectCommand(Form, "ActionFileBytes", [F] { F->ShowFileBytes(); });
    ConnectCommand(Form, "ActionCloseActiveTab", [F] { F->CloseActiveTab(); });
    ConnectCommand(Form, "ActionExit", [F] { F->close(); });
    ConnectCommand(Form, "ActionClose", [F] { F->close(); });
    ConnectCommand(Form, "ActionFloatTab", [F] { FloatActivePage(*F); });
    // Printing and the page set-up belong to the main window, which enables and connects its own.
    for (const char* MainOnly : {"ActionPrinterSetup", "ActionPreview", "ActionPrint", "ActionPreviewSelect",
                                 "ActionPrintSelect"})
        CommandNamed(Form, MainOnly)->setEnabled(false);
    // Reconversion starts from the input method's own key; a program cannot ask for it.
    QAction* Reconvert = CommandNamed(Form, "ActionIMMSaihankan");
    // The command stays unconnected and carries the reason that tells the user what to do instead.
    SetUnavailableReason(*Reconvert, QStringLiteral("入力メソッドの再変換は入力メソッドのキーで始めてください"));
    // The input method's word registration, where the desktop's input method takes the request.
    if (IMEWordRegistrationAvailable()) {
        ConnectCommand(Form, "ActionIMMWordRegist", [F] { RegisterIMEWord(F, F->GetActiveEditor()); });
    } else {
        QAction* Register = CommandNamed(Form, "ActionIMMWordRegist");
        SetUnavailableReason(*Register,
                             QStringLiteral("この入力メソッドは単語登録の依頼を受け付けません (Mozc の mozc_tool がありません)"));
    }
    // The tab locks of the window's pages.
    ConnectCommand(Form, "ActionDontCloseTab", [F] { F->ToggleTabLock(); });
    ConnectCommand(Form, "ActionDontCloseTabAllKaijo", [F] { F->UnlockAllTabs(); });
    for (const char* Preview : {"SpTBXItemBrowserPreview1", "ActionBrowse"})
        ConnectCommand(Form, Preview, [F] { F->ShowBrowserPreview(false); });

    // Edit
    ConnectCommand(Form, "EditUndo1", [F, Active] {
        // Same order as in UpdateEditActions, so the command acts on the editor its enabled state
        // was computed from. CanUndo is asked again because that state may date from an earlier
        // update.
        if (TMorvaEditorBaseOneRow* OneRow = FocusedOneRowEditor(*F))
            OneRow->Undo();
        else if (TMorvaEditorSP* Target = Active(); Target && Target->CanUndo())
            Target->Undo();
    });
    ConnectCommand(Form, "EditRedo1", [F, Active] {
        if (TMorvaEditorBaseOneRow* OneRow = FocusedOneRowEditor(*F))
            OneRow->Redo();
        else if (TMorvaEditorSP* Target = Active(); Target && Target->CanRedo())
            Target->Redo();
    });
    ConnectCommand(Form, "ActionAllUndo", [Editor] {
        if (TMorvaEditorSP* Target = Editor())
            Target->UndoAll();
    });
    ConnectCommand(Form, "EditCut1", [F] { F->EditCut(); });
    ConnectCommand(Form, "EditCopy1", [F] { F->EditCopy(); });
    ConnectCommand(Form, "EditPaste1", [F] { F->EditPaste(); });
    ConnectCommand(Form, "EditSelectAll1", [F] { F->EditSelectAll(); });
    ConnectCommand(Form, "ActionCopyPlus", [F, Active] { CopyPlus(*F, Active()); });
    ConnectCommand(Form, "ActionKukei", [Active] { PasteAsBox(Active()); });
    ConnectCommand(Form, "ActionInyoPaste", [Active] {
        if (TMorvaEditorSP* Target = Active())
            PasteWithQuote(Target);
    });
    // The text that joins each line and the clipboard line put after it: with " := ", "a" and "b"
    // become "a := b". The null in the last row makes the command ask for the text.
    const std::pair<const char*, const char*> Concats[] = {{"ActionConcatiGyoEndN", ""},
                                                           {"ActionConcatiGyoEndS", " "},
                                                           {"ActionConcatiGyoEndT", "\t"},
                                                           {"ActionConcatiGyoEndP", " := "},
                                                           {"ActionConcatiGyoEndO", nullptr}};
    for (const auto& [Name, Bound] : Concats) {
        // C++17 lambdas cannot capture a structured binding, so the pointer is copied to a plain
        // variable. It points to a string literal, which outlives the handlers.
        const char* Separator = Bound;
        ConnectCommand(Form, Name, [F, Active, Separator] { ConcatClipboardToLineEnds(*F, Active(), Separator); });
    }
    // Tests ReadOnly itself, because ActionSelDelete is enabled by the selection alone.
    const auto DeleteSelection = [Active] {
        if (TMorvaEditorSP* Target = Active(); Target && !Target->ReadOnly())
            Target->ClearSelection();
    };
    ConnectCommand(Form, "ActionSelDelete", DeleteSelection);
    ConnectCommand(Form, "ActionPopSelDelete", DeleteSelection);
    // The check mark says what the document is; the command turns it over itself.
    ConnectCommand(Form, "ActionReadOnly", [F](bool Checked) {
        // Qt flips a checkable action before it emits triggered, so Checked is already the new
        // value. On an unmarked document a click brings true, the mark goes back to false, and
        // ToggleReadOnly then makes the change. setChecked does not emit triggered, so the handler
        // is not run again.
        F->Action(QStringLiteral("ActionReadOnly"))->setChecked(!Checked);
        F->ToggleReadOnly(F->GetActiveEditor());
    });
    ConnectCommand(Form, "ActionNotSave", [F](bool Checked) {
        // The old mark must be back before the call, which reads it as the state in force.
        F->Action(QStringLiteral("ActionNotSave"))->setChecked(!Checked);
        OverwriteProtectionCommand(*F, F->GetActiveEditor());
    });
    ConnectCommand(Form, "ActionComment", [F] { F->CommentLines(); });
    ConnectCommand(Form, "ActionUnComment", [F] { F->UncommentLines(); });

    // The editor popup's own commands
    ConnectCommand(Form, "ActionPopCut", [F] { F->EditCut(); });
    ConnectCommand(Form, "ActionPopCopy", [F] { F->EditCopy(); });
    ConnectCommand(Form, "ActionPopCopyPlus", [F, Active] { CopyPlus(*F, Active()); });
    ConnectCommand(Form, "ActionPopPaste", [F] { F->EditPaste(); });
    ConnectCommand(Form, "ActionPopKukei", [Active] { PasteAsBox(Active()); });
    ConnectCommand(Form, "ActionPopUrlCopy", [Active] {
        TMorvaEditorSP* Target = Active();
        // Tested again here, since hiding the popup item reflects the caret only as of the last
        // update.
        if (!Target || !IsUrlOrMailToken(Target->TokenKindFromCaret()))
            return;
        RunGuarded([&] {
            QGuiApplication::clipboard()->setText(SJISToWide(Target->TokenFromCaret()));
            if (Prefs.FAfterCopyClear)
                Target->CleanSelection();
        });
    });

    // A command of its own, so UpdatePopupOnOpen can hide it in the popup while ActionGoKakko
    // stays visible elsewhere.
    ConnectCommand(Form, "ActionGoKakko2", [F] { F->Action(QStringLiteral("ActionGoKakko"))->trigger(); });

    // The commands of the hidden submenu
    ConnectCommand(Form, "ActionToggleTab", [F] { F->SwitchTabSetFocus(); });
    ConnectCommand(Form, "ActionRightCopy", [F] {
        if (F->GetActiveEditor())
            F->EditCopy();
    });
    ConnectCommand(Form, "ActionRightCut", [F] {
        if (F->GetActiveEditor())
            F->EditCut();
    });
    ConnectCommand(Form, "ActionRightPaste", [F] {
        if (F->GetActiveEditor())
            F->EditPaste();
    });
    ConnectCommand(Form, "ActionGyoSelect", [Editor] {
        if (TMorvaEditorSP* Target = Editor())
            Target->SelectCurrentRow();
    });
    ConnectCommand(Form, "ActionGyoCopy", [F, Active] { CopyCaretLine(*F, Active()); });
    ConnectCommand(Form, "ActionGyoWordCopy", [F, Active] {
        if (TMorvaEditorSP* Target = Active()) {
            Target->SelectCurrentRowText();
            F->CopyFromEditor(Target);
            Target->CleanSelection();
        }
    });
    ConnectCommand(Form, "ActionGyoDelete", [Active] {
        if (TMorvaEditorSP* Target = Active(); Target && !Target->ReadOnly())
            Target->DeleteCurrentRow();
    });
    ConnectCommand(Form, "ActionCaretWordSelect", [Active] {
        if (TMorvaEditorSP* Target = Active())
            Target->SelectTokenAtCaret();
    });
    const std::pair<const char*, void (*)(TEditor*, const QString&)> Moves[] = {
        {"ActionCursorUp", MoveCaretUp},
        {"ActionCursorDown", MoveCaretDown},
        {"ActionCursorLeft", MoveCaretLeft},
        {"ActionCursorRight", MoveCaretRight}};
    for (const auto& [Name, Bound] : Moves) {
        // The shortcut is read from the item at each trigger, so one that is changed after this
        // connection is the one Move receives.
        QAction* Item = CommandNamed(Form, Name);
        const auto Move = Bound;
        ConnectCommand(Form, Name, [Active, Item, Move] {
            if (TMorvaEditorSP* Target = Active())
                Move(Target, Item->shortcut().toString());
        });
    }
    ConnectCommand(Form, "ActionSelectSyntax", [F] { F->SetTemporaryWordHighlight(F->Action(QStringLiteral("ActionSelectSyntax"))); });
    ConnectCommand(Form, "ActionReOpenNowEncode", [F, Active] {
        if (TMorvaEditorSP* Target = Active())
            ReloadDocument(*F, Target, Target->FEncoding, false);
    });
    ConnectCommand(Form, "ActionExchangeSeltextAndClipboard", [Active] {
        if (TMorvaEditorSP* Target = Active())
            ExchangeSelectionWithClipboard(Target);
    });
    const std::pair<const char*, int> BoxMoves[] = {
        {"ActionBoxLeft", Qt::Key_Left}, {"ActionBoxRight", Qt::Key_Right}, {"ActionBoxUp", Qt::Key_Up}, {"ActionBoxDown", Qt::Key_Down}};
    for (const auto& [Name, Bound] : BoxMoves) {
        // Passed on as the sender, so SendKey can disable this very item while its key is handled.
        QAction* Item = CommandNamed(Form, Name);
        const int Key = Bound;
        ConnectCommand(Form, Name, [Item, Active, Key] { MoveBoxSelection(Item, Active(), Key); });
    }
    // The first item sends Ctrl+Home, the second Ctrl+End.
    const std::pair<const char*, int> Ends[] = {{"SpTBXItem56", Qt::Key_Home}, {"SpTBXItem55", Qt::Key_End}};
    for (const auto& [Name, Bound] : Ends) {
        QAction* Item = CommandNamed(Form, Name);
        const int Key = Bound;
        ConnectCommand(Form, Name, [Item, Active, Key] { SendCtrlKey(Item, Active(), Key); });
    }

    // The states
    auto* FileMenu = Form.findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem2"));
    // The menus are found by object name, so they must exist before this function runs, or their
    // states would not be refreshed. With F as the context object the connections end with the
    // window.
    QObject::connect(FileMenu, &QMenu::aboutToShow, F, [F] { UpdateFileMenuOnOpen(*F); });
    QObject::connect(Form.findChild<QMenu*>(QStringLiteral("mnuEdit")), &QMenu::aboutToShow, F, [F] {
        F->UpdateEditActions(F->GetActiveEditor());
        F->UpdatePasteActions();
    });
    // Passing false empties the menu first, so the history is rebuilt at each opening and does not
    // pile up.
    QObject::connect(Form.findChild<QMenu*>(QStringLiteral("mnuHistory")), &QMenu::aboutToShow, F,
                     [F] { BuildFileHistoryMenu(F, false); });
    QObject::connect(Form.TBPopupMenuMemo, &QMenu::aboutToShow, F, [F] { UpdatePopupOnOpen(*F); });
    // The clipboard's changes reach every window as they happen.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, F,
                     [F] { PostMessage(F, WM_CLIPBOARDCHANGED); });
}
