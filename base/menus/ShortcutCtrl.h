#pragma once
// Whether a command's shortcut holds Ctrl, and the Ctrl state a command should act on.
#include <QString>
#include <Qt>

bool ShortcutHasCtrl(const QString& Shortcut);
// No Ctrl for a shortcut that holds Ctrl itself; otherwise Ctrl when it is down now.
Qt::KeyboardModifiers KeyCtrlState(const QString& Shortcut);
