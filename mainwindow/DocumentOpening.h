#pragma once
// Opening documents in the editor windows: the check for a file that is already open (and the
// question it may ask), reloading a document from its file, the open options a page keeps until its
// load has ended, and the open dialog.
#include "services/OpenRequest.h"
#include "services/WindowAccess.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// Asks what to do about a file that is already open: a TFormSameFile choice (0 for Escape). The
// reopen choice is offered only when Reopen is allowed. Replaceable for tests.
extern std::function<int(TTabEditorBasicForm& Window, bool ReopenAllowed)> AskSameFileChoice;

// True when the file is open in a page of the first tab set and has been dealt with there: with a
// jump the page jumps to the line (and searches the text); without one the same-file question
// decides. Names compare exactly; the caller hands absolute, normalised names.
bool ActivateOpenDocument(TTabEditorBasicForm& Main, const QString& File, bool Jump, int Line,
                          const std::string& FindText, TMorvaExSearchOptions Options, int Encoding, int JumpColumn);
// The same-file question for the editor's document; true when the caller must not open the file.
bool HandleSameFile(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor);
// ReloadDocument (services/WindowAccess.h) is TEditorWindowAccess::ReloadDocument here.
// Whether the editor's last load was a reload (its bookmark rows then hold the bookmarks it had);
// the mark goes with the answer.
bool TakeReloadMark(TMorvaEditorSP* Editor);

// The open options of a page (its document editor in a window without page panels).
void SetPageOpenOptions(TTabEditorBasicForm& Window, QWidget* Page, int Kind, int JumpColumn,
                        const std::string& FindText, TMorvaExSearchOptions Options, int Line, bool ViewSource,
                        bool Jump);
TPageOpenOptions PageOpenOptions(const QWidget* Page);

// The open dialog in the initial folder; true when files were chosen, which then open in new tabs
// (the first in the active tab when that is an untouched empty one).
bool ShowOpenDialog(TTabEditorBasicForm* Window, const QString& Folder);
void OpenFilesFromDialog(TTabEditorBasicForm& Window, TMorvaEditorSP* Editor, const QString& Folder);
// The files and options the open dialog ended with; replaceable for tests.
struct TOpenDialogResult {
    bool Chosen = false;
    QStringList Files;
    int FilterIndex = 1;
    int StoredEncoding = 9;
    bool ReadOnly = false;
};
extern std::function<TOpenDialogResult(TTabEditorBasicForm* Window, const QString& Folder)> RunOpenDialog;
