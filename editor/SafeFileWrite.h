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
#include <functional>
#include <mutex>
#include <set>
#include <string>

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

// Folders whose new entries are flushed to the disk once, after a run of writes into them, instead of
// after every file. A crash before that flush loses no file: each new file's bytes are flushed before
// it takes the old one's name, and the rename is one step of the file system's journal, so the name
// then holds either the old file or the whole new one; the flush only makes the new names final.
// Writers on several threads may share one.
class TFolderFlushes {
public:
    TFolderFlushes() = default;
    TFolderFlushes(const TFolderFlushes&) = delete;
    TFolderFlushes& operator=(const TFolderFlushes&) = delete;
    ~TFolderFlushes() { Flush(); }

    void Add(std::string folder);
    // Flushes every folder added since the last call.
    void Flush();

private:
    std::mutex lock_;
    std::set<std::string> folders_;
};

// True when the file now holds `bytes`; otherwise false with `error` (errno) and the old contents.
// Holds our exclusive write lock (FileLock.h) for the time of the write. With `laterFlushes` the
// file's folder is flushed by that, not at once.
bool WriteFileSafely(const QString& fileName, QByteArrayView bytes, int& error, const TWriteFaults* faults = nullptr,
                     TFolderFlushes* laterFlushes = nullptr);

// Takes the next block of a file's bytes; false when it could not be written.
using TBlockWrite = std::function<bool(QByteArrayView block)>;
// Hands a file's bytes, in order, to `write`; false once a block was refused.
using TByteSource = std::function<bool(const TBlockWrite& write)>;
// The same for bytes made while they are written, so the whole file need not be held at once.
bool WriteFileSafely(const QString& fileName, const TByteSource& source, int& error,
                     const TWriteFaults* faults = nullptr, TFolderFlushes* laterFlushes = nullptr);
