// Copies: into folders, with the source's date, and the failures that must never pass for success
// or cost the source or an older copy.
#include "platform/Cp932.h"
#include "base/system/FileCopy.h"
#include "tests/base/TempTree.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileCopyTest = TempTree;

// The values of i * 7 repeat every 256 bytes, so without the i / 8192 term all stretches of 8192
// bytes would be alike. The term shifts each stretch by one: byte 0 is 0 and byte 8192 is 57344 +
// 1, which is 1 as a char. A block lost, doubled or swapped by a copy then shows in the
// comparison.
QByteArray Pattern(int Size) {
    QByteArray Bytes(Size, '\0');
    for (int i = 0; i < Size; ++i)
        Bytes[i] = char(i * 7 + i / 8192);
    return Bytes;
}

TEST_F(FileCopyTest, CopiesWholeFilesIntoFoldersAndOverOldCopies) {
    // The 17 odd bytes keep the length off a multiple of 8192, so a dropped tail is noticed.
    const QByteArray Data = Pattern(3 * 8192 + 17);
    const QString Source = MakeFile(QString::fromUtf8("\u00e9t\u00e9.bin"), Data);
    MakeFolder("into");

    // A folder as destination means a file of the source's own name inside it, and the returned
    // path names that file. The é has no place in code page 932, so only the W form can take this
    // name.
    EXPECT_EQ(CopyFileContentsW(Source, PathOf("into")), PathOf(QString::fromUtf8("into/\u00e9t\u00e9.bin")));
    EXPECT_EQ(Contents(QString::fromUtf8("into/\u00e9t\u00e9.bin")), Data);

    // The old copy is longer than the new one: overwriting just its first three bytes would leave
    // the rest behind.
    MakeFile("old.bin", "an older and longer copy than the new one");
    const QString Small = MakeFile("small.bin", "new");
    CopyFileContentsA(cp932::FromUnicode(Small), cp932::FromUnicode(PathOf("old.bin")));
    EXPECT_EQ(Contents("old.bin"), "new");

    // A source of zero bytes is still copied: the destination must exist, not merely read as
    // empty.
    const QString Empty = MakeFile("empty.bin", "");
    CopyFileContentsW(Empty, PathOf("empty-copy.bin"));
    EXPECT_TRUE(QFileInfo::exists(PathOf("empty-copy.bin")));
    EXPECT_EQ(Contents("empty-copy.bin"), "");
}

