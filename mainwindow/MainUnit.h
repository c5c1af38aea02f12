#pragma once
// Free operations of the main unit that the whole window family uses: the window family and the
// task tray, the class tests and names of editors, the editor set-up from the settings, bookmarks,
// the results of the number input, quoted pasting and small folder helpers.
#include "platform/PostedMessage.h"

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>

class QAction;
class QSystemTrayIcon;
struct TMainEditShortcuts;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// ---- window family and tray -----------------------------------------------------------------------

// The main window, or null.
QWidget* GetMainForm();
// The main window and the windows of the main-window family (the floating editor windows).
bool IsMainFamilyWindow(QWidget* Form);
// True unless the form is a floating editor window.
bool IsTabbedWindow(QWidget* Form);
// Every hidden window of the family becomes visible, first to last.
void ShowMainFamilyWindows();
// Every visible window of the family becomes hidden, last to first.
void HideMainFamilyWindows();
// Restores a minimised form, brings it forward and shows it.
void ShowFormRestoringApp(QWidget* Form);
// An editor window that has its window, is visible and not being destroyed.
bool IsReadyEditorWindow(QWidget* Form);

// The tray icon of the main window, made by CreateTrayWindow; its clicks reach the main window as
// WM_TRAYNOTIFY with the mouse message. The icon re-registers by itself when the panel restarts.
QSystemTrayIcon* CreateTrayWindow(QWidget* MainForm);
QSystemTrayIcon* TrayIcon();
// Shows the tray icon (tip "Quillet") and sets the tray-icon flag.
void AddTrayIcon();
// Removes the icon when the flag is set, and clears it.
void RemoveTrayIcon();
bool TrayIconShown();
// Hides the program's windows behind its tray icon. Where the desktop has no tray, the main window
// minimizes; on Wayland, where the program cannot take it out of that state, it stays as it is and the
// status bar says why.
void GoToTray();
// Whether the desktop shows tray icons (replaceable for tests).
extern std::function<bool()> SystemTrayAvailable;
// Whether GoToTray puts the windows where the user gets them back from; the reason when not.
bool TrayStorageAvailable();
QString TrayStorageUnavailableText();
// Restores and brings the editor window forward; for the main window the tray icon goes and the
// hidden family windows come back.
void ActivateEditorWindow(QWidget* Form);

// The shortcuts of the main window's edit menu items that every tool dialog's standard edit actions
// take (MainEditShortcuts): the first shortcut of each item for the standard set, its second one for
// the second cut, copy and paste; none without a main window.
TMainEditShortcuts CopyEditShortcuts();

// A menu item owned by Form with the caption and the hint (shown as its tip and on the status bar).
QAction* CreateMenuItem(QWidget& Form, const QString& Caption, const QString& Hint);

// ---- editors ----------------------------------------------------------------------------------------

// Class tests of pages and editors; null is none of them.
bool IsDragPanel(const QWidget* Page);
bool IsDiffPanel(const QWidget* Page);
bool IsEditorPanel(const QWidget* Page);
bool IsPreviewPanel(const QWidget* Page);
bool IsDiffEditor(const TMorvaEditorSP* Editor);
bool IsDummyEditor(const TMorvaEditorSP* Editor);
bool IsEditorModified(const TMorvaEditorSP* Editor);
// The document's full name; "無題" for an untitled one.
QString GetDocumentName(const TMorvaEditorSP* Editor);
QString GetDocumentFileName(const TMorvaEditorSP* Editor);
// The tab caption: the file name part with each "&" doubled.
QString DocumentCaption(const TMorvaEditorSP* Editor);
// More than one page of the window family holds a live document editor.
bool HasSeveralDocuments();
// The documents of the window family with unsaved changes, window by window, tab by tab.
QList<TMorvaEditorSP*> ModifiedDocuments();
// Some document of the window family has unsaved changes.
bool HasModifiedDocument();
// The editor whose window handle a message carries.
TMorvaEditorSP* EditorOfWindowHandle(WPARAM Handle);
QWidget* FormOfWindowHandle(long long Handle);

// The editor's pending caret, when any of it is positive: the rows between its two rows selected, or
// the caret at its row and column; then its top row and left column; applied with the lines locked,
// then cleared. An editor without one is left as it is.
void ApplyPendingCaret(TMorvaEditorSP* Editor);

// The view settings of the preferences on a document editor.
void ApplyEditorSettings(TMorvaEditorSP* Editor);
// The bracket highlight, its colour and boldness and the parenthesis comments of the settings.
void ApplyBracketPrefs(TMorvaEditorSP* Editor);
void HideFindMarks(TMorvaEditorSP* Editor);

// ---- bookmarks ---------------------------------------------------------------------------------------
// Bookmark n (0 to 9) is row mark n of the editor.

void ToggleBookmark(TMorvaEditorSP* Editor, int Number);
void GoToBookmark(TMorvaEditorSP* Editor, int Number);
// Removes every one of the ten bookmarks from the document and forgets their rows.
void ClearBookmarks(TMorvaEditorSP* Editor);
// Forgets the ten stored bookmark rows (all -1).
void ClearBookmarkRows(TMorvaEditorSP* Editor);
// Puts each stored bookmark row back as its bookmark (a row past the end on the last row).
void ReapplyBookmarks(TMorvaEditorSP* Editor);

// ---- number input, pasting -------------------------------------------------------------------------

// The result of the number input: 1 break the selection at Value bytes, 2 and 4 go to line Value,
// 3 word wrap at Value bytes. A negative value does nothing.
void ApplyNumberInput(TMorvaEditorSP* Editor, int Kind, int Value);
// The lines of Text each prefixed with Quote and ended with CRLF; with Wrap first broken at Width
// bytes less the quote's length (never at less than one character).
std::string QuoteLines(const std::string& Text, const std::string& Quote, bool Wrap, int Width);
// The clipboard text, quoted by the settings, replaces the selection of a writable editor.
void PasteWithQuote(TMorvaEditorSP* Editor);
// Breaks every line of Shift-JIS Text at Width bytes without splitting a double-byte character.
std::string WrapTextAtWidth(const std::string& Text, int Width);

// ---- folders -----------------------------------------------------------------------------------------

// The full paths of the files of Folder that match one of the ";"-separated masks ("*.*" when none),
// sorted, each once.
QStringList ListFilesByMasks(const QString& Folder, const QString& Masks);
// The full paths of Folder's sub-folders, sorted.
QStringList ListSubfolders(const QString& Folder);
// The folder above a path; empty at a root.
QString GetParentFolder(const QString& Path);
// Whether a file counts as read-only here: this process may not write it, or its mode gives nobody
// the right to write (a mark that even a user allowed to write everything keeps to).
bool IsReadOnlyFile(const QString& FileName);
// The folder dialog "フォルダの選択", starting in the document's folder and placed over the form; the
// chosen folder goes to the top of the recent folders and opens in the desktop's file manager.
void ChooseFolderAndOpen(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor);
// The folder the command prompt starts in, by FDosFolderSelect: 0 the document's folder (when it has
// a file), 1 the current folder, 2 FDosFolder; the current folder when the choice names no folder.
QString CommandPromptFolder(const TMorvaEditorSP* Editor);
// The desktop's terminal, standing for the command prompt, started in CommandPromptFolder. False
// when it could not be started.
bool OpenCommandPrompt(const TMorvaEditorSP* Editor);
