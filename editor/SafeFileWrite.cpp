#include "editor/SafeFileWrite.h"

#include "platform/FileNameCodec.h"

#include "editor/FileLock.h"
#include "editor/RecoveryCopies.h"
#include "base/system/TempFiles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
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

// The bytes of source into fd; on the disk too unless `later` (a batch flushes them).
bool WriteAll(int fd, const TByteSource& source, const TWriteFaults* faults, bool later = false) {
    qint64 total = 0;
    const bool written = source([&](QByteArrayView block) { return WriteBlock(fd, block, faults, total); });
    return written && (later || ::fsync(fd) == 0);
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
    return faults && faults->FailTempCreate ? (errno = EACCES, -1) : MakeTempBesideFile(path, temp);
}

bool ReplaceThroughTempFile(const std::string& path, const struct stat* old, const TByteSource& bytes, int& error,
                            const TWriteFaults* faults, TStagedFile* staged, bool& folderRefused) {
    std::string temp;
    const int fd = MakeTempBeside(path, temp, faults);
    if (fd < 0) {
        folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return Fail(error);
    }
    // The owner and group first: a change of owner clears the set-id bits the mode then restores.
    const bool owned = !old || (old->st_uid == ::geteuid() && old->st_gid == ::getegid()) ||
                       ::fchown(fd, old->st_uid, old->st_gid) == 0;
    if (!owned || !WriteAll(fd, bytes, faults, staged) || ::fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) != 0)
        return Fail(error, fd, temp);
    if (staged) {
        // Flushed, renamed and its folder flushed when the batch commits.
        staged->Path = path;
        staged->Temp = std::move(temp);
        staged->Fd = fd;
        staged->FailRename = faults && faults->FailRename;
        return true;
    }
    if (::close(fd) != 0)
        return Fail(error, -1, temp);
    if (faults && faults->FailRename) {
        errno = EACCES;
        return Fail(error, -1, temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return Fail(error, -1, temp);
    SyncFolder(FolderPartOf(path));
    return true;
}

void Reached(const TWriteFaults* faults, TWriteStep step) {
    if (faults && faults->AtStep)
        faults->AtStep(step);
}

bool RewriteInPlace(const std::string& path, const TByteSource& bytes, int& error, const TWriteFaults* faults) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct stat old {};
    if (fd < 0 || ::fstat(fd, &old) != 0)
        return Fail(error, fd);
    // Nothing is written into the file before a whole copy of its old bytes is on the disk.
    TRecoveryCopy copy;
    if (!copy.Make(path, fd))
        return Fail(error, fd);
    Reached(faults, TWriteStep::CopyKept);
    qint64 total = 0;
    const bool written = ::lseek(fd, 0, SEEK_SET) == 0 &&
                         bytes([&](QByteArrayView block) {
                             if (!WriteBlock(fd, block, faults, total))
                                 return false;
                             // The entry knows the file as this write leaves it, so that only that
                             // file takes the old bytes back after a crash.
                             copy.Note(fd);
                             Reached(faults, TWriteStep::BlockWritten);
                             return true;
                         }) &&
                         ::ftruncate(fd, total) == 0 && ::fsync(fd) == 0;
    copy.Note(fd);
    if (!written) {
        error = errno ? errno : EIO;
        // The old bytes and the old time go back, so that the file is as if no save had been tried
        // (the write failed, so the first error is the one to report). The copy stays, to be offered,
        // when they could not.
        if (copy.RestoreInto(fd)) {
            const struct timespec times[2] = {old.st_atim, old.st_mtim};
            ::futimens(fd, times);
            copy.Drop();
        }
        ::close(fd);
        return false;
    }
    Reached(faults, TWriteStep::Written);
    copy.Drop();
    return ::close(fd) == 0 || Fail(error);
}

} // namespace

void TWriteBatch::Stage(TStagedFile&& file) {
    const std::lock_guard<std::mutex> guard(lock_);
    files_.push_back(std::move(file));
}

std::size_t TWriteBatch::Staged() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return files_.size();
}

TWriteBatch::TOutcome TWriteBatch::Commit() {
    std::vector<TStagedFile> files;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        files.swap(files_);
    }
    // All the bytes go to the disk together: each file's writing starts before the first wait.
    for (const TStagedFile& file : files)
        ::sync_file_range(file.Fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    TOutcome outcome;
    std::set<std::string> folders;
    std::vector<bool> onDisk(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        TStagedFile& file = files[k];
        onDisk[k] = ::fsync(file.Fd) == 0;
        onDisk[k] = ::close(file.Fd) == 0 && onDisk[k];
        file.Fd = -1;
    }
    // Only now does any name change: a crash before leaves every file old, after it new.
    for (std::size_t k = 0; k < files.size(); ++k) {
        TStagedFile& file = files[k];
        if (onDisk[k] && !file.FailRename && ::rename(file.Temp.c_str(), file.Path.c_str()) == 0) {
            folders.insert(FolderPartOf(file.Path));
            outcome.Replaced.push_back(file.Name);
        } else {
            ::unlink(file.Temp.c_str());
            outcome.Failed.push_back(file.Name);
        }
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    return outcome;
}

void TWriteBatch::Discard() {
    std::vector<TStagedFile> files;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        files.swap(files_);
    }
    for (const TStagedFile& file : files) {
        ::close(file.Fd);
        ::unlink(file.Temp.c_str());
    }
}

bool WriteFileSafely(const QString& fileName, QByteArrayView bytes, int& error, const TWriteFaults* faults,
                     TWriteBatch* batch) {
    return WriteFileSafely(fileName, SourceOf(bytes), error, faults, batch);
}

bool WriteFileSafely(const QString& fileName, const TByteSource& bytes, int& error, const TWriteFaults* faults,
                     TWriteBatch* batch) {
    error = 0;
    const std::string path = EncodeFileName(ResolvedTarget(fileName)).toStdString();
    if (faults && faults->FailOpen) {
        errno = EACCES;
        return Fail(error);
    }
    auto lock = std::make_unique<TWriteLock>();
    if (!lock->Acquire(DecodeFileName(path.c_str())))
        return Fail(error);
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // A file the user may not write stays as it is, though its folder would take a replacement.
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return Fail(error);
    if (exists && MustRewriteInPlace(old))
        return RewriteInPlace(path, bytes, error, faults);
    bool folderRefused = false;
    TStagedFile staged;
    if (ReplaceThroughTempFile(path, exists ? &old : nullptr, bytes, error, faults, batch ? &staged : nullptr,
                               folderRefused)) {
        if (batch) {
            staged.Name = fileName;
            staged.Lock = std::move(lock);
            try {
                batch->Stage(std::move(staged));
            } catch (...) {
                ::close(staged.Fd);
                ::unlink(staged.Temp.c_str());
                throw;
            }
        }
        return true;
    }
    if (folderRefused && exists && ::access(path.c_str(), W_OK) == 0)
        return RewriteInPlace(path, bytes, error, faults);
    return false;
}
