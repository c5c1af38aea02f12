/*
 * Works on file names as text and asks the file system a few simple questions about them. The text
 * helpers follow the delimiter, root and case rules of the given PathStyle. Most functions that
 * take Shift-JIS names convert them with FromSjis and pass them to the wide version, while the
 * name checks walk the bytes character by character. Functions that look at the disk expect native
 * names, whatever style the text helpers were given.
 */
#include "base/system/PathHelpers.h"

#include "base/sjistext/SjisLineRewrite.h"
#include "platform/FileNameCodec.h"
#include "platform/FolderPaths.h"

#include "platform/Cp932.h"
#include "base/system/DriveTypes.h"
#include "base/system/FileSearch.h"
#include "base/system/UnicodeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace {

QString FromSjis(std::string_view Path) {
    return cp932::ToUnicode(Path);
}

bool StartsWithTwoDelimiters(const QString& Path, PathStyle Style) {
    return Path.size() >= 2 && IsPathDelimiterChar(Path[0], Style) && IsPathDelimiterChar(Path[1], Style);
}

bool IsInvalidFileNameByte(unsigned char C) {
    // The cast to char matters: where char is signed, the table's '\xA4' is negative and would not
    // equal the unsigned value 0xA4.
    return (C >= 1 && C <= 26) ||
           std::find(InvalidFileNameChars.begin(), InvalidFileNameChars.end(), char(C)) != InvalidFileNameChars.end();
}

// Calls Visit(start, width) for each character of Shift-JIS text.
template <class F> void ForEachSjisChar(std::string_view Text, F Visit) {
    for (std::size_t i = 0; i < Text.size();) {
        // Width must be at least 1, or the loop would not move on.
        const std::size_t Width = sjis_lines::CharLength(Text, i);
        Visit(i, Width);
        i += Width;
    }
}

} // namespace

bool SamePathName(const QString& A, const QString& B, PathStyle Style) {
    const Qt::CaseSensitivity Case = Style == PathStyle::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return ExcludeTrailingPathDelimiterW(A, Style).compare(ExcludeTrailingPathDelimiterW(B, Style), Case) == 0;
}

QString ExcludeTrailingBackslashesW(const QString& Path, PathStyle Style) {
    qsizetype End = Path.size();
    while (End > 0 && IsPathDelimiterChar(Path[End - 1], Style))
        --End;
    // Natively "///" becomes "/", not an empty name, which would no longer mean the root. In the
    // Windows style a name made only of delimiters becomes empty.
    if (End == 0 && Style == PathStyle::Posix && !Path.isEmpty())
        return Path.left(1);
    return Path.left(End);
}

QString ShortToLongPathW(const QString& Path, PathStyle Style) {
    return ExcludeTrailingBackslashesW(Path, Style);
}

QString GetLinkTargetW(const QString& Name) {
    const QFileInfo Info(Name);
    if (!Info.isSymLink())
        return Name;
    const QString Target = Info.symLinkTarget();
    return Target.isEmpty() ? Name : Target;
}

QString NormalizeFileNameW(const QString& Name, PathStyle Style) {
    qsizetype First = 0, End = Name.size();
    // Compares with U+0020, so tabs and control characters go too, but a full-width space (U+3000)
    // stays.
    while (First < End && Name[First] <= u' ')
        ++First;
    while (End > First && Name[End - 1] <= u' ')
        --End;
    // The trailing delimiters go before the link is looked up, because a path ending in "/" leads
    // to the link's target and not to the link itself.
    return GetLinkTargetW(ShortToLongPathW(Name.mid(First, End - First), Style));
}

QString ExpandFileNameInDirW(const QString& Folder, const QString& Name) {
    // Taken against the folder directly: the process's current folder is shared by every window and
    // thread, so it is never changed for this.
    if (Name.isEmpty())
        return QString();
    // A name starting with "/" ignores Folder. Otherwise Folder is made absolute first, so a
    // relative Folder still gives a full path.
    return ExpandFileNameW(Name.startsWith(u'/') ? Name : FileInFolder(ExpandFileNameW(Folder), Name));
}

QString ExtractFileDriveW(const QString& Path, PathStyle Style) {
    if (Style != PathStyle::Windows)
        return QString();
    if (Path.size() >= 2 && Path[1] == u':')
        return Path.left(2);
    if (!StartsWithTwoDelimiters(Path, Style))
        return QString();
    // "\\server\share": up to the delimiter after the share name.
    const qsizetype ShareStart = Path.indexOf(u'\\', 2);
    if (ShareStart < 0)
        return Path;
    // In "\\server\share\dir" the share starts after index 8 and ends at index 14, so the first 14
    // characters, "\\server\share", are the drive. With nothing after the share, the whole path
    // is.
    const qsizetype ShareEnd = Path.indexOf(u'\\', ShareStart + 1);
    return ShareEnd < 0 ? Path : Path.left(ShareEnd);
}

bool HasDriveOrIsNetworkPathW(const QString& Path, PathStyle Style) {
    if (Path.isEmpty())
        return false;
    if (Style == PathStyle::Posix)
        return Path.startsWith(u'/');
    return !ExtractFileDriveW(Path, Style).isEmpty() || StartsWithTwoDelimiters(Path, Style);
}

