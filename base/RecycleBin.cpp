/*
 * Moves a file that exists to the desktop's trash, reporting no result.
 */
#include "base/RecycleBin.h"

#include "base/PathHelpers.h"

#include <QFile>

void DeleteToRecycleBinW(const QString& Path) {
    if (FileExistsW(Path))
        QFile::moveToTrash(Path);
}
