// Wide INI files: how a file is parsed and written back, typed values, wide values and names, and
// writes that fail.
#include "platform/Cp932.h"
#include "base/store/MemIniFileW.h"
#include "base/store/StringsIniFile.h"
#include "tests/base/TempTree.h"
#include "encoding/Utf7.h"

#include <QBuffer>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using IniFileWTest = TempTree;

// Values with plus signs that are no UTF-7 of ours.
const char* const kPlainValues[] = {"C++", "a+b", "1+1=2", "x + y", "+", "a+", "+AGE", "plain"};

// Literals in this source are UTF-8, while byte values in the INI classes are Shift JIS, so
// Japanese byte texts are converted here first.
std::string Sjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

TEST_F(IniFileWTest, ParsesTrimmedLinesAndWritesBackTheKeptOnes) {
    MakeFile("in.ini", "\xEF\xBB\xBF[First]\r\n"
                       "kept=the mark hides nothing\r\n"
                       "[ Sec ]\r\n"
                       "  key = value  \r\n"
                       ";x=1\r\n"
                       "\r\n"
                       "no equals sign\n"
                       "\tEmpty=\r\n"
                       "[S]\r\na=old\r\n"
                       "[s]\r\na=new\r\nb=2\r\n");
    TMemIniFileW ini(PathOf("in.ini"));
    // Section and key names are matched without regard to case. The byte order mark must not
    // become part of the first line, or [First] would not be recognised.
    EXPECT_EQ(ini.ReadString("first", "KEPT", "?"), "the mark hides nothing");
    EXPECT_EQ(ini.ReadString("sec", "KEY", "?"), "value");
    EXPECT_EQ(ini.ReadString("Sec", "Empty", "?"), "");
    // A line starting with a semicolon is dropped on reading, so it is also absent from the file
    // written below.
    EXPECT_EQ(ini.ReadString("Sec", ";x", "?"), "?");
    EXPECT_EQ(ini.ReadString("Sec", "missing", "?"), "?");
    EXPECT_EQ(ini.ReadString("nowhere", "key", "?"), "?");
    // Of two sections of one name the later one is read and written.
    EXPECT_EQ(ini.ReadString("S", "a", "?"), "new");
    // Both changes reach the later section [s]: it gains c and loses b, because "B" matches b. The
    // earlier [S] is written back as it was.
    ini.WriteString("S", "c", "3");
    ini.WriteString("New", "k", "v");
    ini.DeleteKey("s", "B");
    ASSERT_TRUE(ini.UpdateFile());
    // Each section is followed by one empty line, whatever spacing the input had. Names keep the
    // spelling of the file, blanks around them go, and the line without an equals sign survives.
    EXPECT_EQ(Contents("in.ini"), "[First]\r\nkept=the mark hides nothing\r\n\r\n"
                                  "[Sec]\r\nkey=value\r\nno equals sign\r\nEmpty=\r\n\r\n"
                                  "[S]\r\na=old\r\n\r\n"
                                  "[s]\r\na=new\r\nc=3\r\n\r\n"
                                  "[New]\r\nk=v\r\n\r\n");

    // A key before the first section header belongs to no section and is lost on writing.
    MakeFile("orphan.ini", "a=1\r\n[Only]\r\nb=2\r\n");
    TMemIniFileW orphan(PathOf("orphan.ini"));
    ASSERT_TRUE(orphan.UpdateFile());
    EXPECT_EQ(Contents("orphan.ini"), "[Only]\r\nb=2\r\n\r\n");
}