bool IsNetworkPathW(const QString& Path, PathStyle Style) {
    if (StartsWithTwoDelimiters(Path, Style))
        return true;
    if (Style == PathStyle::Posix)
        return !Path.startsWith(u'/');
    // Names with two leading delimiters are already answered, so a drive part here can only be
    // "X:". "C:\a" is local; "dir\a" has no drive part and counts as network.
    return ExtractFileDriveW(Path, Style).size() != 2;
}

bool IsNetworkPath(std::string_view Path, PathStyle Style) {
    return IsNetworkPathW(FromSjis(Path), Style);
}

bool IsNetworkDrive(std::string_view Path) {
    // The drive type is asked for only when the spelling does not decide. A relative native name
    // therefore answers true without that query.
    return IsNetworkPath(Path) || GetDriveTypeW(FromSjis(Path)) == dtRemote;
}

bool IsRemovableDrive(std::string_view Path) {
    return GetDriveTypeW(FromSjis(Path)) == dtRemovable;
}

bool ConnectNetworkShare(std::string_view) {
    return false;
}

bool IsValidFileName(std::string_view Name) {
    bool Valid = true;
    ForEachSjisChar(Name, [&](std::size_t At, std::size_t Width) {
        // Only single-byte characters are tested: in 0x95 0x5C the second byte equals "\" but
        // belongs to the character. An empty name passes.
        if (Width == 1 && IsInvalidFileNameByte(static_cast<unsigned char>(Name[At])))
            Valid = false;
    });
    return Valid;
}

std::string RemoveInvalidFileNameChars(std::string_view Name) {
    std::string Clean;
    Clean.reserve(Name.size());
    ForEachSjisChar(Name, [&](std::size_t At, std::size_t Width) {
        // Both bytes of a double-byte character are kept together. "a:b*" becomes "ab", and a name
        // of invalid characters only comes out empty.
        if (Width == 2 || !IsInvalidFileNameByte(static_cast<unsigned char>(Name[At])))
            Clean.append(Name.substr(At, Width));
    });
    return Clean;
}

int ReplaceCharInPlace(std::string& Text, char From, char To) {
    int Count = 0;
    for (char& C : Text)
        if (C == From) {
            C = To;
            ++Count;
        }
    return Count;
}

std::string BackslashToSlash(std::string Text) {
    ReplaceCharInPlace(Text, '\\', '/');
    return Text;
}

std::string SlashToBackslash(std::string Text) {
    ReplaceCharInPlace(Text, '/', '\\');
    return Text;
}

bool ForceFoldersW(const QString& Folder) {
    if (Folder.isEmpty())
        throw EFolderCreateError("ディレクトリを作成できません");
    return QDir().mkpath(Folder);
}

QString GetExistingDirW(const QString& Path, PathStyle Style) {
    if (DirectoryExistsW(Path))
        return Path;
    QString Folder = Path;
    for (;;) {
        Folder = ExtractParentDirW(Folder, Style);
        // Each turn cuts off one more folder, so the loop ends. If only "/a" exists, "/a/b/c" goes
        // to "/a/b/" and then "/a/", which is returned with its delimiter. A relative "a/b" with
        // no existing folder runs down to an empty name.
        if (Folder.size() < RootLengthOf(Style))
            return QString();
        if (DirectoryExistsW(Folder))
            return Folder;
    }
}

QString ExtractParentDirW(const QString& Path, PathStyle Style) {
    const QString Trimmed = ExcludeTrailingPathDelimiterW(Path, Style);
    // The bound keeps the result at least as long as a root. For "C:\a" the delimiter at index 2
    // is the last one allowed and gives "C:\"; natively the search goes down to index 0.
    for (qsizetype i = Trimmed.size() - 1; i + 1 >= RootLengthOf(Style); --i)
        if (IsPathDelimiterChar(Trimmed[i], Style))
            return Trimmed.left(i + 1);
    return QString();
}

bool FileExistsA(std::string_view Path) {
    return FileExistsPlainW(FromSjis(Path));
}

bool DirectoryExistsA(std::string_view Path) {
    return DirectoryExistsW(FromSjis(Path));
}

bool HasFileAttr(std::string_view Path, std::uint32_t Mask) {
    std::uint32_t Attr = FileAttributesW(FromSjis(Path));
    // Otherwise the bits of the faInvalid marker itself would be tested as attributes. A Mask of 0
    // gives true even for a missing file.
    if (Attr == faInvalid)
        Attr = 0;
    return (Attr & Mask) == Mask;
}

bool IsDriveReady(std::string_view Path) {
    return IsDriveReadyW(FromSjis(Path));
}

bool FileExistsSafe(std::string_view Path) {
    return FileExistsSafeW(FromSjis(Path));
}

bool FileExistsW(const QString& Path) {
    return FileExistsSafeW(Path);
}

bool IsReadOnlyFileW(const QString& Path) {
    // The existence test comes first, so a missing file is never reported as read-only.
    return FileExistsW(Path) && HasReadOnlyAttrW(Path);
}

qint64 GetFileSizeW(const QString& Path) {
    struct stat St;
    // stat follows symbolic links, so a link gives the size of its target and a broken link gives
    // -1.
    if (Path.isEmpty() || ::stat(EncodeFileName(Path).constData(), &St) != 0)
        return -1;
    return S_ISDIR(St.st_mode) ? 0 : qint64(St.st_size);
}