TEST_F(FileCopyTest, MissingSourceRaisesBeforeAnythingIsCreated) {
    try {
        CopyFileContentsW(PathOf("missing"), PathOf("copy"));
        // FAIL() returns from the test, so the checks below run only after the expected exception.
        FAIL() << "no exception";
    } catch (const EFOpenError& Error) {
        EXPECT_EQ(QString::fromUtf8(Error.what()), QStringLiteral("ファイル %1 は開けません").arg(PathOf("missing")));
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
    MakeFolder("folder");
    // A folder is no source either; the type of the exception is left open here.
    EXPECT_ANY_THROW(CopyFileContentsW(PathOf("folder"), PathOf("copy")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
    // The date-keeping form answers false where the plain copy raises.
    EXPECT_FALSE(CopyFileKeepDateA(cp932::FromUnicode(PathOf("missing")), cp932::FromUnicode(PathOf("copy"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
}

TEST_F(FileCopyTest, CopyOntoItselfIsRefusedAndTheSourceKept) {
    const QByteArray Data = Pattern(20000);
    const QString Source = MakeFile("source.bin", Data);
    MakeLink(Source, "symlink.bin");
    // A hard link has a path of its own but is the same file, so comparing names, even with links
    // resolved, cannot tell that source and destination are one.
    ASSERT_EQ(::link(QFile::encodeName(Source).constData(), QFile::encodeName(PathOf("hardlink.bin")).constData()), 0);

    // Base is in the list because a folder stands for the source's name inside it, which here is
    // source.bin itself.
    for (const QString& Destination : {Source, PathOf("symlink.bin"), PathOf("hardlink.bin"), PathOf("./source.bin"), Base}) {
        SCOPED_TRACE(Destination.toStdString());
        EXPECT_THROW(CopyFileContentsW(Source, Destination), EFCreateError);
        EXPECT_FALSE(CopyFileKeepDateW(Source, Destination));
        EXPECT_EQ(Contents("source.bin"), Data);
    }
    // Had any of the calls replaced one of the two names with a fresh file, the link count would
    // have dropped from 2 to 1.
    struct stat Status;
    ASSERT_EQ(::stat(QFile::encodeName(PathOf("hardlink.bin")).constData(), &Status), 0);
    EXPECT_EQ(Status.st_nlink, 2u);
}

TEST_F(FileCopyTest, KeepsTheSourceDateAlsoWhenCopyingIntoAFolder) {
    const QString Source = MakeFile("dated.txt", "text");
    const QDateTime Date(QDate(2010, 4, 5), QTime(9, 8, 7));
    {
        // The block closes the file before the copy starts, so nothing touches the date once it is
        // set.
        QFile File(Source);
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_TRUE(File.setFileTime(Date, QFileDevice::FileModificationTime));
    }
    MakeFolder("into");
    EXPECT_TRUE(CopyFileKeepDateW(Source, PathOf("into")));
    EXPECT_EQ(QFileInfo(PathOf("into/dated.txt")).lastModified(), Date);
    EXPECT_TRUE(CopyFileKeepDateA(cp932::FromUnicode(Source), cp932::FromUnicode(PathOf("named.txt"))));
    EXPECT_EQ(QFileInfo(PathOf("named.txt")).lastModified(), Date);
    EXPECT_EQ(Contents("named.txt"), "text");
}

// Holds the file-size limit of the process below a size for its lifetime, as a full disk would.
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with an error instead. Only the soft limit is lowered, so the
    // destructor may raise it again without special rights.
    explicit FileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = Saved;
        Limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
    // The limit goes back up before the handler returns, so no write can meet the low limit with
    // the default action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};

TEST_F(FileCopyTest, ShortWriteFailsAndLeavesTheOldCopy) {
    // The write fails in the middle of the copy, or only when the last block is flushed.
    const struct {
        // Each source is larger than its limit, 65536 bytes against 16384 and 10000 against 4096,
        // so a complete copy is impossible in both cases.
        int SourceSize;
        rlim_t Limit;
    } Cases[] = {{64 * 1024, 16 * 1024}, {10000, 4096}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.SourceSize);
        const QString Source = MakeFile("large.bin", Pattern(C.SourceSize));
        MakeFile("backup.bin", "previous backup");
        bool Copied = true;
        {
            // The limit holds for the whole process, so its scope covers the copy alone and ends
            // before the checks write or read anything.
            const FileSizeLimit Limit(C.Limit);
            Copied = CopyFileKeepDateW(Source, PathOf("backup.bin"));
        }
        EXPECT_FALSE(Copied);
        EXPECT_EQ(Contents("backup.bin"), "previous backup");
        // Hidden files are listed too, so a partly written temporary file with a leading dot would
        // be found.
        EXPECT_EQ(QDir(Base).entryList(QDir::Files | QDir::Hidden), (QStringList{"backup.bin", "large.bin"}));
    }
}

// An existing copy is replaced, never written through: a link under its name, or another name of
// some file, keeps what it pointed at; the copy takes the source's rights.
TEST_F(FileCopyTest, AnExistingCopyIsReplacedNotWrittenThrough) {
    const QByteArray Data = Pattern(3 * 8192 + 5);
    const QString Source = MakeFile("source.bin", Data);
    // Mode 0600 is narrower than what new files usually get, which makes rights taken from the
    // source visible in the copies.
    ASSERT_EQ(::chmod(QFile::encodeName(Source).constData(), 0600), 0);
    const QString Copy = MakeFile("copy.bin", "an older copy");
    // Both names share one file: writing into copy.bin in place would change other-name.bin as
    // well.
    ASSERT_EQ(::link(QFile::encodeName(Copy).constData(), QFile::encodeName(PathOf("other-name.bin")).constData()), 0);
    const QString Kept = MakeFile("kept.bin", "someone's file");
    MakeLink(Kept, "link.bin");
    // Writing through this link would create nowhere.bin, which must still be absent at the end.
    MakeLink(PathOf("nowhere.bin"), "dangling.bin");

    for (const char* Name : {"copy.bin", "link.bin", "dangling.bin"}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(CopyFileContentsW(Source, PathOf(Name)), PathOf(Name));
        EXPECT_EQ(Contents(Name), Data);
        struct stat Status;
        // lstat looks at the entry itself; stat would follow a surviving link and report its
        // target as a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(PathOf(Name)).constData(), &Status), 0);
        EXPECT_TRUE(S_ISREG(Status.st_mode));
        EXPECT_EQ(Status.st_mode & 07777, 0600u);
        EXPECT_EQ(Status.st_nlink, 1u);
    }
    EXPECT_EQ(Contents("other-name.bin"), "an older copy");
    EXPECT_EQ(Contents("kept.bin"), "someone's file");
    EXPECT_FALSE(QFileInfo::exists(PathOf("nowhere.bin")));

    // A shorter source leaves nothing of the longer contents; no staging file is left behind.
    const QString Short = MakeFile("short.bin", "tiny");
    CopyFileContentsW(Short, Copy);
    EXPECT_EQ(Contents("copy.bin"), "tiny");
    EXPECT_EQ(QDir(Base).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"copy.bin", "dangling.bin", "kept.bin", "link.bin", "other-name.bin", "short.bin", "source.bin"}));
}

// Makes a folder refuse new entries: by its mode, or for a user whom modes do not stop by the
// immutable flag. False when neither works here.
bool LockFolder(const QString& Folder) {
    // Tries to create a file and removes it again, because mode bits alone do not tell what a
    // privileged user may do.
    const auto Refuses = [&] {
        QFile Probe(Folder + QStringLiteral("/probe"));
        const bool Created = Probe.open(QIODevice::WriteOnly);
        if (Created)
            Probe.remove();
        return !Created;
    };
    ::chmod(QFile::encodeName(Folder).constData(), 0555);
    if (!Refuses())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), Folder});
    // A second probe decides, not the exit code of chattr, which may be absent or unsupported by
    // the file system.
    return Refuses();
}

// The flag is cleared first, since an immutable folder refuses a change of mode. It may also be
// called when locking failed.
void UnlockFolder(const QString& Folder) {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), Folder});
    ::chmod(QFile::encodeName(Folder).constData(), 0755);
}

