/*
 * Puts the program's windows away behind a tray icon and turns clicks on that icon into mouse
 * messages for the main form. CreateTrayWindow stores the one icon in a static that AddTrayIcon
 * and RemoveTrayIcon look up later; a separate flag records whether it is meant to show. GoToTray
 * picks between the tray, minimizing and a status text.
 */
#include "mainwindow/TaskTray.h"

#include "base/hooks/NeighbourServices.h"
#include "base/windows/OwnWindowPlacement.h"
#include "base/controls/UnavailableReasons.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/WindowFamily.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QSystemTrayIcon>

namespace {

// The icon is a child of the main form and dies with it; the QPointer then turns null, which is
// why its users test it first.
QPointer<QSystemTrayIcon>& TheTrayIcon() {
    static QPointer<QSystemTrayIcon> icon;
    return icon;
}

bool& TrayIconFlag() {
    static bool shown = false;
    return shown;
}

} // namespace

QSystemTrayIcon* CreateTrayWindow(QWidget* MainForm) {
    const QIcon Picture = QApplication::windowIcon().isNull() ? MainForm->style()->standardIcon(QStyle::SP_FileIcon)
                                                              : QApplication::windowIcon();
    auto* Icon = new QSystemTrayIcon(Picture, MainForm);
    Icon->setToolTip(QStringLiteral("Quillet"));
    QObject::connect(Icon, &QSystemTrayIcon::activated, MainForm, [MainForm](QSystemTrayIcon::ActivationReason Reason) {
        LPARAM Mouse = 0;
        switch (Reason) {
        case QSystemTrayIcon::Trigger:
            Mouse = WM_LBUTTONUP;
            break;
        case QSystemTrayIcon::Context:
            Mouse = WM_RBUTTONUP;
            break;
        case QSystemTrayIcon::DoubleClick:
            Mouse = WM_LBUTTONDBLCLK;
            break;
        default:
            return;
        }
        PostMessage(MainForm, WM_TRAYNOTIFY, 0, Mouse);
    });
    TheTrayIcon() = Icon;
    return Icon;
}

QSystemTrayIcon* TrayIcon() { return TheTrayIcon(); }

void AddTrayIcon() {
    // The flag is set even when no icon exists, so TrayIconShown tells what was asked for, not
    // what is on screen.
    if (QSystemTrayIcon* Icon = TrayIcon())
        Icon->show();
    TrayIconFlag() = true;
}

void RemoveTrayIcon() {
    if (!TrayIconFlag())
        return;
    TrayIconFlag() = false;
    if (QSystemTrayIcon* Icon = TrayIcon())
        Icon->hide();
}

bool TrayIconShown() { return TrayIconFlag(); }

std::function<bool()> SystemTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

// Must accept the same two cases GoToTray can act on: a tray, or a window that may be minimized.
// An empty SystemTrayAvailable counts as no tray.
bool TrayStorageAvailable() { return (SystemTrayAvailable && SystemTrayAvailable()) || CanPlaceOwnWindows(); }

QString TrayStorageUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)にはタスクトレイがないため、格納できません");
}

void GoToTray() {
    if (SystemTrayAvailable && SystemTrayAvailable()) {
        // Shown before the windows are hidden, since the icon is the way back to them.
        AddTrayIcon();
        HideMainFamilyWindows();
        return;
    }
    // Without a tray there would be no way back to hidden windows: they only minimize. On Wayland the
    // program cannot tell whether the desktop shows minimized windows anywhere (weston does not), nor
    // take one out of that state itself: the window stays, lest it and its documents go out of reach.
    if (!MainWindowForm)
        return;
    if (CanPlaceOwnWindows())
        MainWindowForm->showMinimized();
    else
        ShowStatusText(MainWindowForm, TrayStorageUnavailableText());
}
