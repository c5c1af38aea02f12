/*
 * Joins folders and names as plain text; QDir is asked only for the current folder and for
 * removing "." and ".." parts.
 */
#include "platform/FolderPaths.h"

#include <QDir>

bool IsNameInFolder(QStringView Name) {
    return !Name.isEmpty() && Name != u"." && Name != u".." && !Name.contains(u'/') && !Name.contains(QChar(u'\0'));
}

QString FileInFolder(const QString& Folder, const QString& Name) {
    if (Folder.isEmpty())
        return QStringLiteral("./") + Name;
    return Folder.endsWith(u'/') ? Folder + Name : Folder + u'/' + Name;
}

QString PathAgainstFolder(const QString& Folder, const QString& Path) {
    if (Path.startsWith(u'/'))
        return QDir::cleanPath(Path);
    // With the current folder "/home/u", Folder "docs" and Path "../a.txt", Base is "/home/u/docs"
    // and the result "/home/u/a.txt".
    const QString Base = Folder.startsWith(u'/') ? Folder : FileInFolder(QDir::currentPath(), Folder);
    return QDir::cleanPath(FileInFolder(Base, Path));
}
