#include "base/windows/WindowFront.h"

#include "base/windows/OwnWindowPlacement.h"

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

// Set on a window shown anew until the desktop has had the time to show it: it is not shown anew
// again meanwhile for not being on the screen yet.
constexpr const char* kShownAnew = "quilletShownAnew";

// The window shown again as a new one, in the state it had before, out of the minimized state.
void ShowAnew(QWidget& Top) {
    Top.setProperty(kShownAnew, true);
    Top.hide();
    Top.setWindowState(Top.windowState() & ~Qt::WindowMinimized);
    Top.show();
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
    if (Restore && !CanPlaceOwnWindows() && top->isVisible() && !top->property(kShownAnew).toBool() &&
        (top->isMinimized() || !IsOnScreen(*top))) {
        ShowAnew(*top);
    } else if (Restore && top->isMinimized()) {
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    }
    top->raise();
    top->activateWindow();
    QTimer::singleShot(kActivationWaitMs, top, [window = QPointer<QWidget>(top)] {
        if (!window)
            return;
        window->setProperty(kShownAnew, QVariant());
        if (window->isVisible() && !window->isActiveWindow())
            QApplication::alert(window);
    });
}

void BringFormToFront(QWidget* Form, bool Restore) { BringWindowToFront(Form, Restore); }

void BringAskedWindowToFront(QWidget* Window) {
    QWidget* Top = Window ? Window->window() : nullptr;
    // A desktop that minimized the window from its own caption button (Wayland) may go on showing it as
    // exposed, and the program sees no minimized state: one that is not the active window is shown
    // anew. Not under a question of the program's, which the window would cover.
    if (Top && !CanPlaceOwnWindows() && Top->isVisible() && !Top->isActiveWindow() && !QApplication::activeModalWidget())
        ShowAnew(*Top);
    BringWindowToFront(Window, true);
}
