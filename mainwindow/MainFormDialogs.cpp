// The main window's common dialogs: the save and folder dialogs placed over the window, the folder
// dialog starting in the last folder, and the topmost state restored when it closes.
#include "mainwindow/KestMainForm.h"

#include "base/windows/DialogPlacement.h"
#include "base/filedialogs/MorvaUnicodeFolderDlg.h"
#include "base/filedialogs/UnitDialog.h"
#include "base/windows/TopMostWindows.h"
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
