/*
 * Cuts file names apart as plain text and asks the file system about real ones. The text functions
 * rest on two searches, for the last delimiter and for the extension's dot, so the results of
 * ExtractFilePathW and ExtractFileNameW join back to the exact input. The existence tests share
 * one stat helper and differ in the folder bit they look for. The drive checks use QStorageInfo,
 * with a folder listing as extra proof for some drive types.
 */
#include "base/system/UnicodeFiles.h"

#include "platform/FileNameCodec.h"
#include "platform/FolderPaths.h"

#include "base/system/DriveTypes.h"
#include "base/system/FileSearch.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Index (0-based) of the last character after which the file name starts, or -1.
qsizetype LastNameDelimiter(const QString& Name, PathStyle Style) {
    for (qsizetype i = Name.size() - 1; i >= 0; --i)
        if (IsNameDelimiterChar(Name[i], Style))
            return i;
    return -1;
}

// Index of the "." that starts the extension, or -1.
qsizetype ExtensionDot(const QString& Name, PathStyle Style) {
    const qsizetype Dot = Name.lastIndexOf(u'.');
    // The dot has to come after the last delimiter: in "a.b/c" it stands at 1 and the delimiter at
    // 3, so there is no extension. A name such as ".profile" gives 0 > -1 and is extension from
    // its first character.
    return Dot > LastNameDelimiter(Name, Style) ? Dot : -1;
}

bool StatPath(const QString& Path, struct stat& St) {
    // Every failure of stat reads as "not there", including a parent folder that may not be
    // searched.
    return !Path.isEmpty() && ::stat(EncodeFileName(Path).constData(), &St) == 0;
}

// A top folder that lists at least one entry besides "." and "..".
bool ListsAnEntry(const QString& Folder) {
    DIR* Dir = ::opendir(EncodeFileName(Folder).constData());
    if (!Dir)
        return false;
    bool Found = false;
    while (const dirent* Entry = ::readdir(Dir)) {
        const QByteArray Name(Entry->d_name);
        if (Name != "." && Name != "..") {
            // Leaves the loop and not the function, so that closedir still runs.
            Found = true;
            break;
        }
    }
    ::closedir(Dir);
    return Found;
}

} // namespace

bool HasReadOnlyAttrW(const QString& Path) {
    return (FileAttributesW(Path) & faReadOnly) != 0;
}

QString ChangeFileExtW(const QString& Name, const QString& Extension, PathStyle Style) {
    const qsizetype Dot = ExtensionDot(Name, Style);
    return (Dot < 0 ? Name : Name.left(Dot)) + Extension;
}

QString ExtractFileExtW(const QString& Name, PathStyle Style) {
    const qsizetype Dot = ExtensionDot(Name, Style);
    return Dot < 0 ? QString() : Name.mid(Dot);
}

bool IsPathDelimiterW(const QString& Text, int Position, PathStyle Style) {
    // Position counts from 1 and QString from 0. For an empty text the callers below pass 0, which
    // fails the range test before a character is read.
    return Position >= 1 && Position <= Text.size() && IsPathDelimiterChar(Text[Position - 1], Style);
}

QString IncludeTrailingPathDelimiterW(const QString& Path, PathStyle Style) {
    return IsPathDelimiterW(Path, int(Path.size()), Style) ? Path : Path + PathDelimiterOf(Style);
}

QString ExcludeTrailingPathDelimiterW(const QString& Path, PathStyle Style) {
    return IsPathDelimiterW(Path, int(Path.size()), Style) ? Path.chopped(1) : Path;
}

QString ExtractFilePathW(const QString& Name, PathStyle Style) {
    return Name.left(LastNameDelimiter(Name, Style) + 1);
}

QString ExtractFileDirW(const QString& Name, PathStyle Style) {
    qsizetype End = LastNameDelimiter(Name, Style);
    // With slashes, "/a/b" has its last delimiter at 2 and gives "/a"; in "/b" it stands at 0, so
    // End stays and the result is "/" and not an empty name.
    if (End > 0 && IsPathDelimiterChar(Name[End], Style) && !IsNameDelimiterChar(Name[End - 1], Style))
        --End;
    return Name.left(End + 1);
}

QString ExtractFileNameW(const QString& Name, PathStyle Style) {
    return Name.mid(LastNameDelimiter(Name, Style) + 1);
}

QString ExpandFileNameW(const QString& Name) {
    if (Name.isEmpty())
        return QString();
    QString Full = PathAgainstFolder(QDir::currentPath(), Name);
    if (Name.endsWith(u'/') && !Full.endsWith(u'/'))
        Full += u'/';
    return Full;
}

bool FileExistsPlainW(const QString& Path) {
    struct stat St;
    return StatPath(Path, St) && !S_ISDIR(St.st_mode);
}

bool DirectoryExistsW(const QString& Path) {
    struct stat St;
    return StatPath(Path, St) && S_ISDIR(St.st_mode);
}

bool FileExistsSafeW(const QString& Path) {
    return !Path.isEmpty() && FileExistsPlainW(Path);
}

qint64 DiskSizeW(const QString& Path) {
    const QStorageInfo Storage(Path);
    return Storage.isValid() && Storage.isReady() ? Storage.bytesTotal() : -1;
}

bool IsDriveReadyW(const QString& Path) {
    const QStorageInfo Storage(Path);
    if (Path.isEmpty() || !Storage.isValid() || !Storage.isReady())
        return false;
    const TDriveType Type = GetDriveTypeW(Path);
    // Local drive types pass on the mount state alone; the folder is read just for remote and
    // optical ones, where this may take time.
    return (Type != dtRemote && Type != dtCdRom) || ListsAnEntry(Storage.rootPath());
}

bool SetCurrentDirW(const QString& Folder) {
    return !Folder.isEmpty() && QDir::setCurrent(Folder);
}

QString GetCurrentDirW() {
    return QDir::currentPath();
}
