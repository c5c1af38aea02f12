/*
 * Copies the file as it stands on disk, so edits not yet saved are missing from the backup.
 */
#include "editor/BackupCopy.h"
#include "base/system/PathHelpers.h"

#include "base/system/FileCopy.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"

#include <QFileInfo>

bool CopyBackup(QWidget* Form, const TMorvaEditorSP* Editor, const QString& Destination) {
    if (!Editor || Editor->FFileName.isEmpty() || Destination.isEmpty())
        return false;
    // The result is not looked at: without the folder the copy fails and brings the message.
    ForceFoldersW(QFileInfo(Destination).path());
    if (CopyFileKeepDateW(Editor->FFileName, Destination))
        return true;
    ShowMessageW(QStringLiteral("ファイル %1 が作成できません").arg(Destination), Form);
    return false;
}
