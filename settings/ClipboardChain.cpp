/*
 * Keeps one connection from the clipboard's change signal to the ClipboardChanged callback, made
 * on joining and cut on leaving.
 */
#include "settings/ClipboardChain.h"

#include "settings/SettingsLoad.h"

#include <QClipboard>
#include <QGuiApplication>

std::function<void()> ClipboardChanged;

namespace {

QMetaObject::Connection ClipboardWatch;

} // namespace

void JoinClipboardChain() {
    // A second join would add a second connection, and each change would run the callback twice.
    if (!ClipboardHookActive || ClipboardWatch || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    ClipboardWatch = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp, [] {
        if (ClipboardChanged)
            ClipboardChanged();
    });
}

void LeaveClipboardChain() {
    if (ClipboardWatch)
        QObject::disconnect(ClipboardWatch);
    ClipboardWatch = {};
}
