#include "FileCopy.h"

#include "Cp932.h"
#include "UnicodeFiles.h"

#include <QFile>
#include <QSaveFile>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint64 kCopyBlock = 8192;

std::string MessageOf(const char* Format, const QString& Name) {
    return QString::fromUtf8(Format).arg(Name).toStdString();
}

[[noreturn]] void RaiseCreateError(const QString& Name) {
    throw EFCreateError(MessageOf("ファイル %1 が作成できません", Name));
}

bool IsSameFile(const QFile& Opened, const QString& Other) {
    struct stat A, B;
    return ::fstat(Opened.handle(), &A) == 0 && ::stat(QFile::encodeName(Other).constData(), &B) == 0 &&
           A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

} // namespace

QString CopyFileContentsW(const QString& Source, const QString& Destination) {
    QString Target = ExpandFileNameW(Destination);
    if (DirectoryExistsW(Target))
        Target = IncludeTrailingPathDelimiterW(Target) + ExtractFileNameW(Source);

    QFile In(Source);
    if (Source.isEmpty() || !In.open(QIODevice::ReadOnly))
        throw EFOpenError(MessageOf("ファイル %1 は開けません", Source));
    // Writing a file onto itself would replace it by an empty or broken copy.
    if (IsSameFile(In, Target))
        RaiseCreateError(Target);

    QSaveFile Out(Target);
    // Unbuffered, so a short write shows in the write that made it: a failure while the final
    // buffer is flushed on commit would go unnoticed.
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseCreateError(Target);
    std::array<char, kCopyBlock> Buffer;
    for (;;) {
        const qint64 Read = In.read(Buffer.data(), kCopyBlock);
        if (Read == 0)
            break;
        if (Read < 0 || Out.write(Buffer.data(), Read) != Read) {
            Out.cancelWriting();
            RaiseCreateError(Target);
        }
    }
    if (!Out.commit())
        RaiseCreateError(Target);
    return Target;
}

void CopyFileContentsA(std::string_view Source, std::string_view Destination) {
    CopyFileContentsW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}

bool CopyFileKeepDateW(const QString& Source, const QString& Destination) {
    struct stat SourceStatus;
    if (::stat(QFile::encodeName(Source).constData(), &SourceStatus) != 0)
        return false;
    QString Target;
    try {
        Target = CopyFileContentsW(Source, Destination);
    } catch (const std::exception&) {
        return false;
    }
    // The copy stands; a date that cannot be set does not undo it.
    const struct timespec Times[2] = {{0, UTIME_OMIT}, SourceStatus.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(Target).constData(), Times, 0);
    return true;
}

bool CopyFileKeepDateA(std::string_view Source, std::string_view Destination) {
    return CopyFileKeepDateW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}
