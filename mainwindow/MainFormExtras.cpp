// The main window's smaller handlers: the dialogs' show and close, the shared find state, the
// browser preview actions and the colour palette.
#include "KestMainForm.h"

#include "BrowserPreview.h"
#include "CommandGroups.h"
#include "DialogPlacement.h"
#include "FindStoreComponent.h"
#include "FormGuards.h"
#include "HtmlColorPalette.h"
#include "MorvaUnicodeFolderDlg.h"
#include "PrefsVariables.h"
#include "WindowHelpers.h"

#include <QFileInfo>

void TKestMainForm::SaveDialog1Show(QWidget* Dialog) {
    if (Dialog)
        PlaceDialogOverForm(*Dialog, this);
}

void TKestMainForm::FolderDlg1Show(TMorvaUnicodeFolderDialog* Dialog) {
    if (!Dialog)
        return;
    if (QWidget* Window = Dialog->DialogWindow())
        PlaceDialogOverForm(*Window, this);
    if (Dialog->InitialDir().isEmpty() && QFileInfo(Prefs.FLastDirW).isDir())
        Dialog->SetSelection(Prefs.FLastDirW);
}

void TKestMainForm::FolderDlg1Close() { RestoreTopMost(); }

void TKestMainForm::FindStoreComponent1FindStringChange() {
    FindString = FindStoreComponent1->FindString();
    SearchOptions = FindStoreComponent1->SearchOptions();
    ExSearchOptions = FindStoreComponent1->ExSearchOptions();
}

void TKestMainForm::UpdateBrowserActions(bool HasEditor, bool IsHiddenEditor, bool HasFile) {
    UpdateBrowserPreviewActions(*this, HasEditor, IsHiddenEditor, HasFile);
}

void TKestMainForm::ActionIEExecute() { PreviewInIE(*this); }

void TKestMainForm::ActionNNExecute() { PreviewInNN(*this); }

void TKestMainForm::MorvaColorPalette1MouseMove(const QPoint& At) { MorvaColorPalette1->ShowPaletteColor(At); }

void TKestMainForm::MorvaColorPalette1MouseUp(Qt::MouseButton Button) { MorvaColorPalette1->InsertPaletteColor(Button); }

void TKestMainForm::BuildColorPalette() {
    MorvaColorPalette1 = new THtmlColorPalette(this);
    MorvaColorPalette1->OnPaletteMouseMove = [this](const QPoint& At) { MorvaColorPalette1MouseMove(At); };
    MorvaColorPalette1->OnPaletteMouseUp = [this](Qt::MouseButton Button) { MorvaColorPalette1MouseUp(Button); };
    ConnectCommand(*this, "ActionIE", [this] { ActionIEExecute(); });
    ConnectCommand(*this, "ActionNN", [this] { ActionNNExecute(); });
    ConnectCommand(*this, "ActionHTMLColor", [this] { ShowHTMLColorPalette(); });
}

void TKestMainForm::ShowHTMLColorPalette() {
    const QRect Frame = frameGeometry();
    MorvaColorPalette1->ShowHTMLColorPalette(GetActiveEditor(),
                                             HtmlPalettePosition(Frame, WorkAreaOf(Frame), MorvaColorPalette1->size()));
}
