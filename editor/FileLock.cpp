#include "editor/FileLock.h"

#include "platform/FileNameCodec.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// An exclusive lock over the whole file, owned by the open file description: it conflicts with
// every other open of the file, in this process too, and goes with the last descriptor.
bool TakeLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    int result;
    do
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (result != 0 && errno == EINTR);
    if (result != 0 && (errno == EAGAIN || errno == EACCES))
        errno = EBUSY;
    return result == 0;
}

} // namespace

TFileLock::TFileLock(TFileLock&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)), FFileName(std::move(other.FFileName)) {}

TFileLock& TFileLock::operator=(TFileLock&& other) noexcept {
    if (this != &other) {
        Release();
        FFd = std::exchange(other.FFd, -1);
        FFileName = std::move(other.FFileName);
    }
    return *this;
}

bool TFileLock::Acquire(const QString& fileName) {
    Release();
    const int fd = ::open(EncodeFileName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!TakeLock(fd)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    FFd = fd;
    FFileName = fileName;
    return true;
}

void TFileLock::Release() {
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
    FFileName.clear();
}

bool TWriteLock::Acquire(const QString& fileName) {
    if (FLock.Acquire(fileName))
        return true;
    return errno == ENOENT;
}
