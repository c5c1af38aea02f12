/*
 * Turns the URLs of a drop into file names, one for each local URL with repeats kept, and
 * recognises shortcuts by their extension in either case.
 */
#include "base/windows/DroppedFiles.h"

#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"

#include <QMimeData>
#include <QUrl>

QStringList GetDroppedFilesW(const QMimeData& Drop) {
    QStringList Files;
    for (const QUrl& Url : Drop.urls()) {
        if (!Url.isLocalFile())
            continue;
        const QString Name = Url.toLocalFile();
        const bool IsShortcut = ExtractFileExtW(Name).compare(QStringLiteral(".lnk"), Qt::CaseInsensitive) == 0;
        Files.append(IsShortcut ? GetLinkTargetW(Name) : Name);
    }
    return Files;
}
