// Bringing an editor window forward and finding the editor that has the focus.
#include "mainwindow/FindReplace.h"

#include "mainwindow/KestMainForm.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabSets.h"

#include <QApplication>

// Brings a window to the front, and for the main window also shows its family windows and removes
// the tray icon.
void ActivateEditorWindow(QWidget* Window, bool Force) {
    if (!Window)
        return;
    try {
        auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
        // While the main window's tabs are being updated nothing is activated, not even with
        // Force.
        if (Main && Main->FTabSets && Main->FTabSets->TabsUpdating())
            return;
        // Without Force an already active window is not shown again, but the main window still
        // goes on to the steps below.
        if (Force || !Window->isActiveWindow())
            ShowFormRestoringApp(Window);
        if (Window == Main) {
            ShowMainFamilyWindows();
            RemoveTrayIcon();
        }
    } catch (...) {
        // Placement and focus failures leave the windows as they are.
    }
}

// Searches this window's visible pages first, then the other visible family windows. Count grows
// until a match ends the search: focus in the second visible page gives 2, while two pages and one
// floating window without focus give 3 and a null result.
TMorvaEditorSP* FindFocusedEditor(TTabEditorBasicForm& Window, int& Count) {
    Count = 0;
    for (TTBXMorvaDragPanel* Page : Window.PanelTabBase->findChildren<TTBXMorvaDragPanel*>()) {
        if (!Page->isVisible())
            continue;
        ++Count;
        if (TMorvaEditorSP* Editor = Page->GetMainEditor(); Editor && Editor->hasFocus())
            return Editor;
    }
    for (QWidget* Form : QApplication::topLevelWidgets()) {
        // Window's own pages were covered by the loop above. The main window is passed over too,
        // so a call for a floating window does not look into the main window's pages.
        if (Form == &Window || Form == GetMainForm() || !IsMainFamilyWindow(Form) || !Form->isVisible())
            continue;
        ++Count;
        for (TTBXMorvaDragPanel* Page : Form->findChildren<TTBXMorvaDragPanel*>())
            if (TMorvaEditorSP* Editor = Page->GetCurrentEditor(); Editor && Editor->hasFocus())
                return Editor;
    }
    return nullptr;
}
