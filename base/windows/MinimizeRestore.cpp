/*
 * Translates Qt window state changes into system commands, carries out minimise and restore
 * commands, and brings minimised windows back.
 */
#include "base/windows/MinimizeRestore.h"

#include "base/hooks/NeighbourServices.h"

#include <QApplication>
#include <QWidget>

void ActivateWindow(QWidget* Window) {
    if (!Window)
        return;
    if (Window->isMinimized())
        Window->showNormal();
    Window->raise();
    Window->activateWindow();
}

// Going from minimised and maximised together to maximised gives SC_MAXIMIZE, because the earlier
// state was not maximised alone; a window that was already just maximised gives 0.
unsigned SystemCommandOfStateChange(Qt::WindowStates Before, Qt::WindowStates After) {
    const Qt::WindowStates Sized = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (After.testFlag(Qt::WindowMinimized))
        return Before.testFlag(Qt::WindowMinimized) ? 0 : SC_MINIMIZE;
    if (After.testFlag(Qt::WindowFullScreen))
        return 0;
    // A maximised window brought back from the taskbar stays maximised.
    if (After.testFlag(Qt::WindowMaximized))
        return (Before & Sized) == Qt::WindowMaximized ? 0 : SC_MAXIMIZE;
    return (Before & Sized) ? SC_RESTORE : 0;
}

bool HandleMinimizeRestoreCommand(unsigned Command, QWidget* Window, LRESULT& Result) {
    // Windows keeps the low four bits of a system command for itself, so they are masked off
    // before comparing: 0xF123 becomes 0xF120.
    const unsigned Kind = Command & 0xFFF0u;
    if (Kind != SC_MINIMIZE && Kind != SC_RESTORE)
        return false;
    if (Window) {
        if (Kind == SC_MINIMIZE)
            Window->showMinimized();
        else
            Window->showNormal();
    }
    // The command counts as handled even when there is no window to act on.
    Result = 1;
    return true;
}

void RestoreWindows(QWidget*) {
    // Qt still calls a minimised window visible, so the visibility test leaves out hidden ones,
    // which showNormal would bring up. The main window is restored after the others.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isMinimized() && Window->isVisible() && Window != MainWindowForm)
            Window->showNormal();
    if (MainWindowForm && MainWindowForm->isMinimized())
        MainWindowForm->showNormal();
}
