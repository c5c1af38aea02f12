#pragma once
// Whole copies of a file's old bytes, kept while something rewrites the file in place, so that a
// crash in the middle leaves the old contents whole somewhere. A copy lies beside its file, or in
// the recovery folder when that folder takes no new file. Each copy has an entry in the index, a
// small file in the recovery folder: the file's path and the copy's as bytes, the time and the pid
// of the process that made it, which file the copy is, and the state the rewrite has left the file
// in so far (kept up to date while it writes). A copy whose process is gone was left by a crash, or
// by the end of the desktop session, and is offered back at the next start; its bytes go back only
// into the file as that rewrite left it.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Which file a name stands for, and what it held when seen: told apart by more than its time, so
// that a file written or replaced since is never taken for the one a rewrite left.
struct TFileState {
    unsigned long long Device = 0, Inode = 0;
    long long Size = 0, Modified = 0, Changed = 0; // nanoseconds since the epoch
    bool operator==(const TFileState&) const = default;
};
// The state of an open file, or of a name (not followed when it is a link); nothing when it cannot
// be seen.
std::optional<TFileState> StateOfFile(int Fd);
std::optional<TFileState> StateOfName(const std::string& Path);

struct TRecoveryEntry {
    std::string Original; // the file's path, as bytes
    std::string Copy;     // the copy's path, as bytes
    QDateTime Time;
    pid_t Pid = 0;
    std::string Index; // the entry's own file
    bool Missing = false; // the copy was not found (not stored: found out at each start)
    // The copy holds a document's unsaved text, kept when the session ended, rather than the file's
    // old bytes.
    bool Unsaved = false;
    // The copy holds the bytes a killed save left in the file, made when the copy of the entry whose
    // index is named here (its file name) was being put back: the file's old bytes are in that one.
    std::string DamagedOf;
    // The copy's own file, as made (entries of older versions tell neither this nor the state).
    std::optional<TFileState> CopyState;
    // The file as the rewrite has left it: its bytes go back only into that file in that state.
    std::optional<TFileState> State;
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
    ~TRecoveryCopy(); // a copy not dropped stays, with its entry, to be offered

    // Copies every byte of the open file Fd, named Path, and puts the copy and its entry on the disk;
    // false with errno when that could not be done whole (nothing is left then).
    bool Make(const std::string& Path, int Fd);
    // Records in the entry the state Fd (the file) is in now, after a write into it.
    void Note(int Fd);
    // Writes the old bytes back into Fd, cut to their length and flushed; false with errno.
    bool RestoreInto(int Fd) const;
    // Removes the copy and its entry: the file holds what it should.
    void Drop();
    const std::string& Path() const { return FEntry.Copy; }

private:
    TRecoveryEntry FEntry;
    int FIndex = -1;       // the entry's file, open while the rewrite goes on
    off_t FStateAt = 0;    // where its state line starts
};

// While one lives, a copy this thread makes of a file's bytes (TRecoveryCopy::Make) is a copy of the
// bytes a killed save left, which putting back Entry's copy is about to go over.
class TPutBackScope {
public:
    explicit TPutBackScope(const TRecoveryEntry& Entry);
    TPutBackScope(const TPutBackScope&) = delete;
    TPutBackScope& operator=(const TPutBackScope&) = delete;
    ~TPutBackScope();

private:
    const TRecoveryEntry* FOuter;
};

// Keeps a document's unsaved text for the next start: Write puts the text into the new file it is
// given, in the recovery folder, and the copy, readable by this user alone, gets an entry naming
// Original (the document's file, or its name when it has none). False when no whole copy could be
// kept (nothing is left then).
bool KeepUnsavedText(const std::string& Original, const std::function<bool(const std::string& Copy)>& Write);

// The copies left by processes that are gone, oldest first: every copy of this user's own that such
// a process made, also when its file is gone from where it was, or is not this user's. A copy that is
// no longer where its entry says (its folder was renamed or moved) is looked for under its own name
// in the folders beside its old one and in Folders; found, the entry follows it, and the file it
// lay beside is taken to have moved with it. Entries whose copy is not found stay, with Missing set.
// Entries of such processes that cannot be read or name anything else are removed on the way.
std::vector<TRecoveryEntry> LeftRecoveryCopies(const QStringList& Folders = {});

// What may be done with the file of a copy of old bytes.
enum class TFileNow {
    AsLeft,    // it is as the interrupted save left it (or a put-back of the copy after it): the copy may go back
    Changed,   // written or replaced since, or no state was recorded: the copy may only go beside it
    Gone,      // not there, or no plain file
    ReadOnly,  // this user may not write it
};
// PutBacks: the copies of damaged bytes that interrupted put-backs of Entry's copy left.
TFileNow FileNowOf(const TRecoveryEntry& Entry, const std::vector<TRecoveryEntry>& PutBacks = {});
// The file name of an entry's index, as DamagedOf names it.
std::string IndexName(const TRecoveryEntry& Entry);
// Removes a copy and its entry.
void DropRecoveryCopy(const TRecoveryEntry& Entry);
// Removes an entry whose copy is not to be found; the copy, wherever it went, stays.
void ForgetRecoveryEntry(const TRecoveryEntry& Entry);
// Removes, in the recovery folder, the temporary files of ours that processes now gone left there and
// no entry names: copies made before anything was written into their files. Temporary files elsewhere
// may hold the only whole text of a file, old or new, and stay.
void RemoveLeftTemporaryFiles();
