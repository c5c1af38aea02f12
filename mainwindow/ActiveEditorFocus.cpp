/*
 * Moves keyboard focus in two steps, main window first, then the panel a callback supplies.
 */
#include "mainwindow/ActiveEditorFocus.h"

#include "base/hooks/NeighbourServices.h"
#include "base/windows/TopMostWindows.h"

std::function<QWidget*()> ActivePagePanel;

void FocusActiveEditor() {
    RestoreTopMost();
    if (MainWindowForm) {
        MainWindowForm->activateWindow();
        MainWindowForm->setFocus();
    }
    // Comes last so the panel keeps the focus; an unset callback counts as no panel.
    if (QWidget* panel = ActivePagePanel ? ActivePagePanel() : nullptr; panel && panel->isVisible())
        panel->setFocus();
}
