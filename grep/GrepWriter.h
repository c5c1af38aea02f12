#pragma once
// Writing a file the grep run changed: read-only files are refused, the dated backup is made when
// asked, the text goes back in the document's encoding and line end, and one result row tells how it
// went.
//
// The file is replaced only once its new bytes are safely on the disk, keeps its permissions, and a
// symbolic link is written through to its target. The backup is a copy with the old file's time; when
// it cannot be made the file is not written.
#include "GrepResultRow.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>

class TMorvaEditorSpGrep;

class TGrepWriter {
public:
    bool Backup = false;                                  // "バックアップ作成(&B)"
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<void(const TGrepResultRow&)> AddResultRow;
    // Copies a file to a new name; a test puts a failing copy here.
    std::function<bool(const QString& From, const QString& To)> CopyFile = [](const QString& From, const QString& To) {
        return QFile::copy(From, To);
    };

    // The backups made since the last Reset: a run never walks into them.
    const QSet<QString>& MadeBackups() const { return FMadeBackups; }
    void Reset() { FMadeBackups.clear(); }

    void WriteChangedFile(TMorvaEditorSpGrep& Editor, const QString& Path, const QString& Message);
    // Copies the file to its backup name when backups are on; false when that copy failed.
    bool BackupBeforeWrite(const QString& Path);
    // The path without its name's extension, "_", the date as yyyymmdd, then "_1", "_2"... while
    // taken, and ".bak".
    QString MakeBackupName(const QString& Path) const;
    bool SaveProcessedFile(TMorvaEditorSpGrep& Editor, const QString& Path, std::uint8_t Encoding);

private:
    void AddRow(const QString& Path, const QString& Text, bool Failure);
    QSet<QString> FMadeBackups;
};
