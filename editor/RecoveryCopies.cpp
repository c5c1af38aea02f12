#include "editor/RecoveryCopies.h"
#include "base/PathHelpers.h"

#include "platform/FileNameCodec.h"
#include "base/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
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

std::optional<long long> Number(std::string_view Text) {
    long long Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Value < 0)
        return std::nullopt;
    return Value;
}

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
// no entry left.
bool WriteEntry(const std::string& Recovery, TRecoveryEntry& Entry) {
    Entry.Index = Recovery + std::to_string(Entry.Pid) + "-XXXXXX" + std::string(kEntryEnding);
    const int Index = ::mkostemps(Entry.Index.data(), int(kEntryEnding.size()), O_CLOEXEC);
    const std::string Text = FormatRecoveryEntry(Entry);
    const bool Written = Index >= 0 && WriteWhole(Index, Text.data(), Text.size()) && ::fsync(Index) == 0;
    const int Error = errno;
    if (Index >= 0 && ::close(Index) == 0 && Written) {
        SyncFolder(FolderPartOf(Entry.Index));
        return true;
    }
    if (Index >= 0)
        ::unlink(Entry.Index.c_str());
    errno = Error ? Error : EIO;
    return false;
}

std::optional<std::string> ReadSmallFile(const std::string& Path) {
    QFile File(DecodeFileName(Path.c_str()));
    if (!File.open(QIODevice::ReadOnly) || File.size() > qint64(kMaxEntryBytes))
        return std::nullopt;
    const QByteArray Bytes = File.readAll();
    return Bytes.toStdString();
}

} // namespace

std::string FormatRecoveryEntry(const TRecoveryEntry& Entry) {
    std::string Text(kHeader);
    Text += "pid " + std::to_string(Entry.Pid) + '\n';
    Text += "time " + std::to_string(Entry.Time.toMSecsSinceEpoch()) + '\n';
    Text += "original " + Hex(Entry.Original) + '\n';
    Text += "copy " + Hex(Entry.Copy) + '\n';
    if (Entry.Unsaved)
        Text += "kind " + std::string(kUnsavedKind) + '\n';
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
    bool Unsaved = false;
    if (!Text.empty()) {
        const auto Kind = TakeLine(Text, "kind");
        if (!Kind || *Kind != kUnsavedKind || !Text.empty())
            return std::nullopt;
        Unsaved = true;
    }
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
    if (WriteEntry(Recovery, FEntry))
        return true;
    const int Error = errno;
    ::unlink(FEntry.Copy.c_str());
    FEntry = {};
    errno = Error;
    return false;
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
}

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
    if (const int Copy = ::open(Entry.Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); Copy >= 0) {
        ::fsync(Copy);
        ::close(Copy);
    }
    if (WriteEntry(Recovery, Entry))
        return true;
    ::unlink(Entry.Copy.c_str());
    return false;
}

std::vector<TRecoveryEntry> LeftRecoveryCopies() {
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
        auto Entry = Text ? ParseRecoveryEntry(*Text) : std::nullopt;
        // Dropped from the index; the files it names stay as they are.
        if (!Entry || Entry->Pid != pid_t(*Owner) || !NamesOwnCopy(*Entry, Recovery) ||
            !IsOwnCopy(Entry->Copy)) {
            ::unlink(Index.c_str());
            continue;
        }
        Entry->Index = Index;
        Left.push_back(std::move(*Entry));
    }
    std::sort(Left.begin(), Left.end(), [](const TRecoveryEntry& A, const TRecoveryEntry& B) { return A.Time < B.Time; });
    return Left;
}

bool MayPutBack(const TRecoveryEntry& Entry) {
    struct stat Status {};
    return !Entry.Unsaved && ::lstat(Entry.Original.c_str(), &Status) == 0 && S_ISREG(Status.st_mode) &&
           ::faccessat(AT_FDCWD, Entry.Original.c_str(), W_OK, AT_EACCESS) == 0;
}

void DropRecoveryCopy(const TRecoveryEntry& Entry) {
    ::unlink(Entry.Copy.c_str());
    if (!Entry.Index.empty())
        ::unlink(Entry.Index.c_str());
}

void RemoveLeftTemporaryFiles(const QStringList& Folders) {
    // Copies that are offered stay until the user has chosen.
    std::set<std::pair<dev_t, ino_t>> Offered;
    for (const TRecoveryEntry& Entry : LeftRecoveryCopies()) {
        struct stat Status {};
        if (::lstat(Entry.Copy.c_str(), &Status) == 0)
            Offered.emplace(Status.st_dev, Status.st_ino);
    }
    for (const QString& Folder : Folders) {
        const QDir Dir(Folder);
        for (const QString& Name : Dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!Name.startsWith(QLatin1StringView(kTempFilePrefix.data(), qsizetype(kTempFilePrefix.size())),
                                 Qt::CaseInsensitive))
                continue;
            const std::string Path = EncodeFileName(Dir.filePath(Name)).toStdString();
            struct stat Status {};
            if (!IsLeftTempFile(Path, &Status) || Offered.contains({Status.st_dev, Status.st_ino}))
                continue;
            ::unlink(Path.c_str());
        }
    }
}
