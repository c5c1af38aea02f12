/*
 * Hands a path to Qt's trash only when FileExistsW accepts it.
 */
#include "base/system/RecycleBin.h"

#include "base/system/PathHelpers.h"

#include <QFile>

void DeleteToRecycleBinW(const QString& Path) {
    if (FileExistsW(Path))
        QFile::moveToTrash(Path);
}
