/*
 * Composes the backup path from the parts of the file name and the date of Now.
 */
#include "base/system/DatedBackupName.h"

#include "platform/FolderPaths.h"

#include <QDateTime>
#include <QFileInfo>

QString MakeDatedBackupName(const QString& FileName, int Mode, const QDateTime& Now) {
    const QFileInfo Info(FileName);
    const QString Date = Now.toString(QStringLiteral("yyyyMMdd"));
    if (Mode != 0)
        return FileInFolder(FileInFolder(Info.path(), Date), Info.fileName());
    // Only the last extension moves behind the date: "a.tar.gz" becomes "a.tar_20100405.gz".
    const QString Suffix = Info.suffix().isEmpty() ? QString() : QLatin1Char('.') + Info.suffix();
    return FileInFolder(Info.path(), Info.completeBaseName() + QLatin1Char('_') + Date + Suffix);
}
