// Writing changed files: backup names, refusals, failures that keep the old file, links and modes.
#include "tests/grep/GrepFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Runs the writer of changed files on real files under the fixture's root and compares bytes, file
// names and result rows. Change() carries most tests: it loads a file, appends a line, passes text
// and format to Writer and keeps the returned row in Rows. Switches such as Backup, StageWrites,
// WriteFaults and CopyFile therefore have to be set before Change() is called. With StageWrites
// on, the old files stay as they are until CommitStaged().
class GrepWriter : public GrepTree {
protected:
    void SetUp() override {
        GrepTree::SetUp();
        // A fixed day makes the backup names predictable: 5 March 2024 gives the suffix
        // "_20240305".
        Writer.Today = [] { return QDate(2024, 3, 5); };
    }
    // Loads the file, appends a line and writes it through the writer.
    void Change(const QString& Relative) {
        TGrepFileText file;
        // A failed assertion leaves only this helper, so the test goes on with no new entry in
        // Rows.
        ASSERT_TRUE(LoadGrepFileText(Path(Relative), EditorEncoding::Auto, false, file));
        // The text goes in with CRLF breaks whatever the file had; file.Format brings the file's
        // own back, so "x\n" is written as "x\nnew\n".
        Rows.push_back(Writer.WriteChangedFile(WithCRLFBreaks(file.Text) + "new\r\n", file.Format, Path(Relative), "done"));
    }
    TGrepWriter Writer;
    std::vector<TGrepResultRow> Rows;
};

TEST_F(GrepWriter, BackupNamesCountUpAndKeepTheOldText) {
    const struct {
        const char* File;
        const char* Backup;
    } cases[] = {{"notes.txt", "notes_20240305.bak"},
                 {"README", "README_20240305.bak"},
                 {"archive.tar.gz", "archive.tar_20240305.bak"}};
    // Only the last extension gives way to the suffix, so "archive.tar.gz" keeps its ".tar", and a
    // name without a dot just gets it appended.
    for (const auto& c : cases)
        EXPECT_EQ(Writer.MakeBackupName(Path(c.File)), Path(c.Backup));

    Write("notes.txt", "old\r\n");
    Writer.Backup = true;
    Change("notes.txt");
    Change("notes.txt");
    Change("notes.txt");
    EXPECT_EQ(Names(), QStringList({"notes.txt", "notes_20240305.bak", "notes_20240305_1.bak", "notes_20240305_2.bak"}));
    // Each backup holds the text from just before its own write: the first has no "new", "_1" has
    // one, and the file itself ends with three.
    EXPECT_EQ(Read("notes_20240305.bak"), QByteArray("old\r\n"));
    EXPECT_EQ(Read("notes_20240305_1.bak"), QByteArray("old\r\nnew\r\n"));
    EXPECT_EQ(Read("notes.txt"), QByteArray("old\r\nnew\r\nnew\r\nnew\r\n"));
    EXPECT_EQ(Writer.MadeBackups().size(), 3);
    ASSERT_EQ(Rows.size(), 3u);
    EXPECT_EQ(Rows[0].Text, QString("done"));
    // A row about a whole file carries line -1, and its empty marker tells success from the "1" of
    // a refusal or failure.
    EXPECT_EQ(Rows[0].Line, -1);
    EXPECT_EQ(Rows[0].Marker, QString());
}

TEST_F(GrepWriter, WithoutBackupOnlyTheFileIsWritten) {
    Write("a.txt", "x\n");
    Change("a.txt");
    EXPECT_EQ(Names(), QStringList({"a.txt"}));
    EXPECT_EQ(Read("a.txt"), QByteArray("x\nnew\n"));
}

TEST_F(GrepWriter, ReadOnlyFileIsRefusedWithoutBackup) {
    Write("ro.txt", "keep\n");
    QFile::setPermissions(Path("ro.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Writer.Backup = true;
    Change("ro.txt");
    EXPECT_EQ(Read("ro.txt"), QByteArray("keep\n"));
    // The refusal comes before the backup step, so no copy is left although Backup is on.
    EXPECT_EQ(Names(), QStringList({"ro.txt"}));
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Text, QString("書込禁止に設定されています。"));
    EXPECT_EQ(Rows[0].Marker, QString("1"));
}

TEST_F(GrepWriter, FailedWriteOrBackupLeavesTheOriginal) {
    Write("a.txt", "original\r\n");
    TWriteFaults faults;
    // Three bytes are fewer than the ten of the original, so a write straight into the file would
    // leave it damaged.
    faults.FailAfterBytes = 3;
    Writer.WriteFaults = &faults;
    Change("a.txt");
    EXPECT_EQ(Read("a.txt"), QByteArray("original\r\n"));
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Text, QString("保存に失敗しました。"));
    EXPECT_EQ(Rows[0].Marker, QString("1"));

    // With the write fault removed, the next failure can come only from the backup copy.
    Writer.WriteFaults = nullptr;
    Writer.Backup = true;
    Writer.CopyFile = [](const QString&, const QString&) { return false; };
    Change("a.txt");
    EXPECT_EQ(Read("a.txt"), QByteArray("original\r\n"));
    // A backup that can't be made stops the write, and neither failed attempt leaves an extra file
    // in the folder.
    EXPECT_EQ(Names(), QStringList({"a.txt"}));
    EXPECT_EQ(Rows.back().Marker, QString("1"));
}

