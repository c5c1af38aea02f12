#include "GrepWriter.h"

#include "MorvaEditorSpGrep.h"
#include "UnicodeFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool NameTaken(const QString& Name) {
    const QFileInfo info(Name);
    return info.exists() || info.isSymLink();
}
} // namespace

void TGrepWriter::AddRow(const QString& Path, const QString& Text, bool Failure) {
    if (AddResultRow)
        AddResultRow(TGrepResultRow::Message(Path, Text, Failure));
}

void TGrepWriter::WriteChangedFile(TMorvaEditorSpGrep& Editor, const QString& Path, const QString& Message) {
    if (HasReadOnlyAttrW(Path)) {
        AddRow(Path, QStringLiteral("書込禁止に設定されています。"), true);
        return;
    }
    if (!BackupBeforeWrite(Path)) {
        AddRow(Path, QStringLiteral("バックアップを作成できないため保存しませんでした。"), true);
        return;
    }
    if (SaveProcessedFile(Editor, Path, Editor.FEncoding))
        AddRow(Path, Message, false);
    else
        AddRow(Path, QStringLiteral("保存に失敗しました。"), true);
}

bool TGrepWriter::BackupBeforeWrite(const QString& Path) {
    if (!Backup)
        return true;
    const QString name = MakeBackupName(Path);
    if (!CopyFile || !CopyFile(Path, name)) {
        QFile::remove(name);
        return false;
    }
    FMadeBackups.insert(name);
    // The backup stands for the old file: its time too.
    QFile backup(name);
    if (backup.open(QIODevice::ReadWrite))
        backup.setFileTime(QFileInfo(Path).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

QString TGrepWriter::MakeBackupName(const QString& Path) const {
    const QString fileName = ExtractFileNameW(Path);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? Path : Path.left(Path.size() - fileName.size() + dot);
    const QString date = Today().toString(QStringLiteral("yyyyMMdd"));
    QString name = base + u'_' + date + QStringLiteral(".bak");
    for (int n = 1; NameTaken(name); ++n)
        name = base + u'_' + date + u'_' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

bool TGrepWriter::SaveProcessedFile(TMorvaEditorSpGrep& Editor, const QString& Path, std::uint8_t Encoding) {
    try {
        return Editor.SaveToFileInEncoding(Path, Encoding, Editor.FLineEnd, false);
    } catch (const std::exception&) {
        return false;
    }
}
