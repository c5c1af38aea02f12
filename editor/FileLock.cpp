#include "FileLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

int OpenForLock(const QString& fileName) {
    return ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
}

bool TakeLock(int fd, int kind) {
    int result;
    do
        result = ::flock(fd, kind | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK)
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
    const int fd = OpenForLock(fileName);
    if (fd < 0)
        return false;
    if (!TakeLock(fd, LOCK_SH)) {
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
        ::close(FFd); // closing the last descriptor drops the lock
    FFd = -1;
    FFileName.clear();
}

TWriteLock::~TWriteLock() {
    if (FFd >= 0)
        ::close(FFd);
}

bool TWriteLock::Acquire(const QString& fileName) {
    FFd = OpenForLock(fileName);
    if (FFd < 0)
        return errno == ENOENT;
    if (TakeLock(FFd, LOCK_EX))
        return true;
    const int error = errno;
    ::close(FFd);
    FFd = -1;
    errno = error;
    return false;
}
