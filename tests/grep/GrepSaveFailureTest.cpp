// Replace runs whose saves fail: every file ends as it was, as the run made it, or otherwise changed,
// and its row tells which. A file with other names is rewritten where it is, so a failed save can cut
// it; its row must not read like that of a file left whole.
#include "tests/grep/GrepFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kFailed = "保存に失敗しました。";
const QString kFailedChanged = "保存に失敗しました。ファイルが元の内容から変わっています。";

// Lines of "x" to be replaced by "yy": the file grows by a third.
QByteArray Lines(int Bytes) { return QByteArray("abx\n").repeated(Bytes / 4); }
QByteArray Replaced(const QByteArray& Bytes) { return QByteArray(Bytes).replace("x", "yy"); }

class GrepSaveFailure : public GrepRun {
protected:
    void SetUp() override {
        GrepRun::SetUp();
        Cond.ComboBoxFindStr = "x";
        Cond.ComboBoxReplaceStr = "yy";
        Driver->WorkerThreads = 3;
    }
    void TearDown() override {
        if (!Mounted.isEmpty())
            ::umount2(QFile::encodeName(Mounted).constData(), MNT_DETACH);
        GrepRun::TearDown();
    }

    // A file and a second name of it (a hard link); both names are remembered with the old bytes.
    void WriteLinked(const QString& Name, const QString& Link, const QByteArray& Bytes) {
        Old[Name] = Old[Link] = Bytes;
        Write(Name, Bytes);
        ASSERT_EQ(::link(QFile::encodeName(Path(Name)).constData(), QFile::encodeName(Path(Link)).constData()), 0);
    }
    void WritePlain(const QString& Name, const QByteArray& Bytes) {
        Old[Name] = Bytes;
        Write(Name, Bytes);
    }

    // Every file is old, new or otherwise changed, and the one row of its first name says which (the
    // rows are told apart by the files' inodes). The number of names whose save failed.
    int ExpectRowsTellTheTruth() {
        QMap<qulonglong, QStringList> rowsOf;
        for (const TGrepResultRow& row : Rows)
            rowsOf[Inode(row.Path)] << row.Marker + u':' + row.Text;
        int failed = 0;
        for (auto file = Old.cbegin(); file != Old.cend(); ++file) {
            SCOPED_TRACE(file.key().toStdString());
            const QStringList rows = rowsOf.value(Inode(Path(file.key())));
            EXPECT_EQ(rows.size(), 1) << rows.join(" | ").toStdString();
            if (rows.size() != 1)
                continue;
            const QByteArray now = Read(file.key());
            if (now == Replaced(file.value())) {
                EXPECT_EQ(rows[0], QString(":%1 個置き換えました。").arg(file.value().count('x')));
                continue;
            }
            ++failed;
            EXPECT_EQ(rows[0], "1:" + (now == file.value() ? kFailed : kFailedChanged)) << now.size() << " bytes";
        }
        return failed;
    }

    static qulonglong Inode(const QString& Path) {
        struct stat st {};
        return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    QMap<QString, QByteArray> Old;
    QString Mounted;
};

TEST_F(GrepSaveFailure, AnInjectedWriteFailureLeavesEveryFileWhole) {
    WritePlain("plain.txt", Lines(6000));
    WriteLinked("h1.txt", "h2.txt", Lines(6000));
    TWriteFaults faults;
    faults.FailAfterBytes = 100;
    Driver->Writer().WriteFaults = &faults;
    Change(gmReplace);
    EXPECT_EQ(ExpectRowsTellTheTruth(), 3);
    for (auto file = Old.cbegin(); file != Old.cend(); ++file)
        EXPECT_EQ(Read(file.key()), file.value()) << file.key().toStdString();
}

TEST_F(GrepSaveFailure, RenamesRefusedAtTheBatchCommitLeaveThoseFilesOldAndNothingTemporary) {
    // The plain files wait for their batch, whose renames fail; the file with two names is rewritten
    // in place at once.
    for (int n = 0; n < 3; ++n)
        WritePlain(QString("p%1.txt").arg(n), Lines(400));
    WriteLinked("h1.txt", "h2.txt", Lines(400));
    TWriteFaults faults;
    faults.FailRename = true;
    Driver->Writer().WriteFaults = &faults;
    Change(gmReplace);
    EXPECT_EQ(ExpectRowsTellTheTruth(), 3);
    EXPECT_EQ(Read("h1.txt"), Replaced(Old["h1.txt"]));
    EXPECT_EQ(Names(), QStringList({"h1.txt", "h2.txt", "p0.txt", "p1.txt", "p2.txt"}));
}

// The system's limit on the size of a file a process writes, for the time of one test: a write past it
// fails (EFBIG) as on a full disk, also when a failed save puts the old bytes back.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        FSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }
    bool Set() const { return FSet; }

private:
    rlimit FOld{};
    void (*FOldSignal)(int) = nullptr;
    bool FSet = false;
};

TEST_F(GrepSaveFailure, AFileAFailedSaveCutSaysSoAndOneLeftWholeDoesNot) {
    // Larger than the limit: neither the new bytes nor the old ones fit under it.
    WritePlain("plain.txt", Lines(6000));
    WriteLinked("h1.txt", "h2.txt", Lines(6000));
    WritePlain("small.txt", "x\n");
    {
        const TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        Change(gmReplace);
    }
    EXPECT_EQ(ExpectRowsTellTheTruth(), 3);
    EXPECT_EQ(Read("plain.txt"), Old["plain.txt"]);
    EXPECT_EQ(Read("small.txt"), QByteArray("yy\n"));
}

TEST_F(GrepSaveFailure, AFullFileSystemLeavesEveryFileOldOrNewOrSaysSo) {
    Mounted = Dir.filePath("small");
    QDir().mkpath(Mounted);
    if (::mount("tmpfs", QFile::encodeName(Mounted).constData(), "tmpfs", 0, "size=192k") != 0) {
        Mounted.clear();
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    Root = Mounted;
    Cond.ComboBoxDir = Root;
    for (int n = 0; n < 8; ++n)
        WriteLinked(QString("f%1.txt").arg(n), QString("f%1.lnk.txt").arg(n), Lines(20000));
    for (int n = 0; n < 4; ++n)
        WritePlain(QString("p%1.txt").arg(n), Lines(4000));
    // The rest of the space, but for a few pages.
    QFile filler(Path("filler.bin"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, '\0')) == 4096 && filler.flush()) {
    }
    filler.close();
    filler.resize(filler.size() - 12 * 4096);
    Change(gmReplace);
    EXPECT_GE(ExpectRowsTellTheTruth(), 1);
}

} // namespace
