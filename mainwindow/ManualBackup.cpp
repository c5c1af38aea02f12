/*
 * Builds a proposed backup path from the document's name, the backup mode and the current time,
 * then lets the user change it in a save dialog. The copy is made only once that dialog is
 * accepted.
 */
#include "mainwindow/ManualBackup.h"
#include "base/system/PathHelpers.h"

#include "base/system/DatedBackupName.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/filedialogs/UnitDialog.h"
#include "editor/BackupCopy.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/QuilletHidden.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/DocumentSave.h"
#include "settings/PrefsVariables.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>

void ManualBackupCopy(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    if (!Editor || IsEditorBusy(Editor) || Editor->FFileName.isEmpty())
        return;
    const bool Inverted = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    // With Ctrl held, 0 becomes 1 and every other value becomes 0.
    const int Mode = Inverted ? (Prefs.FHandBackup == 0 ? 1 : 0) : Prefs.FHandBackup;
    const QFileInfo Proposed(MakeDatedBackupName(Editor->FFileName, Mode, QDateTime::currentDateTime()));
    // Comes before the dialog, which is given this folder to start in.
    ForceFoldersW(Proposed.path());
    TUnicodeSaveLiteDialog BackupDialog1(Form);
    BindSaveDialogToForm(BackupDialog1, Form);
    PrepareBackupDialog(BackupDialog1, Proposed.fileName(), Proposed.path(), QFileInfo(Editor->FFileName).suffix());
    // The handler belongs to the dialog it captures by reference. It looks the main window up at
    // each change and does nothing without one.
    BackupDialog1.OnTypeChange = [&BackupDialog1](QObject*) {
        if (auto* Main = qobject_cast<TFormQuilletHidden*>(GetMainForm()))
            Main->BackupDialog1TypeChange(BackupDialog1);
    };
    if (BackupDialog1.Execute())
        CopyBackup(Form, Editor, BackupDialog1.FileName);
}
