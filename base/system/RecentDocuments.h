#pragma once
// The desktop's list of recently used documents (the shared bookmark file that file choosers and
// launchers read).
#include <QDateTime>
#include <QString>

// Records the file as used now by this program.
void AddToRecentDocsW(const QString& Path);
// The same on a given list file at a given time. A list that cannot be read is left as it is; the
// list is rewritten whole and replaced at once.
bool AddToRecentDocsIn(const QString& Path, const QString& ListFile, const QDateTime& Now);
