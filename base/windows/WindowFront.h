#pragma once
// Bringing one of the program's windows to the front of the desktop.
#include <QWidget>

// Raises and activates the window that holds Window (nothing for null); with Restore a minimised
// window is restored first, keeping a maximised state. Where the desktop refuses to hand the focus
// over, the window asks for the user's attention instead.
void BringWindowToFront(QWidget* Window, bool Restore);
// BringWindowToFront on a form's window.
void BringFormToFront(QWidget* Form, bool Restore);
// BringWindowToFront, restoring, for a window the user asked for again (a second start): where the
// desktop does not tell the program that it minimized the window (Wayland), one that is not the
// active window is shown anew, unless a question of the program's waits.
void BringAskedWindowToFront(QWidget* Window);