TEST_F(GrepWriter, LinkWrittenThroughAndModeKept) {
    Write("target.sh", "echo\n");
    QFile::setPermissions(Path("target.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::link(Path("target.sh"), Path("link.sh")));
    Change("link.sh");
    // Replacing the link itself with a new file would fail here and leave target.sh with its old
    // text.
    EXPECT_TRUE(QFileInfo(Path("link.sh")).isSymLink());
    EXPECT_EQ(Read("target.sh"), QByteArray("echo\nnew\n"));
    EXPECT_TRUE(QFileInfo(Path("target.sh")).permissions() & QFileDevice::ExeOwner);
}

TEST_F(GrepWriter, EncodingAndLineEndComeBack) {
    // UTF-16 big-endian with its byte-order mark and CR line ends.
    const QByteArray bytes("\xFE\xFF\x00\x61\x00\x0D\x00\x62\x00\x0D", 10);
    Write("be.txt", bytes);
    Change("be.txt");
    // Three letters and a CR at two bytes each make 8. The length is given because the bytes
    // include zeros, and the literal is split because "\x00e" would be read as one escape.
    EXPECT_EQ(Read("be.txt"), bytes + QByteArray("\x00n\x00" "e\x00w\x00\x0D", 8));
}

TEST_F(GrepWriter, StagedFilesWaitForTheirBatchAndOneThatCannotBeReplacedLeavesTheOthersWhole) {
    Write("a.txt", "a\n");
    Write("b.txt", "b\n");
    Write("c.sh", "c\n");
    QFile::setPermissions(Path("c.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Writer.StageWrites = true;
    for (const char* name : {"a.txt", "b.txt", "c.sh"})
        Change(name);
    ASSERT_EQ(Writer.Staged(), 3u);
    // Nothing is replaced before the commit: each new file waits beside its old one.
    EXPECT_EQ(Read("a.txt"), QByteArray("a\n"));
    // Three old files and three waiting ones make six.
    EXPECT_EQ(Names().size(), 6);
    // Midway, b.txt goes and a folder takes its name.
    ASSERT_TRUE(QFile::remove(Path("b.txt")));
    ASSERT_TRUE(QDir(Root).mkdir("b.txt"));
    const TWriteBatch::TOutcome outcome = Writer.CommitStaged();
    // The failure in the middle doesn't stop the batch: c.sh, staged after b.txt, is still
    // replaced.
    EXPECT_EQ(outcome.Replaced, (std::vector<QString>{Path("a.txt"), Path("c.sh")}));
    EXPECT_EQ(outcome.Failed, std::vector<QString>{Path("b.txt")});
    EXPECT_EQ(Read("a.txt"), QByteArray("a\nnew\n"));
    EXPECT_EQ(Read("c.sh"), QByteArray("c\nnew\n"));
    EXPECT_TRUE(QFileInfo(Path("c.sh")).permissions() & QFileDevice::ExeOwner);
    EXPECT_TRUE(QFileInfo(Path("b.txt")).isDir());
    // The file that waited for b.txt is gone as well, and the failed entry does not stay staged.
    EXPECT_EQ(Names(), QStringList({"a.txt", "b.txt", "c.sh"}));
    EXPECT_EQ(Writer.Staged(), 0u);
}

TEST_F(GrepWriter, StagedFilesNeverCommittedKeepTheirOldTextAndLeaveNothingBehind) {
    Write("a.txt", "a\n");
    {
        // A writer of its own in an inner block is destroyed before the last checks, which look at
        // what its destructor leaves.
        TGrepWriter writer;
        writer.StageWrites = true;
        TGrepFileText file;
        ASSERT_TRUE(LoadGrepFileText(Path("a.txt"), EditorEncoding::Auto, false, file));
        // The row already reads as a success, although the text is only staged.
        EXPECT_EQ(writer.WriteChangedFile("new\r\n", file.Format, Path("a.txt"), "done").Marker, QString());
        EXPECT_EQ(Names().size(), 2);
    }
    EXPECT_EQ(Read("a.txt"), QByteArray("a\n"));
    EXPECT_EQ(Names(), QStringList({"a.txt"}));
}

} // namespace
