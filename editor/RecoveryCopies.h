#pragma once
// Whole copies of a file's old bytes, kept while something rewrites the file in place, so that a
// crash in the middle leaves the old contents whole somewhere. A copy lies beside its file, or in
// the recovery folder when that folder takes no new file. Each copy has an entry in the index, a
// small file in the recovery folder: the file's path and the copy's as bytes, the time and the pid
// of the process that made it. A copy whose process is gone was left by a crash, or by the end of
// the desktop session, and is offered back at the next start.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

struct TRecoveryEntry {
    std::string Original; // the file's path, as bytes
    std::string Copy;     // the copy's path, as bytes
    QDateTime Time;
    pid_t Pid = 0;
    std::string Index; // the entry's own file
    // The copy holds a document's unsaved text, kept when the session ended, rather than the file's
    // old bytes.
    bool Unsaved = false;
};

// The entry as it is stored, and read back: nothing when the text is not a whole entry.
std::string FormatRecoveryEntry(const TRecoveryEntry& Entry);
std::optional<TRecoveryEntry> ParseRecoveryEntry(std::string_view Text);

// The folder of the index and of the copies that cannot lie beside their files, made (for this
// user alone) when missing. Empty when it cannot be made.
QString RecoveryFolder();

// One copy, from its making to its end.
class TRecoveryCopy {
public:
    TRecoveryCopy() = default;
    TRecoveryCopy(const TRecoveryCopy&) = delete;
    TRecoveryCopy& operator=(const TRecoveryCopy&) = delete;
    ~TRecoveryCopy() = default; // a copy not dropped stays, with its entry, to be offered

    // Copies every byte of the open file Fd, named Path, and puts the copy and its entry on the disk;
    // false with errno when that could not be done whole (nothing is left then).
    bool Make(const std::string& Path, int Fd);
    // Writes the old bytes back into Fd, cut to their length and flushed; false with errno.
    bool RestoreInto(int Fd) const;
    // Removes the copy and its entry: the file holds what it should.
    void Drop();
    const std::string& Path() const { return FEntry.Copy; }

private:
    TRecoveryEntry FEntry;
};

// Keeps a document's unsaved text for the next start: Write puts the text into the new file it is
// given, in the recovery folder, and the copy gets an entry naming Original (the document's file, or
// its name when it has none). False when no whole copy could be kept (nothing is left then).
bool KeepUnsavedText(const std::string& Original, const std::function<bool(const std::string& Copy)>& Write);

// The copies left by processes that are gone, oldest first: every copy of this user's own that such
// a process made, also when its file is gone from where it was, or is not this user's. Entries whose
// copy is gone, and entries of such processes that cannot be read or name anything else, are removed
// on the way.
std::vector<TRecoveryEntry> LeftRecoveryCopies();
// The copy's file is there, a plain file this user may write: the old bytes may go back into it.
bool MayPutBack(const TRecoveryEntry& Entry);
// Removes a copy and its entry.
void DropRecoveryCopy(const TRecoveryEntry& Entry);
// Removes, in each of Folders, the temporary files of ours that processes now gone left and no
// entry names. Only this user's files, and only those folders.
void RemoveLeftTemporaryFiles(const QStringList& Folders);
