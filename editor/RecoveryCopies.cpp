#include "editor/RecoveryCopies.h"
#include "base/system/PathHelpers.h"

#include "platform/FileNameCodec.h"
#include "base/system/TempFiles.h"
#include "base/system/UnicodeFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kHeader = "quillet recovery 1\n";
constexpr std::string_view kEntryEnding = ".entry";
constexpr std::string_view kUnsavedKind = "unsaved";
constexpr std::string_view kDamagedKind = "damaged";
// A state is stored as five numbers of this width, so that a rewrite can note a new one over the old
// in place.
constexpr int kStateDigits = 20;

// The entry whose copy this thread is putting back, while it does.
thread_local const TRecoveryEntry* PutBackOf = nullptr;
// Unsaved text is kept in the recovery folder as "unsaved-<pid>-<number>".
constexpr std::string_view kUnsavedStem = "unsaved-";
constexpr std::size_t kMaxEntryBytes = 64 * 1024;

std::string Hex(std::string_view Bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string Text;
    Text.reserve(Bytes.size() * 2);
    for (const unsigned char Byte : Bytes) {
        Text += kDigits[Byte >> 4];
        Text += kDigits[Byte & 15];
    }
    return Text;
}

int HexDigit(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

std::optional<std::string> FromHex(std::string_view Text) {
    if (Text.empty() || Text.size() % 2 != 0)
        return std::nullopt;
    std::string Bytes;
    for (std::size_t At = 0; At < Text.size(); At += 2) {
        const int High = HexDigit(Text[At]), Low = HexDigit(Text[At + 1]);
        if (High < 0 || Low < 0)
            return std::nullopt;
        Bytes += char(High * 16 + Low);
    }
    return Bytes;
}

// The value of the line "Key value\n" at the start of Text, which then moves past it.
std::optional<std::string_view> TakeLine(std::string_view& Text, std::string_view Key) {
    const std::size_t End = Text.find('\n');
    if (End == std::string_view::npos || !Text.starts_with(Key) || Text.size() <= Key.size() || Text[Key.size()] != ' ')
        return std::nullopt;
    const std::string_view Value = Text.substr(Key.size() + 1, End - Key.size() - 1);
    Text.remove_prefix(End + 1);
    return Value;
}

// The value of the line "Key value\n" when Text starts with it (Text then moves past it); nothing,
// Text as it was, when another line comes first.
std::optional<std::string_view> TakeOptionalLine(std::string_view& Text, std::string_view Key) {
    if (!Text.starts_with(Key) || Text.size() <= Key.size() || Text[Key.size()] != ' ')
        return std::nullopt;
    return TakeLine(Text, Key);
}

template <typename T> std::optional<T> AnyNumber(std::string_view Text) {
    T Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        return std::nullopt;
    return Value;
}

std::optional<long long> Number(std::string_view Text) {
    const auto Value = AnyNumber<long long>(Text);
    return Value && *Value >= 0 ? Value : std::nullopt;
}

// Every number of a state at one width ("%020lld" keeps a sign within it).
std::string StateText(const TFileState& State) {
    char Text[5 * (kStateDigits + 1)];
    std::snprintf(Text, sizeof Text, "%0*llu %0*llu %0*lld %0*lld %0*lld", kStateDigits, State.Device, kStateDigits,
                  State.Inode, kStateDigits, State.Size, kStateDigits, State.Modified, kStateDigits, State.Changed);
    return Text;
}

std::string StateLine(const TFileState& State) { return "state " + StateText(State) + '\n'; }

std::optional<TFileState> ParseState(std::string_view Text) {
    std::string_view Parts[5];
    for (std::string_view& Part : Parts) {
        const std::size_t Space = Text.find(' ');
        Part = Text.substr(0, Space);
        Text = Space == std::string_view::npos ? std::string_view() : Text.substr(Space + 1);
        if (Part.empty())
            return std::nullopt;
    }
    const auto Device = AnyNumber<unsigned long long>(Parts[0]), Inode = AnyNumber<unsigned long long>(Parts[1]);
    const auto Size = Number(Parts[2]);
    const auto Modified = AnyNumber<long long>(Parts[3]), Changed = AnyNumber<long long>(Parts[4]);
    if (!Text.empty() || !Device || !Inode || !Size || !Modified || !Changed)
        return std::nullopt;
    return TFileState{*Device, *Inode, *Size, *Modified, *Changed};
}

std::optional<TFileState> StateOf(const struct stat& Status) {
    const auto Nanoseconds = [](const struct timespec& Time) { return (long long)Time.tv_sec * 1000000000LL + Time.tv_nsec; };
    return TFileState{(unsigned long long)Status.st_dev, (unsigned long long)Status.st_ino, (long long)Status.st_size,
                      Nanoseconds(Status.st_mtim), Nanoseconds(Status.st_ctim)};
}

// Now is the file a rewrite noted as Noted: that state itself, or the state one more write of the
// rewrite left. A kill that comes while a block is being written ends the process as the write
// returns, before the new state is noted; that write changed the same file moments after the note
// (the change time is set as a write starts, and no one can set it back). A write by anyone else
// comes after a restart, long after.
bool LeftByWriteAfter(const TFileState& Noted, const TFileState& Now) {
    constexpr long long kMoments = 10'000'000'000LL; // nanoseconds
    return Now == Noted || (Now.Device == Noted.Device && Now.Inode == Noted.Inode && Now.Changed >= Noted.Changed &&
                            Now.Changed - Noted.Changed <= kMoments);
}

std::string BaseNameOf(const std::string& Path) { return Path.substr(FolderPartOf(Path).size()); }

// A new file under Name (a mkostemp pattern), holding the whole of Fd, on the disk; false with errno
// and nothing left.
bool CopyInto(const std::string& Folder, int Fd, std::string& Name) {
    const int Copy = MakeOwnTempFile(Folder, Name);
    if (Copy < 0)
        return false;
    off_t Copied = 0;
    const bool Whole = CopyWholeFile(Fd, Copy, Copied) && ::fsync(Copy) == 0;
    const int Error = errno;
    if (::close(Copy) == 0 && Whole) {
        SyncFolder(FolderPartOf(Name));
        return true;
    }
    ::unlink(Name.c_str());
    errno = Error ? Error : EIO;
    return false;
}

std::string RecoveryFolderBytes() {
    const QString Folder = RecoveryFolder();
    return Folder.isEmpty() ? std::string() : EncodeFileName(Folder).toStdString() + '/';
}

// The copy is still the plain file of this user's own that was made: nothing planted in its place.
bool IsOwnCopy(const std::string& Path) {
    struct stat Status {};
    return ::lstat(Path.c_str(), &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_nlink == 1 &&
           Status.st_uid == ::geteuid();
}

// The name the process of Entry gives its copy: a temporary file of its own for old bytes (its pid,
// then mkostemp's six letters and digits), "unsaved-<pid>-<number>" for unsaved text.
bool IsCopyName(std::string_view Name, const TRecoveryEntry& Entry) {
    const std::string Stem =
        std::string(Entry.Unsaved ? kUnsavedStem : kTempFilePrefix) + std::to_string(Entry.Pid) + '-';
    if (!Name.starts_with(Stem))
        return false;
    Name.remove_prefix(Stem.size());
    const auto Digit = [](char C) { return C >= '0' && C <= '9'; };
    const auto Letter = [&](char C) { return Digit(C) || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
    if (Entry.Unsaved)
        return !Name.empty() && std::all_of(Name.begin(), Name.end(), Digit);
    return Name.size() == 6 && std::all_of(Name.begin(), Name.end(), Letter);
}

// The entry names a copy its process made, and a file the copy may go back into, or that is gone
// from where it was: unsaved text lies in the recovery folder, old bytes there or beside their file,
// and that file, when it is there, is a plain file (whoever owns it: a file of another user's that
// this user may write is rewritten in place too). Any other entry would let a put-back or a discard
// write or remove a file it merely names.
bool NamesOwnCopy(const TRecoveryEntry& Entry, const std::string& Recovery) {
    const std::string Folder = FolderPartOf(Entry.Copy);
    if (!IsCopyName(std::string_view(Entry.Copy).substr(Folder.size()), Entry))
        return false;
    if (Entry.Unsaved)
        return Folder == Recovery;
    if (Folder != Recovery && Folder != FolderPartOf(Entry.Original))
        return false;
    struct stat Status {};
    if (::lstat(Entry.Original.c_str(), &Status) == 0)
        return S_ISREG(Status.st_mode);
    return errno == ENOENT || errno == ENOTDIR;
}

// Puts the entry of Entry's copy into the recovery folder's index, on the disk; false with errno and
// no entry left. With KeepOpen, the index stays open there for later notes of the file's state.
bool WriteEntry(const std::string& Recovery, TRecoveryEntry& Entry, int* KeepOpen = nullptr) {
    Entry.Index = Recovery + std::to_string(Entry.Pid) + "-XXXXXX" + std::string(kEntryEnding);
    const int Index = ::mkostemps(Entry.Index.data(), int(kEntryEnding.size()), O_CLOEXEC);
    const std::string Text = FormatRecoveryEntry(Entry);
    const bool Written = Index >= 0 && WriteWhole(Index, Text.data(), Text.size()) && ::fsync(Index) == 0;
    const int Error = errno;
    if (Written && KeepOpen) {
        SyncFolder(FolderPartOf(Entry.Index));
        *KeepOpen = Index;
        return true;
    }
    if (Index >= 0 && ::close(Index) == 0 && Written) {
        SyncFolder(FolderPartOf(Entry.Index));
        return true;
    }
    if (Index >= 0)
        ::unlink(Entry.Index.c_str());
    errno = Error ? Error : EIO;
    return false;
}

// A plain file of this user's own, named Name, in Folder (ending in "/"), of the size a copy had
// when it was made: the copy, wherever its folder went.
bool IsMovedCopy(const std::string& Folder, const std::string& Name, const TRecoveryEntry& Entry) {
    const std::string Path = Folder + Name;
    struct stat Status {};
    return IsOwnCopy(Path) && (!Entry.CopyState || (::lstat(Path.c_str(), &Status) == 0 && Status.st_size == Entry.CopyState->Size));
}

// Where the copy of Entry went when a folder on its path was renamed or moved: the copy's own name (its
// pid and six random letters) in the same place under each sibling of the renamed folder, that is
// below each folder of the nearest folder on its old path that is still there; else in one of
// Folders. Empty when it is in none of them.
std::string FindMovedCopy(const TRecoveryEntry& Entry, const QStringList& Folders) {
    const std::string Name = BaseNameOf(Entry.Copy);
    std::string Above = FolderPartOf(Entry.Copy), Below;
    while (Above.size() > 1) {
        Above.pop_back();
        const std::string Renamed = BaseNameOf(Above) + '/';
        Above = FolderPartOf(Above);
        if (!Above.empty() && DirectoryExistsW(DecodeFileName(Above.c_str()))) {
            if (DIR* Listing = ::opendir(Above.c_str())) {
                std::string Found;
                while (const dirent* Item = ::readdir(Listing)) {
                    const std::string_view Sibling = Item->d_name;
                    if (Sibling == "." || Sibling == ".." || std::string(Sibling) + '/' == Renamed)
                        continue;
                    const std::string Folder = Above + std::string(Sibling) + '/' + Below;
                    if (IsMovedCopy(Folder, Name, Entry)) {
                        Found = Folder + Name;
                        break;
                    }
                }
                ::closedir(Listing);
                if (!Found.empty())
                    return Found;
            }
            break;
        }
        Below.insert(0, Renamed);
    }
    for (const QString& Folder : Folders) {
        const std::string Bytes = EncodeFileName(Folder).toStdString() + '/';
        if (IsMovedCopy(Bytes, Name, Entry))
            return Bytes + Name;
    }
    return {};
}

std::optional<std::string> ReadSmallFile(const std::string& Path) {
    QFile File(DecodeFileName(Path.c_str()));
    if (!File.open(QIODevice::ReadOnly) || File.size() > qint64(kMaxEntryBytes))
        return std::nullopt;
    const QByteArray Bytes = File.readAll();
    return Bytes.toStdString();
}

} // namespace

std::optional<TFileState> StateOfFile(int Fd) {
    struct stat Status {};
    return ::fstat(Fd, &Status) == 0 ? StateOf(Status) : std::nullopt;
}

std::optional<TFileState> StateOfName(const std::string& Path) {
    struct stat Status {};
    return ::lstat(Path.c_str(), &Status) == 0 ? StateOf(Status) : std::nullopt;
}

std::string FormatRecoveryEntry(const TRecoveryEntry& Entry) {
    std::string Text(kHeader);
    Text += "pid " + std::to_string(Entry.Pid) + '\n';
    Text += "time " + std::to_string(Entry.Time.toMSecsSinceEpoch()) + '\n';
    Text += "original " + Hex(Entry.Original) + '\n';
    Text += "copy " + Hex(Entry.Copy) + '\n';
    if (Entry.Unsaved)
        Text += "kind " + std::string(kUnsavedKind) + '\n';
    else if (!Entry.DamagedOf.empty())
        Text += "kind " + std::string(kDamagedKind) + "\nof " + Hex(Entry.DamagedOf) + '\n';
    if (Entry.CopyState)
        Text += "copystate " + StateText(*Entry.CopyState) + '\n';
    // Last, at one width: a rewrite notes each new state over it.
    if (Entry.State)
        Text += StateLine(*Entry.State);
    return Text;
}

std::optional<TRecoveryEntry> ParseRecoveryEntry(std::string_view Text) {
    if (!Text.starts_with(kHeader))
        return std::nullopt;
    Text.remove_prefix(kHeader.size());
    const auto Pid = TakeLine(Text, "pid");
    const auto Time = TakeLine(Text, "time");
    const auto Original = TakeLine(Text, "original");
    const auto Copy = TakeLine(Text, "copy");
    if (!Pid || !Time || !Original || !Copy)
        return std::nullopt;
    // What entries of older versions lack: the kind, the state of the copy and of the file.
    const auto Kind = TakeOptionalLine(Text, "kind");
    const auto Of = Kind && *Kind == kDamagedKind ? TakeLine(Text, "of") : std::nullopt;
    const auto CopyStateText = TakeOptionalLine(Text, "copystate");
    const auto StateLine = TakeOptionalLine(Text, "state");
    if (!Text.empty() || (Kind && *Kind != kUnsavedKind && !Of))
        return std::nullopt;
    const bool Unsaved = Kind && *Kind == kUnsavedKind;
    std::optional<std::string> DamagedOf;
    if (Of) {
        // The file name of another entry in the index, nothing more.
        DamagedOf = FromHex(*Of);
        if (!DamagedOf || DamagedOf->find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
            !DamagedOf->ends_with(kEntryEnding))
            return std::nullopt;
    }
    const auto CopyState = CopyStateText ? ParseState(*CopyStateText) : std::nullopt;
    const auto State = StateLine ? ParseState(*StateLine) : std::nullopt;
    if ((CopyStateText && !CopyState) || (StateLine && !State))
        return std::nullopt;
    const auto PidNumber = Number(*Pid), Msecs = Number(*Time);
    auto OriginalBytes = FromHex(*Original), CopyBytes = FromHex(*Copy);
    if (!PidNumber || *PidNumber == 0 || *PidNumber > 0x3fffffff || !Msecs || !OriginalBytes || !CopyBytes)
        return std::nullopt;
    // The system reads a name up to its first NUL: a name holding one would stand for another file.
    if (OriginalBytes->find('\0') != std::string::npos || CopyBytes->find('\0') != std::string::npos)
        return std::nullopt;
    TRecoveryEntry Entry;
    Entry.Pid = pid_t(*PidNumber);
    Entry.Time = QDateTime::fromMSecsSinceEpoch(*Msecs);
    Entry.Original = std::move(*OriginalBytes);
    Entry.Copy = std::move(*CopyBytes);
    Entry.Unsaved = Unsaved;
    Entry.DamagedOf = DamagedOf.value_or(std::string());
    Entry.CopyState = CopyState;
    Entry.State = State;
    return Entry;
}

QString RecoveryFolder() {
    const QString Data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (Data.isEmpty())
        return {};
    const QString Folder = Data + QStringLiteral("/Quillet/recovery");
    if (!ForceFoldersW(Folder))
        return {};
    QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return Folder;
}

bool TRecoveryCopy::Make(const std::string& Path, int Fd) {
    const std::string Recovery = RecoveryFolderBytes();
    if (Recovery.empty()) {
        errno = EACCES;
        return false;
    }
    FEntry = {};
    if (!CopyInto(FolderPartOf(Path), Fd, FEntry.Copy) && !CopyInto(Recovery, Fd, FEntry.Copy))
        return false;
    FEntry.Original = Path;
    FEntry.Pid = ::getpid();
    FEntry.Time = QDateTime::currentDateTimeUtc();
    FEntry.CopyState = StateOfName(FEntry.Copy);
    FEntry.State = StateOfFile(Fd);
    if (PutBackOf)
        FEntry.DamagedOf = IndexName(*PutBackOf);
    if (WriteEntry(Recovery, FEntry, &FIndex)) {
        if (FEntry.State)
            FStateAt = off_t(FormatRecoveryEntry(FEntry).size() - StateLine(*FEntry.State).size());
        return true;
    }
    const int Error = errno;
    ::unlink(FEntry.Copy.c_str());
    FEntry = {};
    errno = Error;
    return false;
}

void TRecoveryCopy::Note(int Fd) {
    const auto State = StateOfFile(Fd);
    if (FIndex < 0 || !State || State == FEntry.State || !FEntry.State)
        return;
    FEntry.State = State;
    // One write of the same length at the same place: a kill leaves the old line or the new one.
    const std::string Line = StateLine(*State);
    [[maybe_unused]] const ssize_t Written = ::pwrite(FIndex, Line.data(), Line.size(), FStateAt);
}

bool TRecoveryCopy::RestoreInto(int Fd) const {
    const int Copy = ::open(FEntry.Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Copy < 0)
        return false;
    off_t Copied = 0;
    const bool Restored = ::lseek(Fd, 0, SEEK_SET) == 0 && CopyWholeFile(Copy, Fd, Copied) &&
                          ::ftruncate(Fd, Copied) == 0 && ::fsync(Fd) == 0;
    const int Error = errno;
    ::close(Copy);
    errno = Error;
    return Restored;
}

void TRecoveryCopy::Drop() {
    if (!FEntry.Copy.empty())
        DropRecoveryCopy(FEntry);
    FEntry = {};
    if (FIndex >= 0)
        ::close(FIndex);
    FIndex = -1;
}

TRecoveryCopy::~TRecoveryCopy() {
    if (FIndex >= 0)
        ::close(FIndex);
}

TPutBackScope::TPutBackScope(const TRecoveryEntry& Entry) : FOuter(PutBackOf) { PutBackOf = &Entry; }

TPutBackScope::~TPutBackScope() { PutBackOf = FOuter; }

bool KeepUnsavedText(const std::string& Original, const std::function<bool(const std::string& Copy)>& Write) {
    const std::string Recovery = RecoveryFolderBytes();
    if (Recovery.empty() || Original.empty())
        return false;
    TRecoveryEntry Entry;
    Entry.Original = Original;
    Entry.Pid = ::getpid();
    Entry.Time = QDateTime::currentDateTimeUtc();
    Entry.Unsaved = true;
    // A name no file has: the writer makes the copy new rather than rewriting something in place.
    const std::string Stem = Recovery + std::string(kUnsavedStem) + std::to_string(Entry.Pid) + '-';
    struct stat Status {};
    for (int Number = 1; Entry.Copy.empty() || ::lstat(Entry.Copy.c_str(), &Status) == 0; ++Number)
        Entry.Copy = Stem + std::to_string(Number);
    if (!Write(Entry.Copy) || !IsOwnCopy(Entry.Copy)) {
        ::unlink(Entry.Copy.c_str());
        return false;
    }
    // The writer gives a new file what a plain create gives; the text may be of a file others may
    // not read, so the copy is this user's alone wherever it is moved later.
    const int Copy = ::open(Entry.Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Copy < 0 || ::fchmod(Copy, 0600) != 0) {
        if (Copy >= 0)
            ::close(Copy);
        ::unlink(Entry.Copy.c_str());
        return false;
    }
    ::fsync(Copy);
    ::close(Copy);
    if (WriteEntry(Recovery, Entry))
        return true;
    ::unlink(Entry.Copy.c_str());
    return false;
}

std::vector<TRecoveryEntry> LeftRecoveryCopies(const QStringList& Folders) {
    std::vector<TRecoveryEntry> Left;
    const std::string Recovery = RecoveryFolderBytes();
    if (Recovery.empty())
        return Left;
    // Matched here rather than by a name filter, which would compile a pattern at every start.
    QStringList Names = QDir(DecodeFileName(Recovery.c_str())).entryList(QDir::Files | QDir::Hidden);
    Names.removeIf([](const QString& Name) { return !Name.endsWith(u".entry", Qt::CaseInsensitive); });
    for (const QString& Name : Names) {
        const std::string Index = Recovery + EncodeFileName(Name).toStdString();
        const auto Owner = Number(Name.section(u'-', 0, 0).toStdString());
        if (!Owner || !IsProcessGone(pid_t(*Owner)))
            continue; // still being written by a running save, or no entry of ours
        const auto Text = ReadSmallFile(Index);
        const auto Parsed = Text ? ParseRecoveryEntry(*Text) : std::nullopt;
        // Dropped from the index; the files it names stay as they are.
        if (!Parsed || Parsed->Pid != pid_t(*Owner) || !NamesOwnCopy(*Parsed, Recovery)) {
            ::unlink(Index.c_str());
            continue;
        }
        TRecoveryEntry Entry = *Parsed;
        Entry.Index = Index;
        struct stat Status {};
        if (::lstat(Entry.Copy.c_str(), &Status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
            // Gone from where it was made: its folder was renamed or moved, or the copy itself. Unsaved
            // text lies in the recovery folder, which nothing renames.
            if (Entry.Unsaved) {
                ::unlink(Index.c_str());
                continue;
            }
            const std::string Found = FindMovedCopy(Entry, Folders);
            if (Found.empty()) {
                Entry.Missing = true;
                Left.push_back(std::move(Entry));
                continue;
            }
            // A copy made beside its file went with it.
            if (FolderPartOf(Entry.Original) == FolderPartOf(Entry.Copy))
                Entry.Original = FolderPartOf(Found) + BaseNameOf(Entry.Original);
            Entry.Copy = Found;
        }
        if (!IsOwnCopy(Entry.Copy)) {
            ::unlink(Index.c_str());
            continue;
        }
        Left.push_back(std::move(Entry));
    }
    std::sort(Left.begin(), Left.end(), [](const TRecoveryEntry& A, const TRecoveryEntry& B) { return A.Time < B.Time; });
    return Left;
}

TFileNow FileNowOf(const TRecoveryEntry& Entry, const std::vector<TRecoveryEntry>& PutBacks) {
    struct stat Status {};
    if (Entry.Unsaved || ::lstat(Entry.Original.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode))
        return TFileNow::Gone;
    if (::faccessat(AT_FDCWD, Entry.Original.c_str(), W_OK, AT_EACCESS) != 0)
        return TFileNow::ReadOnly;
    // Entries of older versions tell nothing of the file: it may have been written since.
    const std::optional<TFileState> Now = StateOf(Status);
    if (Entry.State && LeftByWriteAfter(*Entry.State, *Now))
        return TFileNow::AsLeft;
    const bool LeftByPutBack = std::any_of(PutBacks.begin(), PutBacks.end(), [&](const TRecoveryEntry& PutBack) {
        return PutBack.DamagedOf == IndexName(Entry) && PutBack.State && LeftByWriteAfter(*PutBack.State, *Now);
    });
    return LeftByPutBack ? TFileNow::AsLeft : TFileNow::Changed;
}

std::string IndexName(const TRecoveryEntry& Entry) { return BaseNameOf(Entry.Index); }

void DropRecoveryCopy(const TRecoveryEntry& Entry) {
    ::unlink(Entry.Copy.c_str());
    if (!Entry.Index.empty())
        ::unlink(Entry.Index.c_str());
}

void ForgetRecoveryEntry(const TRecoveryEntry& Entry) {
    if (!Entry.Index.empty())
        ::unlink(Entry.Index.c_str());
}

void RemoveLeftTemporaryFiles() {
    const std::string Recovery = RecoveryFolderBytes();
    if (Recovery.empty())
        return;
    // Copies that are offered stay until the user has chosen.
    std::set<std::pair<dev_t, ino_t>> Offered;
    for (const TRecoveryEntry& Entry : LeftRecoveryCopies()) {
        struct stat Status {};
        if (::lstat(Entry.Copy.c_str(), &Status) == 0)
            Offered.emplace(Status.st_dev, Status.st_ino);
    }
    const QDir Dir(DecodeFileName(Recovery.c_str()));
    for (const QString& Name : Dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!Name.startsWith(QLatin1StringView(kTempFilePrefix.data(), qsizetype(kTempFilePrefix.size()))))
            continue;
        const std::string Path = Recovery + EncodeFileName(Name).toStdString();
        struct stat Status {};
        if (IsLeftTempFile(Path, &Status) && !Offered.contains({Status.st_dev, Status.st_ino}))
            ::unlink(Path.c_str());
    }
}