// Whatever a value holds, the file gives it back byte for byte; plain values keep their plain form.
TEST_F(IniFileWTest, EveryValueReadsBackAsWritten) {
    struct Case {
        std::string Value;
        // Null when only the round trip is checked and not the form in the file.
        const char* Line; // as the file holds it
    };
    const Case Cases[] = {
        {"> ", "v=\"> \""},
        {"  both ends\t", "v=\"  both ends\\x09\""},
        {"one\r\ntwo\nthree\r", "v=\"one\\x0D\\x0Atwo\\x0Athree\\x0D\""},
        {Sjis(" 表示\\ \"引用\" "), nullptr}, // trail bytes 0x5C and a quote inside
        {"\"a b\",c", "v=\"a b\",c"},        // comma text as always
        {"\"a b\"", "v=\"a b\""},             // looks quoted, holds nothing to undo: as it is
        {"\" a\"", "v=\"\\\" a\\\"\""},    // as it is, it would read back as " a"
        {"C:\\new dir\\x41", "v=C:\\new dir\\x41"},
        {"", "v="},
        {" ", "v=\" \""},
    };
    // Quotes are added where the plain form would not survive: blanks at an end would be trimmed
    // and a break would split the line. Control characters become two-digit upper-case hex, so a
    // tab is written as \x09. Backslashes in a value that needs no quoting stay single.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value);
        TMemIniFileW ini(PathOf("values.ini"));
        ini.WriteString("S", "v", C.Value);
        ASSERT_TRUE(ini.UpdateFile());
        if (C.Line) {
            EXPECT_EQ(Contents("values.ini"), QByteArray("[S]\r\n") + C.Line + "\r\n\r\n");
        }
        // A second object reads from disk, so the comparison does not merely see what the first
        // one holds in memory.
        TMemIniFileW again(PathOf("values.ini"));
        EXPECT_EQ(again.ReadString("S", "v", "?"), C.Value);
    }
    // A file written by hand: a quoted value reads as its content only when the writer would make it so.
    MakeFile("hand.ini", "[S]\r\na=\"C:\\x\\y z\"\r\nb=\" spaced \"\r\nc=\"\\x0d\"\r\n");
    TMemIniFileW hand(PathOf("hand.ini"));
    // The content C:\x\y z has no need of quotes, so they belong to the value. The blanks around
    // "spaced" do need them, so they come off. In the last one the hex digits are lower case,
    // which the writer does not produce, so the text stays as it is.
    EXPECT_EQ(hand.ReadString("S", "a", "?"), "\"C:\\x\\y z\"");
    EXPECT_EQ(hand.ReadString("S", "b", "?"), " spaced ");
    EXPECT_EQ(hand.ReadString("S", "c", "?"), "\"\\x0d\"");
}

