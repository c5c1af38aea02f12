#pragma once
// Replacing a file's contents so that a failure at any step leaves the old contents in place: the
// bytes go to a new file in the same folder, are flushed to the disk and take the old file's
// permissions, and only then does the new file take the old one's name. A symbolic link is followed
// and its target replaced, and the new file takes the old one's owner and group too. A file that
// has other names (hard links) or whose owner or group a new file could not take is rewritten in
// place instead, so that its names and owner stay; so is a file whose folder takes no new file. A
// rewrite in place starts only once a whole copy of the old bytes is on the disk (RecoveryCopies.h):
// a crash in the middle leaves that copy to be offered back. A failed rewrite in place puts the old
// bytes and the old file time back.
#include <QByteArrayView>
#include <QString>
#include "editor/FileLock.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The steps of a rewrite in place: the copy of the old bytes is on the disk, a block of the new ones
// was written, all of them are written and flushed.
enum class TWriteStep { CopyKept, BlockWritten, Written };

// Points at which a test makes the write fail (errno ENOSPC after the given byte count, EACCES at the
// others), and a call at each step of a rewrite in place, where a test may stop the writer.
struct TWriteFaults {
    bool FailOpen = false;
    qint64 FailAfterBytes = -1;
    bool FailRename = false;
    bool FailTempCreate = false; // the folder refuses a new file: the in-place path runs
    std::function<void(TWriteStep)> AtStep;
};

// A file written to its temporary file and waiting for its batch.
struct TStagedFile {
    QString Name;     // as given to WriteFileSafely
    std::string Path; // the file replaced (a link's target)
    std::string Temp;
    int Fd = -1;      // the temporary file, open
    bool FailRename = false;
    std::unique_ptr<TWriteLock> Lock;
};

// Files replaced together: each new file's bytes go to a temporary file beside it (owner, group and
// permissions already set), and only Commit puts them on the disk, all at once, and then gives each
// the old file's name, and then flushes each folder once. A crash before a file's rename leaves its
// old contents under its name; the rename comes only after its new bytes are on the disk, so the name
// never holds a part of them. Writers on several threads may stage into one batch.
class TWriteBatch {
public:
    TWriteBatch() = default;
    TWriteBatch(const TWriteBatch&) = delete;
    TWriteBatch& operator=(const TWriteBatch&) = delete;
    // Files still staged keep their old contents: their temporary files go.
    ~TWriteBatch() { Discard(); }

    // Takes a file written by WriteFileSafely.
    void Stage(TStagedFile&& file);
    std::size_t Staged() const;
    // The names (as given to WriteFileSafely) of the files a commit replaced, and of those it left as
    // they were, their temporary files removed.
    struct TOutcome {
        std::vector<QString> Replaced;
        std::vector<QString> Failed;
    };
    // Replaces every staged file.
    TOutcome Commit();
    // Removes the temporary file of every staged file, which keeps its old contents.
    void Discard();

private:
    mutable std::mutex lock_;
    std::vector<TStagedFile> files_;
};

// True when the file now holds `bytes`; otherwise false with `error` (errno) and the old contents.
// Holds our exclusive write lock (FileLock.h) for the time of the write. With `batch`, true may also
// mean that the new file is staged there, the lock held until the batch commits or discards it (a
// file rewritten in place is written at once).
bool WriteFileSafely(const QString& fileName, QByteArrayView bytes, int& error, const TWriteFaults* faults = nullptr,
                     TWriteBatch* batch = nullptr);

// Takes the next block of a file's bytes; false when it could not be written.
using TBlockWrite = std::function<bool(QByteArrayView block)>;
// Hands a file's bytes, in order, to `write`; false once a block was refused.
using TByteSource = std::function<bool(const TBlockWrite& write)>;
// The same for bytes made while they are written, so the whole file need not be held at once.
bool WriteFileSafely(const QString& fileName, const TByteSource& source, int& error,
                     const TWriteFaults* faults = nullptr, TWriteBatch* batch = nullptr);
