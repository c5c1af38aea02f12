#include "base/WindowFront.h"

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
    if (Restore && top->isMinimized())
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    top->raise();
    top->activateWindow();
    QTimer::singleShot(kActivationWaitMs, top, [window = QPointer<QWidget>(top)] {
        if (window && window->isVisible() && !window->isActiveWindow())
            QApplication::alert(window);
    });
}

void BringFormToFront(QWidget* Form, bool Restore) { BringWindowToFront(Form, Restore); }
