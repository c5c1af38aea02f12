#pragma once
// What the message boxes and window helpers need from the main window, the window services and the
// settings: the dialog-beep setting, the window made topmost, the main window and its copy shortcuts.
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// Loaded from the setting "FDialogBeep".
extern bool DialogBeepEnabled;
// The window the always-on-top command made topmost.
extern QPointer<QWidget> RememberedTopMostWindow;
// The main window while it exists.
extern QPointer<QWidget> MainWindowForm;
// The shortcuts of the main window's two Copy commands, set by the main window while it exists.
extern std::function<QList<QKeySequence>()> MainWindowCopyShortCuts;
