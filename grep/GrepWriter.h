#pragma once
// Writing a file the grep run changed: read-only files are refused, the dated backup is made when
// asked, the text goes back in the file's encoding and line end, and one result row tells how it
// went. Worker threads of a run write files at the same time: every member may be called from any
// thread while the settings stay as they are.
//
// The file is replaced only once its new bytes are safely on the disk, keeps its permissions, and a
// symbolic link is written through to its target. With StageWrites, the files written wait in a batch
// (TWriteBatch) and are replaced together by CommitStaged, which tells which of them failed. The backup is a copy with the old file's time, on
// the disk before the file is replaced; when it cannot be made the file is not written.
#include "grep/GrepFileText.h"
#include "grep/GrepResultRow.h"
#include "editor/SafeFileWrite.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QString>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

class TGrepWriter {
public:
    bool Backup = false;                                  // "バックアップ作成(&B)"
    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // Copies a file to a new name; a test puts a failing copy here.
    std::function<bool(const QString& From, const QString& To)> CopyFile = [](const QString& From, const QString& To) {
        return QFile::copy(From, To);
    };
    const TWriteFaults* WriteFaults = nullptr; // a test makes the save fail
    // Files written wait for CommitStaged; their rows tell the outcome of the staging.
    bool StageWrites = false;

    // The backups made since the last Reset: a run never walks into them.
    QSet<QString> MadeBackups() const;
    bool IsMadeBackup(const QString& Path) const;
    void Reset();

    // Writes the file unless its text would not come back as it was (the row says why); else as
    // WriteChangedFile.
    TGrepResultRow WriteIfRoundTrips(TRoundTrip RoundTrip, std::string_view Text, const TGrepTextFormat& Format,
                                     const QString& Path, const QString& Message);
    // Text: Shift-JIS with CR LF line breaks, as it goes back in Format. The row for the grid.
    TGrepResultRow WriteChangedFile(std::string_view Text, const TGrepTextFormat& Format, const QString& Path,
                                    const QString& Message);
    // Copies the file to its backup name when backups are on; false when that copy failed.
    bool BackupBeforeWrite(const QString& Path);
    // The path without its name's extension, "_", the date as yyyymmdd, then "_1", "_2"... while
    // taken (on the disk or kept for a backup being made), and ".bak".
    QString MakeBackupName(const QString& Path) const;
    bool SaveProcessedFile(std::string_view Text, const TGrepTextFormat& Format, const QString& Path);
    // Files written and not yet replaced.
    std::size_t Staged() const { return FBatch.Staged(); }
    // Replaces every staged file: the paths replaced, and those that kept their old contents.
    TWriteBatch::TOutcome CommitStaged() { return FBatch.Commit(); }

private:
    // MakeBackupName, the name kept for this file's backup before the copy is made.
    QString ReserveBackupName(const QString& Path);
    void ForgetBackup(const QString& Name);
    // Gives the backup Name the time of Path and flushes it to the disk; false when the flush failed.
    static bool SettleBackup(const QString& Path, const QString& Name);

    // Recursive: the reservation holds it across MakeBackupName, which takes it too.
    mutable std::recursive_mutex FLock;
    QSet<QString> FMadeBackups;
    TWriteBatch FBatch;
};
