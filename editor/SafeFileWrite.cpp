#include "SafeFileWrite.h"

#include "FileNameCodec.h"

#include "FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

namespace {

bool WriteBlock(int fd, QByteArrayView bytes, const TWriteFaults* faults, qint64& total) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 wanted = bytes.size() - done;
        if (faults && faults->FailAfterBytes >= 0) {
            if (total >= faults->FailAfterBytes) {
                errno = ENOSPC;
                return false;
            }
            wanted = std::min(wanted, faults->FailAfterBytes - total);
        }
        const ssize_t written = ::write(fd, bytes.data() + done, std::size_t(wanted));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
        total += written;
    }
    return true;
}

bool WriteAll(int fd, const TByteSource& source, const TWriteFaults* faults) {
    qint64 total = 0;
    const bool written = source([&](QByteArrayView block) { return WriteBlock(fd, block, faults, total); });
    return written && ::fsync(fd) == 0;
}

TByteSource SourceOf(QByteArrayView bytes) {
    return [bytes](const TBlockWrite& write) { return write(bytes); };
}

// The target of a symbolic link (followed through every link), else the name itself.
QString ResolvedTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink())
        return fileName;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Mode bits for a new file: what a plain create would give.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Backup by copy: a file that has other names (hard links), or whose owner or group a new file could
// not be given, is written in place once its old contents are copied aside; renaming a new file over
// it would part its names or change its owner.
bool MustRewriteInPlace(const struct stat& old) {
    if (old.st_nlink > 1)
        return true;
    if (::geteuid() == 0)
        return false;
    if (old.st_uid != ::geteuid())
        return true;
    if (old.st_gid == ::getegid())
        return false;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(std::size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), old.st_gid) == groups.end();
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool Fail(int& error, int fd = -1, const std::string& unlinkPath = {}) {
    error = errno ? errno : EIO;
    if (fd >= 0)
        ::close(fd);
    if (!unlinkPath.empty())
        ::unlink(unlinkPath.c_str());
    return false;
}

// A new file beside `path`, under a short name (the file's own name may already be as long as names
// go); -1 when the folder refuses it.
int MakeTempBeside(const std::string& path, std::string& temp, const TWriteFaults* faults) {
    const std::string::size_type slash = path.rfind('/');
    temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".qsave-XXXXXX";
    return faults && faults->FailTempCreate ? (errno = EACCES, -1) : ::mkstemp(temp.data());
}

bool ReplaceThroughTempFile(const std::string& path, const struct stat* old, const TByteSource& bytes, int& error,
                            const TWriteFaults* faults, TFolderFlushes* laterFlushes, bool& folderRefused) {
    std::string temp;
    const int fd = MakeTempBeside(path, temp, faults);
    if (fd < 0) {
        folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return Fail(error);
    }
    // The owner and group first: a change of owner clears the set-id bits the mode then restores.
    const bool owned = !old || (old->st_uid == ::geteuid() && old->st_gid == ::getegid()) ||
                       ::fchown(fd, old->st_uid, old->st_gid) == 0;
    if (!owned || !WriteAll(fd, bytes, faults) || ::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
        return Fail(error, fd, temp);
    if (::close(fd) != 0)
        return Fail(error, -1, temp);
    if (faults && faults->FailRename) {
        errno = EACCES;
        return Fail(error, -1, temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return Fail(error, -1, temp);
    if (laterFlushes)
        laterFlushes->Add(FolderOf(path));
    else
        SyncFolder(FolderOf(path));
    return true;
}

// A copy of the old bytes beside the file, on the disk before the file is cut: a crash in the middle
// of the rewrite leaves it. Empty when the folder takes no new file; the bytes in memory then serve.
std::string CopyAside(const std::string& path, const QByteArray& oldBytes) {
    std::string copy;
    const int fd = MakeTempBeside(path, copy, nullptr);
    if (fd < 0)
        return {};
    if (!WriteAll(fd, SourceOf(oldBytes), nullptr)) {
        int ignored = 0;
        Fail(ignored, fd, copy);
        return {};
    }
    ::close(fd);
    return copy;
}

bool RewriteInPlace(const std::string& path, const TByteSource& bytes, int& error, const TWriteFaults* faults) {
    QFile oldFile(DecodeFileName(path.c_str()));
    if (!oldFile.open(QIODevice::ReadOnly))
        return Fail(error);
    const QByteArray oldBytes = oldFile.readAll();
    oldFile.close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error);
    const std::string copy = CopyAside(path, oldBytes);
    bool written = ::ftruncate(fd, 0) == 0 && WriteAll(fd, bytes, faults);
    if (!written) {
        error = errno ? errno : EIO;
        // Put the old bytes back; the write failed, so the first error is the one to report. The
        // copy stays when they could not be.
        const bool restored = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
                              WriteAll(fd, SourceOf(oldBytes), nullptr);
        if (restored && !copy.empty())
            ::unlink(copy.c_str());
        ::close(fd);
        return false;
    }
    if (!copy.empty())
        ::unlink(copy.c_str());
    return ::close(fd) == 0 || Fail(error);
}

} // namespace

void TFolderFlushes::Add(std::string folder) {
    const std::lock_guard<std::mutex> guard(lock_);
    folders_.insert(std::move(folder));
}

void TFolderFlushes::Flush() {
    std::set<std::string> folders;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        folders.swap(folders_);
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
}

bool WriteFileSafely(const QString& fileName, QByteArrayView bytes, int& error, const TWriteFaults* faults,
                     TFolderFlushes* laterFlushes) {
    return WriteFileSafely(fileName, SourceOf(bytes), error, faults, laterFlushes);
}

bool WriteFileSafely(const QString& fileName, const TByteSource& bytes, int& error, const TWriteFaults* faults,
                     TFolderFlushes* laterFlushes) {
    error = 0;
    const std::string path = EncodeFileName(ResolvedTarget(fileName)).toStdString();
    if (faults && faults->FailOpen) {
        errno = EACCES;
        return Fail(error);
    }
    TWriteLock lock;
    if (!lock.Acquire(DecodeFileName(path.c_str())))
        return Fail(error);
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // A file the user may not write stays as it is, though its folder would take a replacement.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return Fail(error);
    if (exists && MustRewriteInPlace(old))
        return RewriteInPlace(path, bytes, error, faults);
    bool folderRefused = false;
    if (ReplaceThroughTempFile(path, exists ? &old : nullptr, bytes, error, faults, laterFlushes, folderRefused))
        return true;
    if (folderRefused && exists && ::access(path.c_str(), W_OK) == 0)
        return RewriteInPlace(path, bytes, error, faults);
    return false;
}
