#include "FileCopy.h"

#include "FileNameCodec.h"

#include "Cp932.h"
#include "UnicodeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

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
    return ::fstat(Opened.handle(), &A) == 0 && ::stat(EncodeFileName(Other).constData(), &B) == 0 &&
           A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Copies From to To from their present positions in blocks; false when a read or a write fails.
bool CopyBlocks(QIODevice& From, QIODevice& To) {
    std::array<char, kCopyBlock> Buffer;
    for (;;) {
        const qint64 Read = From.read(Buffer.data(), kCopyBlock);
        if (Read == 0)
            return true;
        if (Read < 0 || To.write(Buffer.data(), Read) != Read)
            return false;
    }
}

// A new file at Target: written beside it and renamed into place once complete.
void CopyAsNewFile(QFile& In, const QString& Target) {
    QSaveFile Out(Target);
    // Unbuffered, so a short write shows in the write that made it: a failure while the final
    // buffer is flushed on commit would go unnoticed.
    if (!Out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseCreateError(Target);
    if (!CopyBlocks(In, Out)) {
        Out.cancelWriting();
        RaiseCreateError(Target);
    }
    if (!Out.commit())
        RaiseCreateError(Target);
}

// Over an existing file: written into it, so that its hard links, owner and rights stay. Where the
// folder takes a file, the copy is made there first and poured into the file only once complete;
// else straight from the source. Either way the file is touched only when the storage holds what it
// grows by.
void CopyIntoExistingFile(QFile& In, QFile& Out) {
    const QString Target = Out.fileName();
    const QFileInfo Info(Target);
    QTemporaryFile Staged(Info.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(Info.fileName())));
    QIODevice* From = &In;
    if (Staged.open()) {
        if (!CopyBlocks(In, Staged) || !Staged.seek(0))
            RaiseCreateError(Target);
        From = &Staged;
    }
    const qint64 NewSize = From->size();
    const qint64 Growth = NewSize - Out.size();
    const QStorageInfo Storage(Info.absolutePath());
    if (Growth > 0 && Storage.isValid() && Storage.bytesAvailable() < Growth)
        RaiseCreateError(Target);
    if (!CopyBlocks(*From, Out) || !Out.resize(NewSize))
        RaiseCreateError(Target);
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

    QFile Out(Target);
    // An existing file that we may not write (read-only) is replaced as a new one, where the folder
    // allows it.
    if (QFileInfo(Target).isFile() && Out.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        CopyIntoExistingFile(In, Out);
    else
        CopyAsNewFile(In, Target);
    return Target;
}

void CopyFileContentsA(std::string_view Source, std::string_view Destination) {
    CopyFileContentsW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}

bool CopyFileKeepDateW(const QString& Source, const QString& Destination) {
    struct stat SourceStatus;
    if (::stat(EncodeFileName(Source).constData(), &SourceStatus) != 0)
        return false;
    QString Target;
    try {
        Target = CopyFileContentsW(Source, Destination);
    } catch (const std::exception&) {
        return false;
    }
    // The copy stands; a date that cannot be set does not undo it.
    const struct timespec Times[2] = {{0, UTIME_OMIT}, SourceStatus.st_mtim};
    ::utimensat(AT_FDCWD, EncodeFileName(Target).constData(), Times, 0);
    return true;
}

bool CopyFileKeepDateA(std::string_view Source, std::string_view Destination) {
    return CopyFileKeepDateW(cp932::ToUnicode(Source), cp932::ToUnicode(Destination));
}
