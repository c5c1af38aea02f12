#pragma once
// The files dropped on a window.
#include <QStringList>

class QMimeData;

// The local files of a drop, in order; a shortcut is replaced by its target.
QStringList GetDroppedFilesW(const QMimeData& Drop);
