// Changing runs over a tree of files they could damage: every file is either changed exactly at its
// hits, every other byte as it was, or left byte for byte with a row that says why; entries that are
// no regular file are never opened; a stop keeps the row of every file already changed.
#include "tests/grep/GrepFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of most files: a tab to indent, the hit "x", "あ" and trailing blanks, so that every
// changing mode has something to do.
const QByteArray kSjisA("\x82\xa0");
const QByteArray kUtf8A("\xE3\x81\x82");
const QByteArray kLine = "\tx" + kSjisA + "  ";
const QByteArray kJisA("\x1B$@\x24\x22\x1B(B"); // "あ" announced with the old kanji designation

// A file of the tree, and what each changing mode makes of it: replace "x" by "y", delete the lines
// holding "x", convert to UTF-8 without a mark, tabs to four blanks, trim line ends. An empty
// result: the file stays as it is, with a row that says why.
struct TTreeFile {
    QString Name;
    QByteArray Bytes;
    QByteArray After[5];
};

QByteArray AsciiFiller(int Bytes) {
    return QByteArray(63, 'a').append('\n').repeated(Bytes / 64);
}

QByteArray Utf16WithOddByte() {
    QByteArray bytes("\xFF\xFE");
    for (const char c : QByteArray("\tx  \r\n"))
        bytes.append(c).append('\0');
    return bytes + "A";
}

QByteArray BinaryWithoutNul() {
    QByteArray bytes = kLine + "\r\n";
    for (int c = 1; c < 256; ++c)
        bytes.append(char(c));
    return bytes + "\n";
}

std::vector<TTreeFile> TreeFiles() {
    const QByteArray end = "end\r\n";
    return {
        {"plain.txt", kLine + "\r\n" + end,
         {"\ty" + kSjisA + "  \r\n" + end, end, "\tx" + kUtf8A + "  \r\n" + end, "    x" + kSjisA + "  \r\n" + end,
          "\tx" + kSjisA + "\r\n" + end}},
        {"breaks.txt", kLine + "\r\nbx\nc\rend",
         {"\ty" + kSjisA + "  \r\nby\nc\rend", "c\rend", "\tx" + kUtf8A + "  \r\nbx\nc\rend",
          "    x" + kSjisA + "  \r\nbx\nc\rend", "\tx" + kSjisA + "\r\nbx\nc\rend"}},
        {"jis.txt", "\tx  \r\n" + kJisA + "\r\n" + end,
         {"\ty  \r\n" + kJisA + "\r\n" + end, kJisA + "\r\n" + end, "\tx  \r\n" + kUtf8A + "\r\n" + end,
          "    x  \r\n" + kJisA + "\r\n" + end, "\tx\r\n" + kJisA + "\r\n" + end}},
        {"lead_mid.txt", kLine + "\r\n\x82\r\n" + end, {}},
        {"lead_end.txt", kLine + "\r\nend\x82", {}},
        {"unassigned.txt", kLine + "\r\n\x85\x40\r\n", {}},
        {"binary.txt", BinaryWithoutNul(), {}},
        {"odd16.txt", Utf16WithOddByte(), {}},
        // The first byte that is not ASCII lies past the detection window.
        {"big_utf8.txt", "\tx  \n" + AsciiFiller(1100000) + "置換x\n", {}},
        {"big_euc.txt", "\tx  \n" + AsciiFiller(1100000) + "\xA4\xA2x\n", {}},
        {"mixed.txt", kLine + "\r\n" + "置換x\r\n", {}},
    };
}

class GrepByteForByte : public GrepRun {
protected:
    void SetUp() override {
        GrepRun::SetUp();
        Cond.ComboBoxFindStr = "x";
        Cond.ComboBoxReplaceStr = "y";
        Cond.ComboBoxEncodeTo = 6; // UTF-8 without a byte-order mark
        Cond.ComboBoxCRLFTo = 0;   // each line keeps its break
        Cond.ComboBoxTabCount = "4";
        Driver->WorkerThreads = 3;
    }

