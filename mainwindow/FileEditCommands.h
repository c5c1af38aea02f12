#pragma once
// The File and Edit commands of the editor windows, the editor popup's and the hidden submenu's edit
// commands, and the rules that enable, check and show them.
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QUrl;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// The File menu opens: the reopen submenu and the close-tab item follow the active document.
void UpdateFileMenuOnOpen(TTabEditorBasicForm& Form);
// The backup, open-with-program, float and preview commands follow the focused editor.
void ActionBackupFileSaveUpdate(TTabEditorBasicForm& Form);
// The editor popup opens: the bracket, reconversion, delete and quick-search items follow the editor.
void UpdatePopupOnOpen(TTabEditorBasicForm& Form);

// Whether the clipboard offers text, and whether that text is a box: a box marker or a line break.
bool ClipboardOffersText();
bool ClipboardHoldsBoxText();

// The clipboard's text with the editor's selection after it becomes the clipboard's text.
void CopyPlus(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// The clipboard's text pasted as a box at the caret, caret and view kept.
void PasteAsBox(TMorvaEditorSP* Editor);
// The caret row with its line break copied, caret and view kept.
void CopyCaretLine(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// Shift with the arrow key in box selection mode (switched on first); Sender is the command.
void MoveBoxSelection(QAction* Sender, TMorvaEditorSP* Editor, int Key);
// Ctrl with Home or End: the caret to the first or the last line; Sender is the command.
void SendCtrlKey(QAction* Sender, TMorvaEditorSP* Editor, int Key);
// Overwrite protection on a named document; refused with a message while protection is on and the
// file is read-only on disk.
void OverwriteProtectionCommand(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// Files chosen in the open dialog are read and inserted at the caret.
void InsertFilesAtCaret(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// The document's file opened by the desktop's handler for its type, after the save question.
void OpenWithAssociatedProgram(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);

// The insert dialog's files and the encoding code chosen there; nothing chosen: empty. Replaceable
// for tests.
struct TInsertFilesChoice {
    QStringList Files;
    int StoredEncoding = 9;
};
extern std::function<TInsertFilesChoice(TTabEditorBasicForm& Form, const QString& Folder)> RunInsertFilesDialog;
// Hands a local file to the desktop's handler; replaceable for tests.
extern std::function<bool(const QUrl& File)> OpenDesktopUrl;
