#pragma once
// Commands that are off for a reason the user should know. The reason shows where the user looks:
// as a tool tip and in the window's status bar while the mouse rests on the command in a menu (a menu
// shows neither for a disabled item by itself), and in the status bar when the command's shortcut is
// pressed.
#include <QString>

class QAction;
class QWidget;

// Turns Command off, with Reason as its hint; an empty Reason turns it on again with its own hint.
void SetUnavailableReason(QAction& Command, const QString& Reason);
// The reason a command is off, or empty.
QString UnavailableReason(const QAction& Command);
// Shows Text in the status bar of the form holding Control, as a menu item's hint shows there.
void ShowStatusText(QWidget* Control, const QString& Text);