    // The tree afresh: the files, a pipe and a device under names the mask takes, a file under two
    // names, and a file owned by someone else when the test may give it away.
    void MakeTree() {
        QDir(Root).removeRecursively();
        QDir().mkpath(Root);
        for (const TTreeFile& file : TreeFiles())
            Write(file.Name, file.Bytes);
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.txt")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link("/dev/zero", Path("zero.txt")));
        Write("h1.txt", kLine + "\r\nend\r\n");
        ASSERT_EQ(::link(QFile::encodeName(Path("h1.txt")).constData(), QFile::encodeName(Path("h2.txt")).constData()), 0);
        Write("owned.txt", kLine + "\r\nend\r\n");
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(Path("owned.txt")).constData(), 65534, 65534), 0);
        }
    }

    struct stat StatOf(const QString& Relative) const {
        struct stat st {};
        ::lstat(QFile::encodeName(Path(Relative)).constData(), &st);
        return st;
    }

    // The rows of one file of the last run.
    std::vector<TGrepResultRow> RowsOf(const QString& Name) const {
        std::vector<TGrepResultRow> rows;
        for (const TGrepResultRow& row : Rows)
            if (QFileInfo(row.Path).fileName() == Name)
                rows.push_back(row);
        return rows;
    }
};

TEST_F(GrepByteForByte, EveryFileIsChangedAtItsHitsOrLeftWithAReason) {
    const TGrepMode modes[] = {gmReplace, gmDeleteLines, gmConvertEncoding, gmIndent, gmTrim};
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m + 1);
        MakeTree();
        Change(modes[m]);
        for (const TTreeFile& file : TreeFiles()) {
            SCOPED_TRACE(file.Name.toStdString());
            const QByteArray& after = file.After[m];
            EXPECT_EQ(Read(file.Name), after.isEmpty() ? file.Bytes : after);
            const std::vector<TGrepResultRow> rows = RowsOf(file.Name);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].Marker, after.isEmpty() ? QString("1") : QString()) << rows[0].DisplayText().toStdString();
        }
        // Neither the pipe nor the device is opened, and nothing is left beside the files.
        EXPECT_TRUE(RowsOf("fifo.txt").empty());
        EXPECT_TRUE(RowsOf("zero.txt").empty());
        EXPECT_TRUE(S_ISFIFO(StatOf("fifo.txt").st_mode));
        EXPECT_TRUE(QFileInfo(Path("zero.txt")).isSymLink());
        EXPECT_EQ(Names().size(), int(TreeFiles().size()) + 5);
        // The file under two names is changed once and keeps both names; the owner stays.
        const QByteArray once = TreeFiles()[0].After[m];
        EXPECT_EQ(Read("h1.txt"), once);
        EXPECT_EQ(StatOf("h1.txt").st_ino, StatOf("h2.txt").st_ino);
        EXPECT_EQ(StatOf("h1.txt").st_nlink, 2u);
        EXPECT_EQ(RowsOf("h1.txt").size() + RowsOf("h2.txt").size(), 1u);
        EXPECT_EQ(Read("owned.txt"), once);
        if (::geteuid() == 0) {
            EXPECT_EQ(StatOf("owned.txt").st_uid, 65534u);
            EXPECT_EQ(StatOf("owned.txt").st_gid, 65534u);
        }
    }
}

TEST_F(GrepByteForByte, AStopKeepsTheRowOfEveryChangedFile) {
    for (const TGrepMode mode : {gmReplace, gmTrim}) {
        SCOPED_TRACE(int(mode));
        QDir(Root).removeRecursively();
        for (int n = 0; n < 60; ++n)
            Write(QString("d%1/f%2.txt").arg(n % 3).arg(n), "x  \r\n");
        Host.AddResultRow = [this](const TGrepResultRow& Row) {
            Rows.push_back(Row);
            Driver->StopRun();
        };
        Change(mode);
        int changed = 0;
        for (int n = 0; n < 60; ++n) {
            const QString name = QString("d%1/f%2.txt").arg(n % 3).arg(n);
            if (Read(name) != "x  \r\n") {
                ++changed;
                EXPECT_EQ(RowsOf(QFileInfo(name).fileName()).size(), 1u) << name.toStdString();
            }
        }
        EXPECT_GE(changed, 1);
        EXPECT_EQ(int(Rows.size()), changed);
        EXPECT_EQ(Statuses.last(), QString("終了しました。"));
    }
}

} // namespace
