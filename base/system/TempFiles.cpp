/*
 * Creates temporary files whose names carry the maker's pid, recognises the ones left by dead
 * processes, and copies data between descriptors. MakeOwnTempFile writes the name form that
 * TempFileOwner parses, so the two must change together. IsLeftTempFile joins that parse with a
 * process check and a look at the file itself.
 */
#include "base/system/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int MakeOwnTempFile(const std::string& Folder, std::string& Name) {
    Name = Folder;
    Name += kTempFilePrefix;
    Name += std::to_string(::getpid());
    Name += "-XXXXXX";
    // mkostemp opens with O_CREAT | O_EXCL: an existing name or a planted link is never opened.
    return ::mkostemp(Name.data(), O_CLOEXEC);
}

int MakeTempBesideFile(const std::string& Path, std::string& Name) { return MakeOwnTempFile(FolderPartOf(Path), Name); }

pid_t TempFileOwner(std::string_view FileName) {
    if (!FileName.starts_with(kTempFilePrefix))
        return 0;
    FileName.remove_prefix(kTempFilePrefix.size());
    // A pid is written without leading zeros: ".qsave-0123-..." is no name of ours, and its number
    // would name another process.
    if (FileName.starts_with('0'))
        return 0;
    long Pid = 0;
    const auto [End, Error] = std::from_chars(FileName.data(), FileName.data() + FileName.size(), Pid);
    // The number must be followed by "-", so ".qsave-4321-aB3x9Z" gives 4321 and ".qsave-4321"
    // gives 0. from_chars accepts a minus sign, hence the test for Pid <= 0; the upper bound is
    // checked before the narrowing to pid_t.
    if (Error != std::errc() || End == FileName.data() || End == FileName.data() + FileName.size() || *End != '-' ||
        Pid <= 0 || Pid > 0x3fffffff)
        return 0;
    const std::string_view Letters = FileName.substr(std::size_t(End - FileName.data()) + 1);
    const auto Letter = [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
    // Six matches the six X's that mkostemp replaces.
    if (Letters.size() != 6 || !std::all_of(Letters.begin(), Letters.end(), Letter))
        return 0;
    return pid_t(Pid);
}

// Signal 0 only probes. A failure with EPERM means the process exists under another user, so ESRCH
// alone counts as gone. Numbers of 0 or less would address process groups.
bool IsProcessGone(pid_t Pid) { return Pid > 0 && ::kill(Pid, 0) != 0 && errno == ESRCH; }

bool IsLeftTempFile(const std::string& Path, struct stat* Status) {
    struct stat Own {};
    struct stat& Found = Status ? *Status : Own;
    // The name and pid are tested first, so Status stays untouched when they fail. lstat does not
    // follow a link, so a symbolic link fails the S_ISREG test.
    return IsProcessGone(TempFileOwner(std::string_view(Path).substr(FolderPartOf(Path).size()))) &&
           ::lstat(Path.c_str(), &Found) == 0 && S_ISREG(Found.st_mode) && Found.st_uid == ::geteuid();
}

std::string FolderPartOf(const std::string& Path) {
    const std::string::size_type Slash = Path.rfind('/');
    // "a/b.txt" gives "a/", so a file name can be appended directly.
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

bool CopyWholeFile(int From, int To, off_t& Copied) {
    constexpr std::size_t kBlock = 1 << 20;
    std::string Buffer(kBlock, '\0');
    Copied = 0;
    for (;;) {
        // Copied is both the count and the read offset: the copy starts at byte 0 wherever From
        // stands, and From's own position does not move.
        const ssize_t Read = ::pread(From, Buffer.data(), Buffer.size(), Copied);
        if (Read < 0 && errno == EINTR)
            continue;
        // 0 is the end of the file and means success; a negative count is an error.
        if (Read <= 0)
            return Read == 0;
        if (!WriteWhole(To, Buffer.data(), std::size_t(Read)))
            return false;
        // Advances only after the block is written in full, so after a failure it excludes the
        // partial block.
        Copied += Read;
    }
}

bool WriteWhole(int Fd, const char* Data, std::size_t Size) {
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, Size);
        if (Written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes ends the loop as a failure, since repeating it might go on forever.
        if (Written <= 0)
            return false;
        Data += Written;
        Size -= std::size_t(Written);
    }
    return true;
}

void SyncFolder(const std::string& Folder) {
    // A folder that cannot be opened is passed over silently.
    const int Fd = ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd >= 0) {
        ::fsync(Fd);
        ::close(Fd);
    }
}