TEST_F(IniFileWTest, ListsSectionsKeysAndLinesAndErasesSections) {
    MakeFile("in.ini", "[A]\r\nx=1\r\nloose\r\ny=2\r\n[B]\r\n");
    TMemIniFileW ini(PathOf("in.ini"));
    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.Text(), "A\r\nB\r\n");
    ini.ReadSection("a", list);
    // The line without an equals sign has no key name and appears as an empty entry, which keeps
    // the three lines of the section in step.
    EXPECT_EQ(list.Text(), "x\r\n\r\ny\r\n");
    ini.ReadSectionValues("A", list);
    EXPECT_EQ(list.Text(), "x=1\r\nloose\r\ny=2\r\n");
    ini.EraseSection("A");
    ini.ReadSections(list);
    EXPECT_EQ(list.Text(), "B\r\n");
    ini.Clear();
    ini.ReadSections(list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IniFileWTest, TypedValuesReadWhatTheyWriteAndDefaultOnAnythingElse) {
    // An empty file name gives an object that works in memory only.
    TMemIniFileW ini{QString()};
    struct Case {
        const char* text;
        int expected;
    };
    // Hex may fill all 32 bits, so 0xFFFFFFFF reads as -1. Decimal 2147483648 is one more than an
    // int holds and gives the default. "1F" lacks a prefix, and "12abc" is refused as a whole, not
    // read as 12.
    for (const Case c : {Case{"0x1F", 31}, {"0X1f", 31}, {"0x", -7}, {"1F", -7}, {"-15", -15}, {"$10", 16},
                         {"", -7}, {"0xFFFFFFFF", -1}, {"2147483648", -7}, {"12abc", -7}}) {
        ini.WriteString("T", "i", c.text);
        EXPECT_EQ(ini.ReadInteger("T", "i", -7), c.expected) << c.text;
    }
    ini.WriteString("T", "b", "2");
    EXPECT_TRUE(ini.ReadBool("T", "b", false));
    EXPECT_TRUE(ini.ReadBool("T", "missing", true));
    ini.WriteBool("T", "b", false);
    EXPECT_EQ(ini.ReadString("T", "b", ""), "0");

    ini.WriteFloat("T", "f", 0.1);
    EXPECT_EQ(ini.ReadString("T", "f", ""), "0.1");
    EXPECT_EQ(ini.ReadFloat("T", "f", 5), 0.1);
    // The comma is not taken as a decimal mark, so the default 5 comes back.
    ini.WriteString("T", "f", "1,5");
    EXPECT_EQ(ini.ReadFloat("T", "f", 5), 5);

    const QDateTime when(QDate(2010, 4, 5), QTime(9, 8, 7));
    ini.WriteDateTime("T", "dt", when);
    // The hour is written without a leading zero, unlike month, day, minute and second.
    EXPECT_EQ(ini.ReadString("T", "dt", ""), "2010/04/05 9:08:07");
    EXPECT_EQ(ini.ReadDateTime("T", "dt", QDateTime()), when);
    ini.WriteDate("T", "d", when.date());
    EXPECT_EQ(ini.ReadString("T", "d", ""), "2010/04/05");
    EXPECT_EQ(ini.ReadDate("T", "d", QDate()), when.date());
    ini.WriteTime("T", "t", when.time());
    EXPECT_EQ(ini.ReadTime("T", "t", QTime()), when.time());
    // April has 30 days, so a well-formed but impossible date gives the default. Single-digit
    // months and days, as in the next value, are accepted.
    ini.WriteString("T", "d", "2010/4/31");
    EXPECT_EQ(ini.ReadDate("T", "d", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    ini.WriteString("T", "d", "2010/4/5");
    EXPECT_EQ(ini.ReadDate("T", "d", QDate()), QDate(2010, 4, 5));
}

TEST_F(IniFileWTest, BinaryStreamsAreUpperCaseHexReadInAtThePosition) {
    TMemIniFileW ini{QString()};
    QByteArray source("\x00\xAB\x7F\xFF", 4);
    QBuffer in(&source);
    in.open(QIODevice::ReadOnly);
    // Writing starts at the stream's position, so the leading 00 is left out and three bytes are
    // stored.
    in.seek(1);
    ini.WriteBinaryStream("B", "data", in);
    EXPECT_EQ(ini.ReadString("B", "data", ""), "AB7FFF");

    QBuffer out;
    out.open(QIODevice::ReadWrite);
    out.write("xyz");
    // Decoded bytes go in at position 1: x stays, y and z are overwritten and the stream grows by
    // one. The position is put back afterwards.
    out.seek(1);
    EXPECT_EQ(ini.ReadBinaryStream("B", "data", out), 3);
    EXPECT_EQ(out.pos(), 1);
    EXPECT_EQ(out.data(), QByteArray("x\xAB\x7F\xFF", 4));
    EXPECT_EQ(ini.ReadBinaryStream("B", "missing", out), 0);
    // G is no hex digit. Afterwards just the first byte differs, x having become 00, yet the
    // result is 4. That equals the stream's length counted from position 0, as the 3 above equals
    // 4 - 1.
    ini.WriteString("B", "bad", "4G1");
    out.seek(0);
    EXPECT_EQ(ini.ReadBinaryStream("B", "bad", out), 4);
    EXPECT_EQ(out.data(), QByteArray("\x00\xAB\x7F\xFF", 4));
}

TEST_F(IniFileWTest, WideValuesAndNamesSurviveAndPlainValuesReadAsWritten) {
    const QString wide = QStringLiteral("한국 😀 é + ü");
    const QString path = PathOf(QStringLiteral("фолдер/履歴.ini"));
    // The folder has to exist first, because UpdateFile fails when it is missing.
    MakeFolder(QStringLiteral("фолдер"));
    {
        TMemIniFileW ini(path);
        ini.WriteWideString("W", "v", wide);
        ini.WriteWideStringByWideKey(QStringLiteral("/home/ü/😀.txt"), QStringLiteral("Ключ"), wide);
        ini.WriteIntegerByWideKey(QStringLiteral("/home/ü/😀.txt"), QStringLiteral("Row"), 42);
        for (std::size_t i = 0; i < std::size(kPlainValues); ++i)
            ini.WriteString("P", "p" + std::to_string(i), kPlainValues[i]);
        ini.WriteString("P", "sjis", Sjis("日本語+テキスト"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    TMemIniFileW ini(path);
    EXPECT_EQ(ini.ReadWideString("W", "v", ""), wide);
    // Names written through the wide-key operations are UTF-7 in the file, plain ASCII.
    EXPECT_EQ(ini.ReadString(WideToUTF7(QStringLiteral("/home/ü/😀.txt")), WideToUTF7(QStringLiteral("Row")), ""), "42");
    // The key was written as "Row"; names given as wide text ignore case too.
    EXPECT_EQ(ini.ReadIntegerByWideKey(QStringLiteral("/home/ü/😀.txt"), QStringLiteral("row"), 0), 42);
    EXPECT_EQ(ini.ReadIntegerByWideKey(QStringLiteral("/home/else"), QStringLiteral("Row"), 3), 3);
    EXPECT_EQ(ini.ReadWideStringByWideKey("/home/else", Sjis("Ключ"), "dflt"), "dflt");
    TMemIniFileW reread(path);
    TStringList sections;
    // Only section names are scanned for ASCII here. The value stored under "sjis" does hold bytes
    // above 0x7F.
    reread.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i)
        for (const char c : sections.Get(i))
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << sections.Get(i);

    for (std::size_t i = 0; i < std::size(kPlainValues); ++i)
        EXPECT_EQ(ini.ReadWideString("P", "p" + std::to_string(i), ""), QString::fromLatin1(kPlainValues[i]))
            << kPlainValues[i];
    // A Shift JIS value with a plus in it is converted to Unicode, and the plus stays a plus.
    EXPECT_EQ(ini.ReadWideString("P", "sjis", ""), QStringLiteral("日本語+テキスト"));
    EXPECT_EQ(ini.ReadWideString("P", "missing", "dflt"), "dflt");
    // Writers that put the optional marks into base64 runs are understood too.
    ini.WriteString("P", "marks", "a+ACMAIQ-b");
    // The base64 run ACMAIQ holds the UTF-16 units 0023 and 0021, which are # and !, and the minus
    // sign ends the run.
    EXPECT_EQ(ini.ReadWideString("P", "marks", ""), "a#!b");
}

TEST_F(IniFileWTest, WideKeyNamesFromByteNamesMatchTheWideWriters) {
    TMemIniFileW ini{QString()};
    ini.WriteWideStringByWideKey(QStringLiteral("履歴"), QStringLiteral("名前"), QStringLiteral("値😀"));
    // The byte names have to be turned from Shift JIS into Unicode before they are encoded as
    // UTF-7; otherwise they would not match the names the wide writer stored.
    EXPECT_EQ(ini.ReadWideStringByWideKey(Sjis("履歴"), Sjis("名前"), ""), QStringLiteral("値😀"));
}

TEST_F(IniFileWTest, UpdateFileReplacesWholeFilesAndReportsFailure) {
    MakeFile("long.ini", QByteArray(5000, 'x'));
    // A reader that holds the old file keeps seeing all of it: the new file replaces it whole.
    ASSERT_EQ(::link(QFile::encodeName(PathOf("long.ini")).constData(), QFile::encodeName(PathOf("reader.ini")).constData()), 0);
    TMemIniFileW ini(PathOf("long.ini"));
    ini.Clear();
    ini.WriteString("A", "k", "v");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(Contents("long.ini"), "[A]\r\nk=v\r\n\r\n");
    // This name is a hard link to the old content. Writing in place would have changed it as well,
    // so the 5000 bytes show that a new file took over the name.
    EXPECT_EQ(Contents("reader.ini"), QByteArray(5000, 'x'));
    EXPECT_EQ(QDir(Base).entryList(QDir::Files), (QStringList{"long.ini", "reader.ini"})) << "a temporary file was left";

    TMemIniFileW nowhere(PathOf("missing-folder/a.ini"));
    nowhere.WriteString("A", "k", "v");
    EXPECT_FALSE(nowhere.UpdateFile());
    MakeFolder("folder.ini");
    TMemIniFileW folder(PathOf("folder.ini"));
    folder.WriteString("A", "k", "v");
    EXPECT_FALSE(folder.UpdateFile());
    // The failed write must leave the folder that occupies the name in place.
    EXPECT_TRUE(QFileInfo(PathOf("folder.ini")).isDir());
    EXPECT_FALSE(TMemIniFileW(QString()).UpdateFile());
}

TEST_F(IniFileWTest, StringListsFillOneSection) {
    const std::string name = cp932::FromUnicode(PathOf("lists.ini"));
    {
        TStringsIniFile ini(name);
        TStringList lines;
        // Three lines give Count=3 and the keys 0 to 2. The empty line is kept, and only the first
        // equals sign separates key and value, so 2=three=3 reads back as "three=3".
        lines.SetText("one\r\n\r\nthree=3");
        ini.WriteStrings("L", lines);
        lines.Clear();
        // WriteStrings replaces the whole section: with an empty list the stale key goes and
        // Count=0 remains.
        ini.WriteString("E", "stale", "x");
        ini.WriteStrings("E", lines);
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(Contents("lists.ini"), "[L]\r\nCount=3\r\n0=one\r\n1=\r\n2=three=3\r\n\r\n[E]\r\nCount=0\r\n\r\n");
    TStringsIniFile ini(name);
    TStringList lines;
    // ReadStrings replaces what the list held, so "old" must not appear in the result.
    lines.Add("old");
    ini.ReadStrings("L", lines);
    EXPECT_EQ(lines.Text(), "one\r\n\r\nthree=3\r\n");
    // A damaged count makes no more lines than the section has keys.
    ini.WriteString("L", "Count", "2000000000");
    ini.ReadStrings("L", lines);
    // The section has four keys, Count, 0, 1 and 2, which caps the result at 4.
    EXPECT_EQ(lines.Count(), 4);
}

} // namespace
