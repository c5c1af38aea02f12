#pragma once
// The main window's task-tray icon and hiding the window family behind it.
#include <QString>

#include <functional>

class QSystemTrayIcon;
class QWidget;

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
