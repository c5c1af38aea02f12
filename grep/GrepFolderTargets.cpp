#include "grep/GrepFolderTargets.h"

#include "platform/FolderPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "*" + the extension of the name (with its dot), "*" for a name without one.
QString MaskOfExtension(const QString& Path) {
    const QString name = QFileInfo(Path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return u'*' + (dot >= 0 ? name.mid(dot) : QString());
}

} // namespace

TGrepFolderTarget ResolveGrepFolder(const QString& Text, const QString& BaseFolder) {
    // The placeholder is tested once the quotes are gone, so a folder called "0" is never taken.
    if (Text.isEmpty() || Text == u"0" || Text == u"\"0\"")
        return {};
    QString path = PathAgainstFolder(BaseFolder, Text);
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const QFileInfo info(path);
    if (info.isDir())
        return {TGrepFolderTarget::tkFolder, path, {}};
    if (info.isFile()) {
        QString folder = info.absolutePath();
        if (!folder.endsWith(u'/'))
            folder += u'/';
        return {TGrepFolderTarget::tkFile, folder, MaskOfExtension(path)};
    }
    return {};
}

TGrepDropTarget DropTargetOf(const QString& Path) {
    const QFileInfo info(Path);
    if (info.isDir())
        return {QDir::cleanPath(info.absoluteFilePath()), QStringLiteral("*.*")};
    return {info.absolutePath(), MaskOfExtension(Path)};
}
