#include "base/WindowFront.h"

#include "base/OwnWindowPlacement.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Desktops answer an activation request later, or never: the window is looked at again after this.
constexpr int kActivationWaitMs = 250;

} // namespace

void BringWindowToFront(QWidget* Window, bool Restore) {
    if (!Window)
        return;
    QWidget* top = Window->window();
    // Where only the desktop takes a window out of the minimized state (Wayland), a request does
    // nothing, and the program is not even told that the desktop minimized it: a window that is not
    // the active one is shown again as a new one, in the state it had before.
    if (Restore && !CanPlaceOwnWindows() && top->isVisible() && (top->isMinimized() || !top->isActiveWindow())) {
        top->hide();
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        top->show();
    } else if (Restore && top->isMinimized()) {
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    }
    top->raise();
    top->activateWindow();
    QTimer::singleShot(kActivationWaitMs, top, [window = QPointer<QWidget>(top)] {
        if (window && window->isVisible() && !window->isActiveWindow())
            QApplication::alert(window);
    });
}

void BringFormToFront(QWidget* Form, bool Restore) { BringWindowToFront(Form, Restore); }
