#include "base/WindowFront.h"

#include "base/OwnWindowPlacement.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// Desktops answer an activation request later, or never: the window is looked at again after this.
constexpr int kActivationWaitMs = 250;

// False once the desktop stopped showing the window (minimized, or hidden by the desktop).
bool IsOnScreen(const QWidget& Window) {
    const QWindow* Handle = Window.windowHandle();
    return Handle && Handle->isExposed();
}

} // namespace

void BringWindowToFront(QWidget* Window, bool Restore) {
    if (!Window)
        return;
    QWidget* top = Window->window();
    // Where only the desktop takes a window out of the minimized state (Wayland), a request does
    // nothing, and the program is not told that the desktop minimized it; it only sees that the
    // desktop stopped showing the window. Such a window is shown again as a new one, in the state it
    // had before. One that is merely not the active one (behind another, or under a question box of
    // its own) stays where it is: showing it anew would let the desktop place it somewhere else.
    if (Restore && !CanPlaceOwnWindows() && top->isVisible() && (top->isMinimized() || !IsOnScreen(*top))) {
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
