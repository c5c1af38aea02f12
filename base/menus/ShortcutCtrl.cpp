/*
 * Finds Ctrl in a shortcut's text, ignoring case; only without it is the Ctrl key's current state
 * reported.
 */
#include "base/menus/ShortcutCtrl.h"

#include <QApplication>

bool ShortcutHasCtrl(const QString& Shortcut) { return Shortcut.toUpper().contains(QStringLiteral("CTRL")); }

Qt::KeyboardModifiers KeyCtrlState(const QString& Shortcut) {
    if (ShortcutHasCtrl(Shortcut))
        return Qt::NoModifier;
    return QApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}
