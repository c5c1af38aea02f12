#pragma once
// Small operations of the hidden layer's unit that the form layers call: encoding check marks,
// quoting the selection, status items, shortened paths, the exclusive lock, sharing the find state,
// the file history menu and the manual backup copy.
#include <QString>

#include <string>

class QAction;
class QDateTime;
class QWidget;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// The toolbar theme the settings name (FThemeString) becomes the program's, the main window takes
// its colours and the tabs draw their images again; with Broadcast every ready editor window is told
// by a posted WM_THEMECHANGED and takes the colours and redraws itself.
void ApplyTheme(bool Broadcast);
// The window takes the current theme's colours and redraws.
void ApplyThemeToWindow(QWidget* Window);

// Checks exactly the encoding action of the editor's encoding code (none for other codes).
void CheckEncodingActions(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor);
// The name of the encoding action of a code; empty for a code without one.
QString EncodingActionName(int Code);

// The change-encoding dialog on the document's encoding and line end; on OK the editor takes the
// chosen ones and counts as modified, and the window's encoding labels and actions follow.
void ChangeEncodingDialog(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);

// The status items of the document's character code (hint "文字コード") and line-end code.
void ShowEncodingLabels(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor);
// The twin page's editor in the other tab set takes the editor's wrap, colouring, popup menu, scroll
// bars, file name, read-only state, encoding and line end.
void SyncTwinPageEditor(TMorvaEditorSP* Editor);
// The main window's step after a document was read into a page: the partner page in step, the
// split partner's caret, the stored bookmarks, the histories, and the focus.
void AfterDocumentLoaded(TMorvaEditorSP* Editor);
// Links to files are made relative when an HTML document is saved with FRelativePath on.
bool UsesRelativeLinks(const TMorvaEditorSP* Editor);

// Text in Quote characters, each Quote inside doubled.
std::string QuoteText(const std::string& Text, char Quote);
void QuoteSelectionSingle(TMorvaEditorSP* Editor);
void QuoteSelectionDouble(TMorvaEditorSP* Editor);

// A visible item takes the caption (when it differs) and the hint.
void SetStatusItemText(QWidget* Item, const QString& Caption, const QString& Hint);
// The same, and the item's width becomes max(width of "99", width of the caption) + 12 pixels.
void SetStatusItemTextFitted(QWidget* Item, const QString& Caption, const QString& Hint);
// The path shortened with ".../" for its leading folders to fit Width pixels of the main window.
QString ShortenPathToWidth(const QString& Path, int Width = 200);

// Holds or lets go of the lock on the document's file; a failed lock shows the path and why.
void SetExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor, bool On);
void ToggleExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);

// With FShareSearch the main window's stored find state takes the form's, for the other windows.
void StoreFindState(TTabEditorBasicForm* Form);

// Fills the file history menu (mnuHistory) with the recent documents and the clear item.
void BuildFileHistoryMenu(TTabEditorBasicForm* Form, bool Keep);
// Opens the file a history item names in its hint.
void OpenFromHistoryItem(TTabEditorBasicForm* Form, QAction* Item);

// The proposed name of a manual backup: mode 0 the name, "_", the date in eight digits and the
// extension in the file's folder; any other mode the same name in a sub-folder named by the date.
QString MakeDatedBackupName(const QString& FileName, int Mode, const QDateTime& Now);
// Copies the document's file to Destination keeping its date; a failure is reported to the user
// (the copy is not silently lost) and answered false.
bool CopyBackup(QWidget* Form, const TMorvaEditorSP* Editor, const QString& Destination);
// The manual backup command: proposes the dated name (Ctrl inverts FHandBackup), asks where, copies.
void ManualBackupCopy(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);

// What a double click on a token does.
enum class TLinkAction { None, Browser, Shell, Mailer, SelectToken, SelectWord };
struct TLinkClick {
    TLinkAction Action = TLinkAction::None;
    QString Target; // the URL or the "mailto:" address to open
};
// The decision for a token of Kind (the parser's URL and mail kinds count) by the double-click
// settings. Only http, https and ftp addresses, and "www." ones taken as http, are ever opened; the
// named browser is used when BrowserExists.
TLinkClick DecideLinkClick(int Kind, const QString& Token, bool BrowserExists);
// The double-click action in an editor: opens a link (the browser gets the address as its one
// argument, never through a shell), or selects the token or the word at the caret.
void EditorLinkClick(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);
