// The main window's browser preview: the preview actions' state, the preview page and the two
// outside-browser commands.
#include "mainwindow/KestMainForm.h"

#include "mainwindow/TabSets.h"
#include "mainwindow/BrowserPreviewActions.h"

void TKestMainForm::UpdateBrowserActions(bool HasEditor, bool IsHiddenEditor, bool HasFile) {
    UpdateBrowserPreviewActions(*this, HasEditor, IsHiddenEditor, HasFile);
}

int TKestMainForm::ShowBrowserPreview(bool) {
    FTabSets->TogglePreviewPage();
    return 0;
}

void TKestMainForm::ActionIEExecute() { PreviewInIE(*this); }

void TKestMainForm::ActionNNExecute() { PreviewInNN(*this); }
