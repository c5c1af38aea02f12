#pragma once
// The main-window family: the main window and the floating editor windows, shown and hidden
// together, brought forward, and asked for their documents with unsaved changes; the main window's
// edit shortcuts for tool dialogs, and menu items with a hint.
#include <QList>
#include <QString>

class QAction;
class QWidget;
class TMorvaEditorSP;
struct TMainEditShortcuts;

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

// Restores and brings the editor window forward; for the main window the tray icon goes and the
// hidden family windows come back.
void ActivateEditorWindow(QWidget* Form);

// The shortcuts of the main window's edit menu items that every tool dialog's standard edit actions
// take (MainEditShortcuts): the first shortcut of each item for the standard set, its second one for
// the second cut, copy and paste; none without a main window.
TMainEditShortcuts CopyEditShortcuts();

// A menu item owned by Form with the caption and the hint (shown as its tip and on the status bar).
QAction* CreateMenuItem(QWidget& Form, const QString& Caption, const QString& Hint);

// More than one page of the window family holds a live document editor.
bool HasSeveralDocuments();
// The documents of the window family with unsaved changes, window by window, tab by tab.
QList<TMorvaEditorSP*> ModifiedDocuments();
// Some document of the window family has unsaved changes.
bool HasModifiedDocument();
