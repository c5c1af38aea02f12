// The main window's common dialogs: the save and folder dialogs placed over the window, the folder
// dialog starting in the last folder, and the topmost state restored when it closes.
#include "mainwindow/KestMainForm.h"

#include "base/DialogPlacement.h"
#include "base/MorvaUnicodeFolderDlg.h"
#include "base/UnitDialog.h"
#include "base/TopMostWindows.h"
#include "settings/PrefsVariables.h"

#include <QFileInfo>

void TKestMainForm::SaveDialog1Show(QWidget* Dialog) {
    AttachSaveDialogToOwner(Dialog, this);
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
