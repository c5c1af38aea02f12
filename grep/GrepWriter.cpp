#include "grep/GrepWriter.h"

#include "platform/FileNameCodec.h"
#include "grep/GrepTextBytes.h"
#include "base/system/UnicodeFiles.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool NameTaken(const QString& Name) {
    struct stat status {};
    return ::lstat(EncodeFileName(Name).constData(), &status) == 0;
}

bool ReadWholeFile(const QString& Path, QByteArray& Bytes) {
    QFile file;
    const int fd = ::open(EncodeFileName(Path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    Bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}
} // namespace

QSet<QString> TGrepWriter::MadeBackups() const {
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    return FMadeBackups;
}

bool TGrepWriter::IsMadeBackup(const QString& Path) const {
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    return FMadeBackups.contains(Path);
}

void TGrepWriter::Reset() {
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    FMadeBackups.clear();
}

TGrepResultRow TGrepWriter::WriteIfRoundTrips(TRoundTrip RoundTrip, std::string_view Text,
                                              const TGrepTextFormat& Format, const QString& Path,
                                              const QString& Message) {
    // A file whose characters did not all come over, or that is no text, is left as it is.
    switch (RoundTrip) {
    case TRoundTrip::Undetermined:
        return TGrepResultRow::Message(Path, QStringLiteral("文字コードの判別に失敗しました。"), true);
    case TRoundTrip::Unmappable:
        return TGrepResultRow::Message(Path, QStringLiteral("Shift-JISで表せない文字があるため保存しませんでした。"), true);
    case TRoundTrip::NullBytes:
        return TGrepResultRow::Message(Path, QStringLiteral("バイナリファイルのため保存しませんでした。"), true);
    case TRoundTrip::InvalidBytes:
        return TGrepResultRow::Message(Path, QStringLiteral("文字コードとして正しくないバイトがあるため保存しませんでした。"), true);
    case TRoundTrip::MixedEncodings:
        return TGrepResultRow::Message(Path, QStringLiteral("複数の文字コードが混在しているため保存しませんでした。"), true);
    case TRoundTrip::NotGivenBack:
        return TGrepResultRow::Message(Path, QStringLiteral("元のバイト列を再現できないため保存しませんでした。"), true);
    case TRoundTrip::Safe:
        break;
    }
    return WriteChangedFile(Text, Format, Path, Message);
}

TGrepResultRow TGrepWriter::WriteChangedFile(std::string_view Text, const TGrepTextFormat& Format, const QString& Path,
                                             const QString& Message) {
    if (HasReadOnlyAttrW(Path))
        return TGrepResultRow::Message(Path, QStringLiteral("書込禁止に設定されています。"), true);
    if (!BackupBeforeWrite(Path))
        return TGrepResultRow::Message(Path, QStringLiteral("バックアップを作成できないため保存しませんでした。"), true);
    // A failed save may have left the file cut short (a file with other names is rewritten where it
    // is): its bytes as they were tell the row whether it still holds them.
    QByteArray before;
    const bool read = ReadWholeFile(Path, before);
    if (SaveProcessedFile(Text, Format, Path))
        return TGrepResultRow::Message(Path, Message, false);
    QByteArray after;
    if (read && ReadWholeFile(Path, after) && after == before)
        return TGrepResultRow::Message(Path, QStringLiteral("保存に失敗しました。"), true);
    return TGrepResultRow::Message(Path, QStringLiteral("保存に失敗しました。ファイルが元の内容から変わっています。"), true);
}

bool TGrepWriter::BackupBeforeWrite(const QString& Path) {
    if (!Backup)
        return true;
    const QString name = ReserveBackupName(Path);
    if (!CopyFile || !CopyFile(Path, name) || !SettleBackup(Path, name)) {
        QFile::remove(name);
        ForgetBackup(name);
        return false;
    }
    return true;
}

bool TGrepWriter::SettleBackup(const QString& Path, const QString& Name) {
    // The backup stands for the old file: its time too. Its bytes reach the disk before the file is
    // replaced, or a crash could leave the new file beside an empty backup.
    QFile backup(Name);
    if (!backup.open(QIODevice::ReadWrite))
        return true;
    backup.setFileTime(QFileInfo(Path).lastModified(), QFileDevice::FileModificationTime);
    return ::fsync(backup.handle()) == 0;
}

QString TGrepWriter::MakeBackupName(const QString& Path) const {
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    const QString fileName = ExtractFileNameW(Path);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? Path : Path.left(Path.size() - fileName.size() + dot);
    const QString date = Today().toString(QStringLiteral("yyyyMMdd"));
    // A name kept for a backup still being made counts as taken.
    const auto taken = [this](const QString& Name) { return NameTaken(Name) || FMadeBackups.contains(Name); };
    QString name = base + u'_' + date + QStringLiteral(".bak");
    for (int n = 1; taken(name); ++n)
        name = base + u'_' + date + u'_' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

QString TGrepWriter::ReserveBackupName(const QString& Path) {
    // Two files of one folder may share a backup name ("a.txt" and "a.csv"): the name is chosen and
    // kept under one hold of the lock, before either copy exists.
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    const QString name = MakeBackupName(Path);
    FMadeBackups.insert(name);
    return name;
}

void TGrepWriter::ForgetBackup(const QString& Name) {
    const std::lock_guard<std::recursive_mutex> lock(FLock);
    FMadeBackups.remove(Name);
}

bool TGrepWriter::SaveProcessedFile(std::string_view Text, const TGrepTextFormat& Format, const QString& Path) {
    try {
        std::string bytes;
        // A character the file's encoding cannot hold would be written as something else.
        if (!EncodeGrepText(Text, Format, bytes))
            return false;
        int error = 0;
        return WriteFileSafely(Path, QByteArrayView(bytes.data(), qsizetype(bytes.size())), error, WriteFaults,
                               StageWrites ? &FBatch : nullptr);
    } catch (const std::exception&) {
        return false;
    }
}
