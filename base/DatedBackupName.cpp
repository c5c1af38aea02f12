/*
 * Works out where a dated backup belongs, beside the original file, from the path text and the
 * given time alone.
 */
#include "base/DatedBackupName.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString MakeDatedBackupName(const QString& FileName, int Mode, const QDateTime& Now) {
    const QFileInfo Info(FileName);
    const QString Date = Now.toString(QStringLiteral("yyyyMMdd"));
    // Any mode but 0 keeps the name and puts it in a subfolder named after the day.
    if (Mode != 0)
        return Info.dir().filePath(Date + QLatin1Char('/') + Info.fileName());
    // Only the last extension counts: a.tar.gz becomes a.tar_yyyyMMdd.gz, and a name without one
    // gets no trailing dot.
    const QString Suffix = Info.suffix().isEmpty() ? QString() : QLatin1Char('.') + Info.suffix();
    return Info.dir().filePath(Info.completeBaseName() + QLatin1Char('_') + Date + Suffix);
}
