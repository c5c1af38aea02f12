// Copies: into folders, with the source's date, and the failures that must never pass for success
// or cost the source or an older copy.
#include "Cp932.h"
#include "FileCopy.h"
#include "TempTree.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileCopyTest = TempTree;

QByteArray Pattern(int Size) {
    QByteArray Bytes(Size, '\0');
    for (int i = 0; i < Size; ++i)
        Bytes[i] = char(i * 7 + i / 8192);
    return Bytes;
}

TEST_F(FileCopyTest, CopiesWholeFilesIntoFoldersAndOverOldCopies) {
    const QByteArray Data = Pattern(3 * 8192 + 17);
    const QString Source = MakeFile(QString::fromUtf8("\u00e9t\u00e9.bin"), Data);
    MakeFolder("into");

    EXPECT_EQ(CopyFileContentsW(Source, PathOf("into")), PathOf(QString::fromUtf8("into/\u00e9t\u00e9.bin")));
    EXPECT_EQ(Contents(QString::fromUtf8("into/\u00e9t\u00e9.bin")), Data);

    MakeFile("old.bin", "an older and longer copy than the new one");
    const QString Small = MakeFile("small.bin", "new");
    CopyFileContentsA(cp932::FromUnicode(Small), cp932::FromUnicode(PathOf("old.bin")));
    EXPECT_EQ(Contents("old.bin"), "new");

    const QString Empty = MakeFile("empty.bin", "");
    CopyFileContentsW(Empty, PathOf("empty-copy.bin"));
    EXPECT_TRUE(QFileInfo::exists(PathOf("empty-copy.bin")));
    EXPECT_EQ(Contents("empty-copy.bin"), "");
}

TEST_F(FileCopyTest, MissingSourceRaisesBeforeAnythingIsCreated) {
    try {
        CopyFileContentsW(PathOf("missing"), PathOf("copy"));
        FAIL() << "no exception";
    } catch (const EFOpenError& Error) {
        EXPECT_EQ(QString::fromUtf8(Error.what()), QStringLiteral("ファイル %1 は開けません").arg(PathOf("missing")));
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
    MakeFolder("folder");
    EXPECT_ANY_THROW(CopyFileContentsW(PathOf("folder"), PathOf("copy")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
    EXPECT_FALSE(CopyFileKeepDateA(cp932::FromUnicode(PathOf("missing")), cp932::FromUnicode(PathOf("copy"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy")));
}

TEST_F(FileCopyTest, CopyOntoItselfIsRefusedAndTheSourceKept) {
    const QByteArray Data = Pattern(20000);
    const QString Source = MakeFile("source.bin", Data);
    MakeLink(Source, "symlink.bin");
    ASSERT_EQ(::link(QFile::encodeName(Source).constData(), QFile::encodeName(PathOf("hardlink.bin")).constData()), 0);

    for (const QString& Destination : {Source, PathOf("symlink.bin"), PathOf("hardlink.bin"), PathOf("./source.bin"), Base}) {
        SCOPED_TRACE(Destination.toStdString());
        EXPECT_THROW(CopyFileContentsW(Source, Destination), EFCreateError);
        EXPECT_FALSE(CopyFileKeepDateW(Source, Destination));
        EXPECT_EQ(Contents("source.bin"), Data);
    }
    struct stat Status;
    ASSERT_EQ(::stat(QFile::encodeName(PathOf("hardlink.bin")).constData(), &Status), 0);
    EXPECT_EQ(Status.st_nlink, 2u);
}

TEST_F(FileCopyTest, KeepsTheSourceDateAlsoWhenCopyingIntoAFolder) {
    const QString Source = MakeFile("dated.txt", "text");
    const QDateTime Date(QDate(2010, 4, 5), QTime(9, 8, 7));
    {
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
    explicit FileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = Saved;
        Limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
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
        int SourceSize;
        rlim_t Limit;
    } Cases[] = {{64 * 1024, 16 * 1024}, {10000, 4096}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.SourceSize);
        const QString Source = MakeFile("large.bin", Pattern(C.SourceSize));
        MakeFile("backup.bin", "previous backup");
        bool Copied = true;
        {
            const FileSizeLimit Limit(C.Limit);
            Copied = CopyFileKeepDateW(Source, PathOf("backup.bin"));
        }
        EXPECT_FALSE(Copied);
        EXPECT_EQ(Contents("backup.bin"), "previous backup");
        EXPECT_EQ(QDir(Base).entryList(QDir::Files | QDir::Hidden), (QStringList{"backup.bin", "large.bin"}));
    }
}

} // namespace
