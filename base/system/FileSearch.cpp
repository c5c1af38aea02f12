/*
 * Lists folder entries through readdir and presents each as a search record with DOS-style
 * attributes and time. FindFirstW splits the pattern, closes any earlier search and opens the
 * listing; FindNextW continues it through the same NextAccepted loop, which filters by mask and
 * then by attributes. The record itself holds the open listing, the mask and the excluded
 * attributes, so it must be kept unchanged between the calls.
 */
#include "base/system/FileSearch.h"

#include "platform/FileNameCodec.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace {

// DOS dates run from 1980 to 2107; times outside are pinned to the nearest end.
std::int32_t PackedDosTime(time_t Seconds) {
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    int Year = Local.tm_year + 1900;
    // Stands for 1 January 1980, 00:00: month 1 and day 1 in the date half, zero in the time half.
    if (Year < 1980)
        return (1 << 5 | 1) << 16;
    if (Year > 2107)
        Year = 2107;
    // 2010-04-05 gives 30 << 9 | 4 << 5 | 5 = 0x3C85, and 09:08:07 gives 0x4903, as seconds are
    // stored in steps of two. From 2044 on the top bit is set and the signed result is negative.
    const std::uint32_t Date = std::uint32_t(Year - 1980) << 9 | std::uint32_t(Local.tm_mon + 1) << 5 | std::uint32_t(Local.tm_mday);
    const std::uint32_t Time = std::uint32_t(Local.tm_hour) << 11 | std::uint32_t(Local.tm_min) << 5 | std::uint32_t(Local.tm_sec / 2);
    return std::int32_t(Date << 16 | Time);
}

std::uint32_t AttributesOf(const QString& Name, const struct stat& St, bool IsLink) {
    std::uint32_t Attr = 0;
    if (S_ISDIR(St.st_mode))
        Attr |= faDirectory;
    else if (!S_ISREG(St.st_mode))
        Attr |= faSysFile;
    if ((St.st_mode & S_IWUSR) == 0)
        Attr |= faReadOnly;
    if (Name.startsWith(u'.'))
        Attr |= faHidden;
    if (IsLink)
        Attr |= faSymLink;
    return Attr;
}