// Replacing a copy needs a new entry in its folder. This folder refuses one, so the copy can
// succeed only by writing into the existing file.
TEST_F(FileCopyTest, AWritableFileInAFolderThatTakesNoFilesIsStillCopied) {
    const QByteArray Data = Pattern(20000);
    const QString Source = MakeFile("source.bin", Data);
    MakeFolder("locked");
    MakeFile("locked/copy.bin", "an older copy");
    if (!LockFolder(PathOf("locked"))) {
        UnlockFolder(PathOf("locked"));
        GTEST_SKIP() << "no way to lock a folder here";
    }
    // The outcome is kept and checked after unlocking: an exception leaving the test here would
    // skip the unlock, and the locked folder could not be cleared away.
    QString Error;
    try {
        CopyFileContentsW(Source, PathOf("locked/copy.bin"));
    } catch (const std::exception& E) {
        Error = QString::fromUtf8(E.what());
    }
    // A new file cannot be made there, and the failure says so.
    EXPECT_THROW(CopyFileContentsW(Source, PathOf("locked/new.bin")), EFCreateError);
    const QStringList Entries = QDir(PathOf("locked")).entryList(QDir::Files | QDir::Hidden);
    UnlockFolder(PathOf("locked"));
    EXPECT_EQ(Error, QString());
    EXPECT_EQ(Contents("locked/copy.bin"), Data);
    EXPECT_EQ(Entries, QStringList{"copy.bin"});
}

} // namespace
