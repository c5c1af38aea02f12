/*
 * Answers file queries from a snapshot taken with stat and access when HoldsStandInBytes accepts
 * the name, and through QFileInfo otherwise. QFileInfo's methods are not virtual, so a call
 * through a QFileInfo reference bypasses the snapshot.
 */
#include "platform/FileFacts.h"

#include "platform/FileNameCodec.h"

#include <sys/stat.h>
#include <unistd.h>

TFileFacts::TFileFacts(const QString& Name) : QFileInfo(Name), FOwnBytes(HoldsStandInBytes(Name)) {
    if (!FOwnBytes)
        return;
    const QByteArray Bytes = EncodeFileName(Name);
    struct stat Status {};
    // On failure the remaining members keep their initial values. stat follows symbolic links, so
    // the facts are those of the target.
    if (::stat(Bytes.constData(), &Status) != 0)
        return;
    FExists = true;
    FIsFile = S_ISREG(Status.st_mode);
    FWritable = ::access(Bytes.constData(), W_OK) == 0;
    FSize = Status.st_size;
    const struct {
        mode_t Bit;
        QFile::Permission Permission;
    } Bits[] = {{S_IRUSR, QFile::ReadOwner}, {S_IWUSR, QFile::WriteOwner}, {S_IXUSR, QFile::ExeOwner},
                {S_IRGRP, QFile::ReadGroup}, {S_IWGRP, QFile::WriteGroup}, {S_IXGRP, QFile::ExeGroup},
                {S_IROTH, QFile::ReadOther}, {S_IWOTH, QFile::WriteOther}, {S_IXOTH, QFile::ExeOther}};
    for (const auto& Bit : Bits)
        if (Status.st_mode & Bit.Bit)
            FPermissions |= Bit.Permission;
    // The User flags tell what this process may do, which the owner, group and other bits alone do
    // not settle.
    if (::access(Bytes.constData(), R_OK) == 0)
        FPermissions |= QFile::ReadUser;
    if (FWritable)
        FPermissions |= QFile::WriteUser;
    // Cut to milliseconds: 10 s and 250000000 ns give 10250.
    FModified = QDateTime::fromMSecsSinceEpoch(qint64(Status.st_mtim.tv_sec) * 1000 + Status.st_mtim.tv_nsec / 1000000);
}

bool TFileFacts::exists() const { return FOwnBytes ? FExists : QFileInfo::exists(); }
bool TFileFacts::isFile() const { return FOwnBytes ? FIsFile : QFileInfo::isFile(); }
bool TFileFacts::isWritable() const { return FOwnBytes ? FWritable : QFileInfo::isWritable(); }
qint64 TFileFacts::size() const { return FOwnBytes ? FSize : QFileInfo::size(); }
QDateTime TFileFacts::lastModified() const { return FOwnBytes ? FModified : QFileInfo::lastModified(); }
QFile::Permissions TFileFacts::permissions() const { return FOwnBytes ? FPermissions : QFileInfo::permissions(); }
