// The per-file caret and bookmark memory: its file, read back as written, bounded, and defaults
// wherever the file is missing, damaged or unreadable.
#include "base/store/CaretHistoryFile.h"
#include "settings/DocumentMemory.h"
#include "editor/MorvaEditorSP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, so no history carries over. File is only a path at
// first; nothing exists there until a test or a TCaretHistoryFile writes it.
class CaretHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath(QStringLiteral("FileRowColHistry.ini"));
    }
    // Replaces the whole file, since WriteOnly truncates. Out is closed, and so flushed, when the
    // helper returns, before a history object opens the same path.
    void WriteRaw(const QByteArray& Bytes) {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Bytes);
    }

    QTemporaryDir Dir;
    QString File;
};

const TCaretPosition Zero{};

TEST_F(CaretHistoryTest, PositionsAndBookmarksComeBackForNonAsciiAndPlusNamesAndCaseMatters) {
    // The names cover text outside ASCII, the plus sign that UTF-7 uses as its shift character,
    // two names that differ only in case, and characters that have a meaning in INI syntax.
    const QString Names[] = {QStringLiteral("/home/u/日本語 メモ.txt"), QStringLiteral("/home/u/c++/a+b.txt"),
                             QStringLiteral("/home/u/Mixed.TXT"), QStringLiteral("/home/u/mixed.txt"),
                             QStringLiteral("/home/u/[x]]=;y.txt")};
    {
        TCaretHistoryFile History(File);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(History.WritePosition(Names[i], {i + 1, i + 2, i + 3, i + 4}));
            TBookmarkRows Rows = NoBookmarks();
            // Each document uses another slot and row, for example slot 2 with row 102, so values
            // stored under the wrong name or slot show up.
            Rows[i] = 100 + i;
            EXPECT_TRUE(History.WriteBookmarks(Names[i], Rows));
        }
    }
    // The first object is gone by now, so a second one has to take everything from the file.
    TCaretHistoryFile Again(File);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Again.ReadPosition(Names[i]), (TCaretPosition{i + 1, i + 2, i + 3, i + 4})) << i;
        TBookmarkRows Rows = NoBookmarks();
        Rows[i] = 100 + i;
        EXPECT_EQ(Again.ReadBookmarks(Names[i]), Rows) << i;
    }
    // Five documents means that Mixed.TXT and mixed.txt were kept apart.
    EXPECT_EQ(Again.DocumentCount(), 5);
    EXPECT_EQ(Again.ReadPosition(QStringLiteral("/home/u/never.txt")), Zero);
    EXPECT_EQ(Again.ReadBookmarks(QStringLiteral("/home/u/never.txt")), NoBookmarks());
    // The file is plain ASCII: wide names are UTF-7.
    QFile In(File);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    for (const char Byte : In.readAll())
        ASSERT_LT(static_cast<unsigned char>(Byte), 0x80);
}

TEST_F(CaretHistoryTest, ADamagedFileGivesDefaultsAndIsMendedByTheNextWrite) {
    // The length is given because the data holds a NUL near its end; without it the array would
    // stop there, at 108 bytes instead of 110.
    WriteRaw(QByteArray("garbage\xff\xfe\n[/b.txt\nRow=8\n[/a.txt]\nRow=abc\nCol=-7\nTopRow=12x\nTopCol=5\n"
                        "Bookmarks=3,zz,,-4,9,1,2,3,4,5,6,7\n[]\n=\n\x00\x01", 110));
    TCaretHistoryFile History(File);
    // Each value falls back on its own: "abc", the negative -7 and "12x" with its trailing letter
    // all give 0, while the sound TopCol=5 in the same section is kept.
    EXPECT_EQ(History.ReadPosition(QStringLiteral("/a.txt")), (TCaretPosition{0, 0, 0, 5}));
    // Twelve entries are given and the first ten count. "zz", the empty entry and -4 become -1,
    // the others keep their slots, and the final 6 and 7 are dropped.
    EXPECT_EQ(History.ReadBookmarks(QStringLiteral("/a.txt")), (TBookmarkRows{3, -1, -1, -1, 9, 1, 2, 3, 4, 5}));
    // The heading "[/b.txt" lacks its closing bracket, so the Row=8 below it belongs to no
    // document.
    EXPECT_EQ(History.ReadPosition(QStringLiteral("/b.txt")), Zero);
    EXPECT_TRUE(History.WritePosition(QStringLiteral("/a.txt"), {1, 2, 3, 4}));
    EXPECT_EQ(TCaretHistoryFile(File).ReadPosition(QStringLiteral("/a.txt")), (TCaretPosition{1, 2, 3, 4}));
}

TEST_F(CaretHistoryTest, AFileThatCannotBeReadGivesDefaultsAndIsNeverOverwritten) {
    QDir().mkpath(File); // a folder where the file should be
    TCaretHistoryFile History(File);
    EXPECT_EQ(History.ReadPosition(QStringLiteral("/a")), Zero);
    EXPECT_FALSE(History.WritePosition(QStringLiteral("/a"), {1, 1, 1, 1}));
    EXPECT_TRUE(QFileInfo(File).isDir());
}

