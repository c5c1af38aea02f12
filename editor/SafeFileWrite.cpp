#include "SafeFileWrite.h"

#include "FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

// Mode bits for the new file: the old file's, or what a plain create would give.
mode_t TargetMode(const std::string& path, bool& exists) {
    struct stat old {};
    exists = ::stat(path.c_str(), &old) == 0;
    if (exists)
        return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

bool ReplaceThroughTempFile(const std::string& path, mode_t mode, const TByteSource& bytes, int& error,
                            const TWriteFaults* faults, TFolderFlushes* laterFlushes, bool& folderRefused) {
    // Beside the file, under a short name: the file's own name may already be as long as names go.
    const std::string::size_type slash = path.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".qsave-XXXXXX";
    const int fd = faults && faults->FailTempCreate ? (errno = EACCES, -1) : ::mkstemp(temp.data());
    if (fd < 0) {
        folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return Fail(error);
    }
    if (!WriteAll(fd, bytes, faults) || ::fchmod(fd, mode) != 0)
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

bool RewriteInPlace(const std::string& path, const TByteSource& bytes, int& error, const TWriteFaults* faults) {
    QFile oldFile(QFile::decodeName(path.c_str()));
    if (!oldFile.open(QIODevice::ReadOnly))
        return Fail(error);
    const QByteArray oldBytes = oldFile.readAll();
    oldFile.close();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error);
    if (::ftruncate(fd, 0) == 0 && WriteAll(fd, bytes, faults))
        return ::close(fd) == 0 || Fail(error);
    error = errno ? errno : EIO;
    // Put the old bytes back; the write failed, so the first error is the one to report.
    if (::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0)
        WriteAll(fd, SourceOf(oldBytes), nullptr);
    ::close(fd);
    return false;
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
    const std::string path = QFile::encodeName(ResolvedTarget(fileName)).toStdString();
    if (faults && faults->FailOpen) {
        errno = EACCES;
        return Fail(error);
    }
    TWriteLock lock;
    if (!lock.Acquire(QFile::decodeName(path.c_str())))
        return Fail(error);
    bool exists = false;
    const mode_t mode = TargetMode(path, exists);
    // A file the user may not write stays as it is, though its folder would take a replacement.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return Fail(error);
    bool folderRefused = false;
    if (ReplaceThroughTempFile(path, mode, bytes, error, faults, laterFlushes, folderRefused))
        return true;
    if (folderRefused && exists && ::access(path.c_str(), W_OK) == 0)
        return RewriteInPlace(path, bytes, error, faults);
    return false;
}
