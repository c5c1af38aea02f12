#pragma once
// Folder listings with the attribute words and masks of the rest of the program: FindFirstW,
// FindNextW and FindCloseW over one search record, and the attribute word of one name.
//
// Attributes come from the entry: a folder is faDirectory, a name starting with "." faHidden, an
// entry without the owner's write bit faReadOnly, and anything that is neither a plain file nor a
// folder (a device, a pipe, a socket) faSysFile, so that callers that read files skip it. A symbolic
// link carries faSymLink besides the attributes of what it points to; callers that walk folders
// must not descend through it. "." and ".." are never listed.
#include <QString>

#include <sys/stat.h>

#include <cstdint>
#include <memory>

inline constexpr std::uint32_t faReadOnly = 0x01;
inline constexpr std::uint32_t faHidden = 0x02;
inline constexpr std::uint32_t faSysFile = 0x04;
inline constexpr std::uint32_t faVolumeID = 0x08;
inline constexpr std::uint32_t faDirectory = 0x10;
inline constexpr std::uint32_t faArchive = 0x20;
inline constexpr std::uint32_t faAnyFile = 0x3F;
inline constexpr std::uint32_t faSymLink = 0x400;
// What FileAttributesW answers for a name that does not exist.
inline constexpr std::uint32_t faInvalid = 0xFFFFFFFF;

// Results of FindFirstW and FindNextW besides 0 (found).
inline constexpr int ErrorFileNotFound = 2;
inline constexpr int ErrorPathNotFound = 3;
inline constexpr int ErrorNoMoreFiles = 18;

struct TSearchRecW {
    // Last write time in local time, packed as a DOS date (high 16 bits) and time (low 16 bits).
    std::int32_t Time = 0;
    // Bytes of a file (of what a link points to); 0 for a folder.
    std::int64_t Size = 0;
    std::uint32_t Attr = 0;
    QString Name;
    // Entries with any of these attributes are skipped: the complement of the accepted attributes
    // within hidden, system, volume and folder.
    std::uint32_t ExcludeAttr = 0;
    // The open listing; empty when the search is closed.
    std::shared_ptr<void> FindHandle;
    // The status of the last entry (of what a link points to, unless the link is broken).
    struct stat FindData {};
    // The folder searched and the mask of names accepted.
    QString Folder;
    QString Mask;
};

// Starts a search for Pattern (a folder name, a delimiter and a name mask with "*" and "?",
// matched without regard to case; "*.*" matches every name). A pattern without wildcards names
// one entry. Returns 0 and fills the record with the first entry accepted, or ErrorPathNotFound
// (the folder cannot be listed) or ErrorFileNotFound (nothing accepted); the record is then closed.
int FindFirstW(const QString& Pattern, std::uint32_t Attr, TSearchRecW& F);
// 0 and the next entry accepted, or ErrorNoMoreFiles.
int FindNextW(TSearchRecW& F);
// Closes the listing; closing twice does nothing.
void FindCloseW(TSearchRecW& F);

// The attribute word of the entry Path names, faInvalid when there is none.
std::uint32_t FileAttributesW(const QString& Path);

// True when Name matches Mask under the search rules above.
bool MatchesFileMask(const QString& Name, const QString& Mask);