TEST_F(CaretHistoryTest, KeysCompareExactlySoAKeyInAnotherCaseNeverHidesAWrittenValue) {
    // Found by fuzzing: "TOPRow" after "TopRow" made a position written for the file read back as 0.
    WriteRaw("[e]\nTopRow=\nTOPRow=\nrow=5\n");
    const TCaretPosition Written{7, 8, 9, 10};
    // Separate objects write and read, so the value has to pass through the file, where TOPRow
    // stands beside TopRow.
    ASSERT_TRUE(TCaretHistoryFile(File).WritePosition(QStringLiteral("e"), Written));
    EXPECT_EQ(TCaretHistoryFile(File).ReadPosition(QStringLiteral("e")), Written);
    // A key in another case reads as no key at all.
    WriteRaw("[e]\nrow=5\nTOPROW=6\n");
    EXPECT_EQ(TCaretHistoryFile(File).ReadPosition(QStringLiteral("e")), Zero);
}

TEST_F(CaretHistoryTest, NamesWithLineBreaksAreNotRememberedRatherThanBreakingTheFile) {
    TCaretHistoryFile History(File);
    // Written as it is, this name would put "[/b]]" on a line of its own, which would read as a
    // heading for a document "/b]". The write is refused, and the next one still works.
    EXPECT_FALSE(History.WritePosition(QStringLiteral("/a\n[/b]"), {5, 5, 5, 5}));
    EXPECT_TRUE(History.WritePosition(QStringLiteral("/c"), {1, 1, 1, 1}));
    TCaretHistoryFile Again(File);
    EXPECT_EQ(Again.DocumentCount(), 1);
    EXPECT_EQ(Again.ReadPosition(QStringLiteral("/b]")), Zero);
}

TEST_F(CaretHistoryTest, TheFileKeepsTheMostRecentlyWrittenDocuments) {
    TCaretHistoryFile History(File);
    // Leaving out 3 makes limit + 3 documents, so /f0, /f1 and /f2 fall out and /f4 is the oldest
    // left. The bookmark write moves /f4 to the newest end, and the new /f3 then pushes out /f5
    // instead.
    for (int i = 0; i < kCaretHistoryLimit + 4; ++i)
        if (i != 3) {
            ASSERT_TRUE(History.WritePosition(QStringLiteral("/f%1").arg(i), {i, 0, 0, 0}));
        }
    // Writing an old document again makes it the newest.
    ASSERT_TRUE(History.WriteBookmarks(QStringLiteral("/f4"), NoBookmarks()));
    ASSERT_TRUE(History.WritePosition(QStringLiteral("/f3"), {3, 0, 0, 0}));
    TCaretHistoryFile Again(File);
    EXPECT_EQ(Again.DocumentCount(), kCaretHistoryLimit);
    EXPECT_EQ(Again.ReadPosition(QStringLiteral("/f3")).Row, 3);
    EXPECT_EQ(Again.ReadPosition(QStringLiteral("/f4")).Row, 4); // its values moved with it
    for (int i : {0, 1, 2, 5})
        EXPECT_EQ(Again.ReadPosition(QStringLiteral("/f%1").arg(i)), Zero) << i;
    EXPECT_EQ(Again.ReadPosition(QStringLiteral("/f6")).Row, 6);
}

TEST_F(CaretHistoryTest, AnEditorsCaretAndBookmarksGoThroughTheUsersDataFolder) {
    // The variable has to be set before the history is dropped and the path asked for, so that the
    // lookup lands in the temporary folder and not in the user's own data.
    qputenv("XDG_DATA_HOME", Dir.path().toUtf8());
    FreeCaretHistory();
    EXPECT_EQ(GetCaretHistoryPath(), Dir.path() + QStringLiteral("/MorvaSoft/Quillet/FileRowColHistry.ini"));
    // The temporary folder started empty, so the calls above must have created this one.
    EXPECT_TRUE(QFileInfo(Dir.path() + QStringLiteral("/MorvaSoft/Quillet")).isDir());

    TMorvaEditorSP Editor;
    Editor.SetText(std::string(40, 'a') + std::string("\r\nb\r\nc\r\nd\r\ne\r\n"));
    EXPECT_FALSE(WriteCaretHistory(&Editor)); // untitled
    Editor.FFileName = QStringLiteral("/tmp/+メモ.txt");
    Editor.SetRow(3);
    Editor.SetCol(1);
    // PutRowMark takes the row first, then the bookmark number; 0 and 9 are the ends of the ten
    // slots.
    Editor.PutRowMark(2, 0);
    Editor.PutRowMark(4, 7);
    Editor.PutRowMark(1, 9);
    ASSERT_TRUE(WriteCaretHistory(&Editor));
    ASSERT_TRUE(WriteBookmarkHistory(&Editor));
    // Dropping the history here makes the reads below start from the file rather than from what
    // the writes left in memory.
    FreeCaretHistory();

    EXPECT_EQ(ReadCaretHistory(Editor.FFileName), (TCaretPosition{3, 1, Editor.TopRow(), Editor.TopCol()}));
    TMorvaEditorSP Reopened;
    // Row 0 has one character here but 40 in the first editor, so bookmarks kept as text offsets
    // instead of rows would land in the wrong place.
    Reopened.SetText("a\r\nb\r\nc\r\nd\r\ne\r\n");
    Reopened.FFileName = Editor.FFileName;
    ASSERT_TRUE(ReadBookmarkHistory(&Reopened));
    // GetRowMarks gives a bit set, with bookmark n as bit n.
    EXPECT_EQ(Reopened.GetRowMarks(2), 1u << 0);
    EXPECT_EQ(Reopened.GetRowMarks(4), 1u << 7);
    EXPECT_EQ(Reopened.GetRowMarks(1), 1u << 9);
    EXPECT_EQ(Reopened.GetRowMarks(0), 0u);
    FreeCaretHistory();
    // The environment belongs to the whole process; later tests must not be sent to a folder that
    // is deleted when this test ends.
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
