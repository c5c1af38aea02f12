#include "mainwindow/ActiveEditorFocus.h"

#include "base/NeighbourServices.h"
#include "base/TopMostWindows.h"

std::function<QWidget*()> ActivePagePanel;

void FocusActiveEditor() {
    RestoreTopMost();
    if (MainWindowForm) {
        MainWindowForm->activateWindow();
        MainWindowForm->setFocus();
    }
    if (QWidget* panel = ActivePagePanel ? ActivePagePanel() : nullptr; panel && panel->isVisible())
        panel->setFocus();
}
