#include "base/system/FileCopy.h"

#include "platform/FileNameCodec.h"

#include "platform/Cp932.h"
#include "base/system/TempFiles.h"
#include "base/system/UnicodeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <utility>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


std::string MessageOf(const char* Format, const QString& Name) {
    return QString::fromUtf8(Format).arg(Name).toStdString();
}

[[noreturn]] void RaiseCreateError(const QString& Name) {
    throw EFCreateError(MessageOf("ファイル %1 が作成できません", Name));
}

// Closes a descriptor when it goes out of scope.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    // Closes now; false when the close reports a failed write.
    bool Close() { return ::close(std::exchange(FFd, -1)) == 0; }

private:
    int FFd;
};

// The source's owner and group where this user may give them, then its rights; rights meant for a
// group the copy could not be given are left out, so no other group reads what the source kept from
// it. Set-id bits are never copied.
void TakeRightsOf(int Fd, const struct stat& Source) {
    mode_t Mode = Source.st_mode & 0777;
    if (::fchown(Fd, Source.st_uid, Source.st_gid) != 0 && ::fchown(Fd, uid_t(-1), Source.st_gid) != 0)
        Mode &= ~mode_t(070);
    ::fchmod(Fd, Mode);
}

void SetDate(int Fd, const struct timespec* Date) {
    if (Date) {
        const struct timespec Times[2] = {{0, UTIME_OMIT}, *Date};
        ::futimens(Fd, Times); // the copy stands; a date that cannot be set does not undo it
    }
}

// A new file beside Target takes the bytes and then Target's name; false when the folder takes no
// new file (nothing was written), a raise when the copy itself fails.
bool CopyAsNewFile(int In, const struct stat& Source, const QString& Target, const struct timespec* Date) {
    std::string Temp;
    TFd Out(MakeTempBesideFile(EncodeFileName(Target).toStdString(), Temp));
    if (Out.Get() < 0) {
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return false;
        RaiseCreateError(Target);
    }
    TakeRightsOf(Out.Get(), Source);
    off_t Size = 0;
    const bool Copied = CopyWholeFile(In, Out.Get(), Size) && ::fsync(Out.Get()) == 0;
    SetDate(Out.Get(), Date);
    if (!Out.Close() || !Copied || ::rename(Temp.c_str(), EncodeFileName(Target).constData()) != 0) {
        ::unlink(Temp.c_str());
        RaiseCreateError(Target);
    }
    return true;
}

// Where the folder takes no new file: an existing plain file of this user's own that has no other
// name is written into, once the storage holds what it grows by. A link or a file of someone else
// is never written through.
void CopyIntoExistingFile(int In, const struct stat& Source, const QString& Target, const struct timespec* Date) {
    TFd Out(::open(EncodeFileName(Target).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat Old {};
    if (Out.Get() < 0 || ::fstat(Out.Get(), &Old) != 0 || !S_ISREG(Old.st_mode) || Old.st_nlink != 1 ||
        Old.st_uid != ::geteuid())
        RaiseCreateError(Target);
    const qint64 Growth = qint64(Source.st_size) - qint64(Old.st_size);
    const QStorageInfo Storage(QFileInfo(Target).absolutePath());
    if (Growth > 0 && Storage.isValid() && Storage.bytesAvailable() < Growth)
        RaiseCreateError(Target);
    off_t Size = 0;
    if (!CopyWholeFile(In, Out.Get(), Size) || ::ftruncate(Out.Get(), Size) != 0 ||
        ::fsync(Out.Get()) != 0)
        RaiseCreateError(Target);
    SetDate(Out.Get(), Date);
    if (!Out.Close())
        RaiseCreateError(Target);
}

QString CopyFileTo(const QString& Source, const QString& Destination, bool KeepDate) {
    QString Target = ExpandFileNameW(Destination);
    if (DirectoryExistsW(Target))
        Target = IncludeTrailingPathDelimiterW(Target) + ExtractFileNameW(Source);

    TFd In(Source.isEmpty() ? -1 : ::open(EncodeFileName(Source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat Status {};
    if (In.Get() < 0 || ::fstat(In.Get(), &Status) != 0 || S_ISDIR(Status.st_mode))
        throw EFOpenError(MessageOf("ファイル %1 は開けません", Source));
    // Writing a file onto itself would replace it by an empty or broken copy.
    struct stat Existing {};
    const bool TargetExists = ::stat(EncodeFileName(Target).constData(), &Existing) == 0;
    if (TargetExists && Existing.st_dev == Status.st_dev && Existing.st_ino == Status.st_ino)
        RaiseCreateError(Target);
    const struct timespec* Date = KeepDate ? &Status.st_mtim : nullptr;
    if (!CopyAsNewFile(In.Get(), Status, Target, Date)) {
        if (!TargetExists)
            RaiseCreateError(Target);
        CopyIntoExistingFile(In.Get(), Status, Target, Date);
    }
    return Target;
}

} // namespace

QString CopyFileContentsW(const QString& Source, const QString& Destination) {
    return CopyFileTo(Source, Destination, false);
}

void CopyFileContentsA(std::string_view Source, std::string_view Destination) {
    CopyFileContentsW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}

bool CopyFileKeepDateW(const QString& Source, const QString& Destination) {
    try {
        CopyFileTo(Source, Destination, true);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CopyFileKeepDateA(std::string_view Source, std::string_view Destination) {
    return CopyFileKeepDateW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}
