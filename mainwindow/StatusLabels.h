#pragma once
// The status-bar labels of an editor window that follow one editor: the lock keys, the input
// method, the caret position, the file lock and the selection counts. Each writes into the labels
// of the editor window that holds the editor; nothing happens for a missing editor or outside an
// editor window. A label that is hidden is left alone.
class TEditor;
class TMorvaEditorSP;
class QString;
class QWidget;

// The status-bar label of that name of a window: looked for in its status bar only, not through
// the window's whole tree of menus, commands and panels.
QWidget* StatusLabelOf(const QWidget& Window, const QString& Name);

// The lock-key labels of every editor window.
void UpdateKeyStateLabels();
void ShowImeModeLabel(TEditor* Editor);
void ShowCaretPosLabel(TEditor* Editor);
// "排他" while the page's document holds its file locked, else blanks.
void ShowShareLabel(TMorvaEditorSP* Editor);
// Selected bytes (a line break counts 2), characters and rows; each empty while 0.
void ShowSelectionCountLabels(TEditor* Editor);

// The caret cell of the status bar (named as the status-bar item list names it).
inline constexpr const char* kCaretStatusItem = "TBXToolWindow1";
