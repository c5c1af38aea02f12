/*
 * Finds the tab item of an editor through the main window's tab sets and updates it; without a
 * main window, editor or page, both functions do nothing.
 */
#include "mainwindow/TabItemRefresh.h"

#include "mainwindow/KestMainForm.h"
#include "base/hooks/NeighbourServices.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"

namespace {

TTabSets* MainTabSets() {
    auto* Main = qobject_cast<TKestMainForm*>(MainWindowForm.data());
    return Main ? Main->FTabSets : nullptr;
}

} // namespace

void RefreshEditorTab(TMorvaEditorSP* Editor) {
    if (TTabSets* Sets = MainTabSets(); Sets && Editor)
        if (TTBXMorvaDragPanel* Page = Sets->GetEditorDragPanel(Editor))
            Sets->RefreshPageTab(Page);
}

void UpdateTabHint(TMorvaEditorSP* Editor) {
    TTabSets* Sets = MainTabSets();
    if (!Sets || !Editor)
        return;
    TTBXMorvaDragPanel* Page = Sets->GetEditorDragPanel(Editor);
    if (!Page)
        return;
    // A page without a tab item makes this test false, so Index is used only with a valid TabSet.
    if (const TTabItem Item = Sets->GetPanelTabItem(Page))
        Item.TabSet->setTabToolTip(Item.Index, Page->GetFullName());
}