// Status of Name inside the folder DirFd (AT_FDCWD for a full name): of the link target when it
// can be read, else of the link itself.
bool StatEntry(int DirFd, const QByteArray& Name, struct stat& St, bool& IsLink) {
    // The link itself is examined first, because following it at once would hide that it is one. A
    // broken link keeps its own status, and AttributesOf then marks it faSysFile as well as
    // faSymLink.
    if (::fstatat(DirFd, Name.constData(), &St, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    IsLink = S_ISLNK(St.st_mode);
    if (IsLink) {
        struct stat Target;
        if (::fstatat(DirFd, Name.constData(), &Target, 0) == 0)
            St = Target;
    }
    return true;
}

void Fill(TSearchRecW& F, const QString& Name, const struct stat& St, bool IsLink) {
    F.Name = Name;
    F.Attr = AttributesOf(Name, St, IsLink);
    F.Size = S_ISDIR(St.st_mode) ? 0 : std::int64_t(St.st_size);
    F.Time = PackedDosTime(St.st_mtim.tv_sec);
    F.FindData = St;
}

bool HasWildcards(const QString& Mask) {
    return Mask.contains(u'*') || Mask.contains(u'?');
}

bool SameCharIgnoringCase(QChar A, QChar B) {
    return A == B || A.toCaseFolded() == B.toCaseFolded();
}

// Matches without recursion by remembering the last "*" and the place in the name where it began.
// On a mismatch that star takes one more character and matching resumes behind it: for "aab" and
// "*ab", the "b" fails against the second "a", the star takes the first "a", and "ab" then fits.
bool MatchesWildcards(QStringView Name, QStringView Mask) {
    qsizetype N = 0, M = 0, StarMask = -1, StarName = 0;
    while (N < Name.size()) {
        // The star is tested before the literal comparison, so a "*" occurring in the name cannot
        // use up the wildcard.
        if (M < Mask.size() && Mask[M] == u'*') {
            StarMask = M++;
            StarName = N;
        } else if (M < Mask.size() && (Mask[M] == u'?' || SameCharIgnoringCase(Mask[M], Name[N]))) {
            ++M;
            ++N;
        } else if (StarMask >= 0) {
            M = StarMask + 1;
            N = ++StarName;
        } else {
            return false;
        }
    }
    // The name is used up; only stars can still match nothing.
    while (M < Mask.size() && Mask[M] == u'*')
        ++M;
    return M == Mask.size();
}

DIR* ListingOf(const TSearchRecW& F) {
    return static_cast<DIR*>(F.FindHandle.get());
}

// Moves to the next accepted entry of the open listing.
int NextAccepted(TSearchRecW& F) {
    // There is no listing after FindCloseW or after a search for a single name, so the next call
    // simply ends.
    DIR* Dir = ListingOf(F);
    if (!Dir)
        return ErrorNoMoreFiles;
    while (const dirent* Entry = ::readdir(Dir)) {
        const QByteArray RawName(Entry->d_name);
        if (RawName == "." || RawName == "..")
            continue;
        const QString Name = DecodeFileName(RawName);
        if (!MatchesFileMask(Name, F.Mask))
            continue;
        struct stat St;
        bool IsLink = false;
        // The status is asked with the raw bytes, relative to the open folder, so it does not
        // depend on decoding the name. An entry that has vanished since it was read is skipped.
        if (!StatEntry(::dirfd(Dir), RawName, St, IsLink))
            continue;
        if (AttributesOf(Name, St, IsLink) & F.ExcludeAttr)
            continue;
        Fill(F, Name, St, IsLink);
        return 0;
    }
    return ErrorNoMoreFiles;
}

} // namespace

bool MatchesFileMask(const QString& Name, const QString& Mask) {
    if (Mask == u"*.*" || Mask == u"*")
        return true;
    // "name.*" also takes a name without any extension.
    if (Mask.endsWith(u".*") && MatchesWildcards(Name, QStringView(Mask).chopped(2)))
        return true;
    return MatchesWildcards(Name, Mask);
}

int FindFirstW(const QString& Pattern, std::uint32_t Attr, TSearchRecW& F) {
    FindCloseW(F);
    // Attr only widens the result: 0 excludes 0x1E, faDirectory leaves 0x0E excluded, and plain
    // files are accepted either way. Read-only entries and links are not excluded by those marks.
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const qsizetype Slash = Pattern.lastIndexOf(u'/');
    F.Folder = Slash < 0 ? QStringLiteral(".") : Slash == 0 ? QStringLiteral("/") : Pattern.left(Slash);
    F.Mask = Pattern.mid(Slash + 1);
    if (F.Mask.isEmpty())
        return ErrorFileNotFound;

    // A single name is looked up directly and opens no listing, so a following FindNextW returns
    // ErrorNoMoreFiles.
    if (!HasWildcards(F.Mask)) {
        struct stat St;
        bool IsLink = false;
        if (!StatEntry(AT_FDCWD, EncodeFileName(Pattern), St, IsLink))
            return ErrorFileNotFound;
        if (AttributesOf(F.Mask, St, IsLink) & F.ExcludeAttr)
            return ErrorFileNotFound;
        Fill(F, F.Mask, St, IsLink);
        return 0;
    }

    DIR* Dir = ::opendir(EncodeFileName(F.Folder).constData());
    if (!Dir)
        return ErrorPathNotFound;
    // The deleter closes the folder when the last copy of the record lets go of it; copies share
    // one listing and its position.
    F.FindHandle.reset(Dir, [](void* D) { ::closedir(static_cast<DIR*>(D)); });
    if (NextAccepted(F) != 0) {
        FindCloseW(F);
        return ErrorFileNotFound;
    }
    return 0;
}

int FindNextW(TSearchRecW& F) {
    return NextAccepted(F);
}

void FindCloseW(TSearchRecW& F) {
    F.FindHandle.reset();
}

std::uint32_t FileAttributesW(const QString& Path) {
    struct stat St;
    bool IsLink = false;
    if (Path.isEmpty() || !StatEntry(AT_FDCWD, EncodeFileName(Path), St, IsLink))
        return faInvalid;
    std::uint32_t Attr = AttributesOf(Path.mid(Path.lastIndexOf(u'/') + 1), St, IsLink);
    // Asks whether this process may write, beyond the owner's write bit. A file of another user or
    // on a read-only mount can so be faReadOnly here, though a listing does not mark it.
    if (::access(EncodeFileName(Path).constData(), W_OK) != 0)
        Attr |= faReadOnly;
    return Attr;
}
