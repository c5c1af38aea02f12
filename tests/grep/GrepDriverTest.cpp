// The run driver over temporary trees: every mode's rows, counts and files, the checks before a run,
// the files a run must leave alone, and stopping.
#include "platform/FileNameCodec.h"
#include "tests/grep/GrepFixture.h"
#include "editor/MorvaEditorSP.h"
#include "grep/MorvaUnicodeFindFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each hit row as file:line:column, sorted.
QStringList HitPlaces(const std::vector<TGrepResultRow>& Rows) {
    QStringList rows;
    for (const TGrepResultRow& row : Rows)
        rows << QString("%1:%2:%3").arg(QFileInfo(row.Path).fileName()).arg(row.Line).arg(row.Column);
    rows.sort();
    return rows;
}

// The text as a UTF-16 little-endian file with its byte-order mark.
QByteArray Utf16File(const QString& Text) {
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
}

QString Joined(const std::vector<TGrepResultRow>& Rows) {
    QStringList parts;
    for (const TGrepResultRow& row : Rows)
        parts << QString("%1:%2:%3:%4:%5").arg(QFileInfo(row.Path).fileName()).arg(row.Line).arg(row.Column).arg(row.DisplayText(), row.Marker);
    return parts.join(" | ");
}

TEST_F(GrepRun, SearchListsEveryHitWithLineAndByteColumn) {
    Write("a.txt", "no\r\nab\tab ab\r\n");
    Write("b.txt", "\x82\xa0" "ab\r\n"); // a double-byte character before the hit
    Write("c.txt", "nothing\r\n");
    Write("d.csv", "ab\r\n");
    Cond.ComboBoxFindStr = "ab";
    Driver->StartSearch();
    QStringList rows;
    for (const TGrepResultRow& row : Rows)
        rows << QString("%1:%2:%3:%4").arg(QFileInfo(row.Path).fileName()).arg(row.Line).arg(row.Column).arg(row.DisplayText());
    rows.sort();
    EXPECT_EQ(rows, QStringList({"a.txt:2:1:ab    ab ab", "a.txt:2:4:ab    ab ab", "a.txt:2:7:ab    ab ab",
                                 QString::fromUtf8("b.txt:1:3:あab")}));
    QStringList hitFiles = Driver->HitFiles();
    hitFiles.sort();
    EXPECT_EQ(hitFiles, QStringList({Path("a.txt"), Path("b.txt")}));
    EXPECT_EQ(Statuses.last(), QString("終了しました。"));
    EXPECT_FALSE(Driver->Running());
    EXPECT_EQ(Histories.MRUString.DecodedItems(), QStringList({"ab"}));
    EXPECT_EQ(Histories.MRUDir.DecodedItems(), QStringList({Root}));
}

TEST_F(GrepRun, AFolderGivenRelativeToTheCurrentOneGivesRowsThatOutliveTheRun) {
    // The run ends in the program's folder; the rows must still name their files then.
    Write("sub/a.txt", "ab\r\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(Root).path()));
    Cond.ComboBoxDir = QFileInfo(Root).fileName();
    Cond.ComboBoxFindStr = "ab";
    Driver->ProgramFolder = QDir::rootPath();
    Driver->StartSearch();
    const QString after = QDir::currentPath();
    QDir::setCurrent(before);
    EXPECT_EQ(after, QDir::rootPath());
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(QFileInfo(Rows[0].Path).canonicalFilePath(), QFileInfo(Path("sub/a.txt")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(Rows[0].Path).isAbsolute());
}

TEST_F(GrepRun, SearchWithoutHitsAndSearchesThatMatchNothing) {
    Write("a.txt", "x\r\nxx\r\n");
    Cond.ComboBoxFindStr = "zzz";
    Driver->StartSearch();
    EXPECT_TRUE(Rows.empty());
    EXPECT_EQ(Statuses.last(), QString("終了しました。"));

    Cond.CheckBoxRegexp = true;
    Cond.ComboBoxFindStr = "^";
    Driver->StartSearch();
    EXPECT_TRUE(Rows.empty());
    EXPECT_TRUE(Statuses.contains("検索結果が0バイトになる検索はサポートされていません。"));

    // A pattern that can match the empty text finds only its non-empty matches, and ends.
    Cond.ComboBoxFindStr = "x*";
    Driver->StartSearch();
    EXPECT_EQ(Joined(Rows), QString("a.txt:1:1:x: | a.txt:2:1:xx:"));

    // A pattern the engine refuses starts no run: the status says so, an error box gives the
    // engine's own words, and the rows of the run before stay.
    Cond.ComboBoxFindStr = "(";
    Driver->StartSearch();
    EXPECT_EQ(Joined(Rows), QString("a.txt:1:1:x: | a.txt:2:1:xx:"));
    EXPECT_TRUE(Statuses.contains("検索条件が不正です。"));
    EXPECT_FALSE(Driver->Running());
    const QString refusal = TMorvaEditorSP().PatternRefusal("(", moRegexp);
    ASSERT_FALSE(refusal.isEmpty());
    EXPECT_EQ(Errors, QStringList({refusal}));
}

// Characters the file's text has no Shift-JIS form for are read as "?", yet never match a typed "?".
TEST_F(GrepRun, CharactersWithoutAShiftJISFormMatchNoQuestionMark) {
    const QString line = QString::fromUtf8("텍스트 line? 𠮷\n");
    Write("u8.txt", line.toUtf8());
    Write("u16.txt", Utf16File(line));
    // Lines broken by a lone CR.
    Write("cr.txt", QString::fromUtf8("텍스트\rline? 𠮷\r").toUtf8());
    Cond.ComboBoxFindStr = "?";
    Driver->StartSearch();
    EXPECT_EQ(HitPlaces(Rows), QStringList({"cr.txt:2:5", "u16.txt:1:9", "u8.txt:1:9"}));
}

// The JIS forms of 〜 ‖ − — in a Unicode file are read as the code page 932 twins a typed find text
// becomes, so a search meets them as typed (and ～ too, which has the same twin); a replace in such a
// file is still refused, since its text would not give those characters back.
TEST_F(GrepRun, JisFormsInUnicodeFilesMeetTheTypedText) {
    const QString text = QString::fromUtf8("〜 ‖ − —\n텍～?\n");
    const QByteArray wide = Utf16File(text);
    Write("u8.txt", text.toUtf8());
    Write("u16.txt", wide);
    const std::pair<const char*, QStringList> cases[] = {
        {"〜", {"u16.txt:1:1", "u16.txt:2:2", "u8.txt:1:1", "u8.txt:2:2"}},
        // columns as the editor shows the line, each of 〜 ‖ − — as a one-byte "?"
        {"‖", {"u16.txt:1:3", "u8.txt:1:3"}},
        {"−", {"u16.txt:1:5", "u8.txt:1:5"}},
        {"—", {"u16.txt:1:7", "u8.txt:1:7"}},
        // the file's own "?", not the one that stands for 텍
        {"?", {"u16.txt:2:4", "u8.txt:2:4"}},
    };
    for (const auto& [find, expected] : cases) {
        Cond.ComboBoxFindStr = QString::fromUtf8(find);
        Driver->StartSearch();
        EXPECT_EQ(HitPlaces(Rows), expected) << find;
    }
    // the hit lines show the twins, not "?"
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows.front().DisplayText(), QString::fromUtf8("?～?"));
    Cond.ComboBoxFindStr = QString::fromUtf8("〜");
    Driver->StartSearch();
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows.front().DisplayText(), QString::fromUtf8("～ ∥ － ―"));

    Cond.ComboBoxReplaceStr = "x";
    Change(gmReplace);
    const QString refused = QString::fromUtf8("Shift-JISで表せない文字があるため保存しませんでした。");
    EXPECT_EQ(Joined(Rows), QString("u16.txt:-1:0:%1:1 | u8.txt:-1:0:%1:1").arg(refused));
    EXPECT_EQ(Read("u8.txt"), text.toUtf8());
    EXPECT_EQ(Read("u16.txt"), wide);
}

// Line anchors and "." meet every line's end whatever break the file has; counts as a line-by-line
// search of the same lines finds them.
TEST_F(GrepRun, LineAnchorsAndDotsAtEveryKindOfLineBreak) {
    const QStringList lines = {"東京", "東京都", "大東京", "京", "東京タワー", "京東京"};
    const std::pair<const char*, QString> files[] = {{"crlf.txt", "\r\n"}, {"lf.txt", "\n"}, {"cr.txt", "\r"}};
    const auto writeAll = [&] {
        for (const auto& [name, br] : files)
            Write(name, (lines.join(br) + br).toUtf8());
    };
    writeAll();
    Cond.CheckBoxRegexp = true;
    const std::pair<const char*, int> cases[] = {{"東京$", 3}, {"^東京", 3}, {"京$", 4}, {"東京.", 2}, {"京\\Z", 4}};
    for (const auto& [find, perFile] : cases) {
        Cond.ComboBoxFindStr = QString::fromUtf8(find);
        Driver->StartSearch();
        EXPECT_EQ(int(Rows.size()), 3 * perFile) << find;
    }

    Cond.ComboBoxFindStr = "京$";
    Cond.ComboBoxReplaceStr = "X";
    Change(gmReplace);
    EXPECT_EQ(Joined(Rows), QString("cr.txt:-1:0:4 個置き換えました。: | crlf.txt:-1:0:4 個置き換えました。: | "
                                    "lf.txt:-1:0:4 個置き換えました。:"));
    const QStringList replaced = {"東X", "東京都", "大東X", "X", "東京タワー", "京東X"};
    for (const auto& [name, br] : files)
        EXPECT_EQ(QString::fromUtf8(Read(name)), replaced.join(br) + br) << name;

    // Deleting the lines that end in the text.
    writeAll();
    Cond.ComboBoxFindStr = "東京$";
    Change(gmDeleteLines);
    for (const auto& [name, br] : files)
        EXPECT_EQ(QString::fromUtf8(Read(name)), QString("東京都%1京%1東京タワー%1").arg(br)) << name;
}

// A pattern that spans no lines meets each line without its break, in a search as in a line delete
// and a replace: "\\s", "[^a]" and the like never take a break, nor reach the next line through it.
TEST_F(GrepRun, PatternsOfOneLineNeverTakeTheLineBreaks) {
    struct TCase {
        const char* Find;
        QByteArray Text;
        QStringList Hits;    // file:line:column
        QByteArray Deleted;  // after deleting the lines with a hit
    };
    const TCase cases[] = {
        {"\\s+$", "one\r\ntwo  \r\nthree\r\nfour\r\n", {"f.txt:2:4"}, "one\r\nthree\r\nfour\r\n"},
        {"\\s+$", "keep me\r\nkeep too\r\n\r\nlast", {}, "keep me\r\nkeep too\r\n\r\nlast"},
        {"\\s+$", "a \nb\rc\t\rd\n", {"f.txt:1:2", "f.txt:3:2"}, "b\rd\n"},
        {"^\\s+", "a\r\n\r\n  b\r\n", {"f.txt:3:1"}, "a\r\n\r\n"},
        {"\\s{2,}", "a  b\r\nc\r\n\r\nd\r\n", {"f.txt:1:2"}, "c\r\n\r\nd\r\n"},
        {"[^a]", "aaaa\r\n\r\nab\r\n", {"f.txt:3:2"}, "aaaa\r\n\r\n"},
        {"\\W", "x\r\ny\r\n", {}, "x\r\ny\r\n"},
    };
    Cond.CheckBoxRegexp = true;
    for (const TCase& c : cases) {
        Write("f.txt", c.Text);
        Cond.ComboBoxFindStr = c.Find;
        Driver->StartSearch();
        EXPECT_EQ(HitPlaces(Rows), c.Hits) << c.Find << " in " << c.Text.toStdString();
        Cond.ComboBoxDelete = 0;
        Change(gmDeleteLines);
        EXPECT_EQ(Read("f.txt"), c.Deleted) << c.Find << " in " << c.Text.toStdString();
        // The replace goes through the same lines.
        Write("f.txt", c.Text);
        Cond.ComboBoxReplaceStr = "#";
        Change(gmReplace);
        EXPECT_EQ(Read("f.txt").count('#'), c.Hits.size()) << c.Find << " in " << c.Text.toStdString();
    }
}

// Characters without a Shift-JIS form are one character each to "." and classes, whatever their code,
// so a hit that takes one is listed like any other; the other hits of their lines stay too.
TEST_F(GrepRun, CharactersWithoutAShiftJISFormAreCharactersToDotsAndClasses) {
    const QByteArray text = QString::fromUtf8("foo 😀 bar\nx😀 foo bar\nİstanbul ve izmir\nfoo bar\n").toUtf8();
    Write("u8.txt", text);
    Cond.CheckBoxRegexp = true;
    // the lines grep -E lists in the same file
    const std::pair<const char*, QStringList> cases[] = {
        {"foo.*bar", {"u8.txt:1:1", "u8.txt:2:4", "u8.txt:4:1"}},
        {"x.*bar", {"u8.txt:2:1"}},
        {".+", {"u8.txt:1:1", "u8.txt:2:1", "u8.txt:3:1", "u8.txt:4:1"}},
        {"[^ a-z]", {"u8.txt:1:5", "u8.txt:2:2", "u8.txt:3:1"}},
        {"\\?", {}},
    };
    for (const auto& [find, expected] : cases) {
        Cond.ComboBoxFindStr = QString::fromUtf8(find);
        Driver->StartSearch();
        EXPECT_EQ(HitPlaces(Rows), expected) << find;
    }
    // The hit lines still show what the file holds.
    Cond.ComboBoxFindStr = "x.*bar";
    Driver->StartSearch();
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].DisplayText(), QString::fromUtf8("x? foo bar"));

    Cond.ComboBoxFindStr = ".+";
    Cond.ComboBoxReplaceStr = "x";
    Change(gmReplace);
    EXPECT_EQ(Joined(Rows), QString::fromUtf8("u8.txt:-1:0:Shift-JISで表せない文字があるため保存しませんでした。:1"));
    EXPECT_EQ(Read("u8.txt"), text);
}

// Input methods type 〜 ‖ − — in their JIS forms: the find, replace and mask boxes take them as the
// code page 932 twins 0x8160 0x8161 0x817C 0x815C, so they are searched, written and matched, not
// refused or taken as "?" (which as a mask would match any one character).
TEST_F(GrepRun, JisFormsInTheBoxesAreTheirShiftJISTwins) {
    const QByteArray Twins("\x81\x60\x81\x61\x81\x7C\x81\x5C");
    Write(QStringLiteral("\u301Ca.txt"), "a" + Twins + "b\r\n");
    Write("xa.txt", "a" + Twins + "b\r\n");
    Cond.ComboBoxFindStr = QStringLiteral("\u301C\u2016\u2212\u2014");
    Cond.ComboBoxFile = QStringLiteral("\u301C*.txt");
    Driver->StartSearch();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Joined(Rows), QStringLiteral("\u301Ca.txt:1:2:a\uFF5E\u2225\uFF0D\u2015b:"));

    Cond.ComboBoxFindStr = QStringLiteral("\u301C");
    Cond.ComboBoxReplaceStr = QStringLiteral("\u2014\u2212\u2016");
    Change(gmReplace);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Read(QStringLiteral("\u301Ca.txt")), QByteArray("a\x81\x5C\x81\x7C\x81\x61\x81\x61\x81\x7C\x81\x5C"
                                                             "b\r\n"));
    EXPECT_EQ(Read("xa.txt"), "a" + Twins + "b\r\n") << "the mask names the wave dash, not any character";
}

// ¢ £ ¬ typed take the code page 932 forms 0x8191 0x8192 0x81CA, the forms a file's own ¢ £ ¬ and
// ￠ ￡ ￢ are read as: the search meets them in a Shift-JIS file and in both forms in a UTF-8 file.
TEST_F(GrepRun, CentPoundAndNotTypedMeetTheirFormsInEveryFile) {
    Write("s.txt", "\x89\xBF\x8A\x69\x81\x91\x81\x92\x81\xCA\r\n"); // 価格￠￡￢
    Write("u8.txt", QString::fromUtf8("価格¢£¬\n価格￠￡￢\n").toUtf8());
    Cond.ComboBoxFindStr = QString::fromUtf8("¢£¬");
    Driver->StartSearch();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(HitPlaces(Rows), QStringList({"s.txt:1:5", "u8.txt:1:5", "u8.txt:2:5"}));
}

TEST_F(GrepRun, AFindTextShiftJISCannotHoldIsRefusedBeforeAnyRun) {
    Write("k.txt", QString("한국어 텍스트\n").toUtf8());
    Cond.ComboBoxFindStr = "한국어";
    Driver->StartSearch();
    const QString refusal = "Shift-JISで表せない文字が検索文字列か置換文字列にあります。\n処理を実行できません。";
    EXPECT_EQ(Errors, QStringList({refusal}));
    EXPECT_TRUE(Rows.empty());
    EXPECT_TRUE(Statuses.isEmpty());
    EXPECT_EQ(RunningCalls, 0);

    // A replace is refused for the find text too when the replace text is clean: it would otherwise
    // replace every "?" of the files.
    Write("q.txt", "a?b\r\n");
    Cond.ComboBoxReplaceStr = "x";
    Change(gmReplace);
    EXPECT_EQ(Errors, QStringList({refusal, refusal}));
    EXPECT_EQ(Read("q.txt"), QByteArray("a?b\r\n"));
}

// A search reads lines of any length; files it cannot show get one row each saying why, and no row
// of their text.
TEST_F(GrepRun, LongLinesAreSearchedAndBinaryFilesGetARowSayingWhyTheyWereSkipped) {
    Write("long.txt", QByteArray(40000, 'x') + " ab\r\nab\r\n");
    Write("bin.dat", QByteArray("ab\0\x01\x02 ab\nab\n", 12));
    Write("ok.txt", "ab\r\n");
    const QString tooLong = "32767バイトを超える行があるため処理しませんでした。";
    const QString binary = "バイナリファイルのため検索しませんでした。";
    Cond.ComboBoxFile = "*";
    // Plain letters are first looked for in the files' bytes; a regular expression loads every file.
    for (const char* find : {"ab", "a.?b"}) {
        Cond.ComboBoxFindStr = find;
        Cond.CheckBoxRegexp = QByteArray(find) != "ab";
        Driver->StartSearch();
        QStringList rows = Joined(Rows).split(" | ");
        rows.sort();
        ASSERT_EQ(rows.size(), 4) << find;
        EXPECT_EQ(rows[0], "bin.dat:-1:0:" + binary + ":1") << find;
        EXPECT_TRUE(rows[1].startsWith("long.txt:1:40002:")) << find;
        EXPECT_EQ(rows[2], "long.txt:2:1:ab:") << find;
        EXPECT_EQ(rows[3], "ok.txt:1:1:ab:") << find;
        QStringList hitFiles = Driver->HitFiles();
        hitFiles.sort();
        EXPECT_EQ(hitFiles, QStringList({Path("long.txt"), Path("ok.txt")})) << find;
    }
    // A changing job made in the work editor, whose rows do not take the line, says so and leaves the file.
    Cond.ComboBoxFindStr = "ab";
    Cond.CheckBoxRegexp = false;
    Cond.ComboBoxFile = "*.txt";
    Change(gmTrim);
    EXPECT_EQ(Joined(Rows), QString("long.txt:-1:0:%1:1").arg(tooLong));
    EXPECT_EQ(Read("long.txt"), QByteArray(40000, 'x') + " ab\r\nab\r\n");
}

TEST_F(GrepRun, FilesWhoseNamesAreNoUtf8AreSearchedAndEverySkippedFileGetsARow) {
    // A Shift-JIS name, and a folder whose name is no UTF-8 either, as the bytes they are.
    const QByteArray root = QFile::encodeName(Root);
    const QByteArray sjisName = root + "/\x82\xa0.txt";
    const QByteArray folder = root + "/d\xff";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    for (const QByteArray& name : {sjisName, folder + "/in.txt"}) {
        QFile file(DecodeFileName(name));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("ax\r\n");
    }
    Write("ok.txt", "ax\r\n");
    Write("odd.txt", "\xFF\xFE" "A"); // a byte-order mark and no character after it

    Cond.ComboBoxFindStr = "x";
    Driver->StartSearch();
    // Each row by its path's bytes below the root, in hexadecimal.
    const auto hex = [](const QByteArray& Bytes) { return QString::fromLatin1(Bytes.toHex()); };
    QStringList rows;
    for (const TGrepResultRow& row : Rows)
        rows << hex(EncodeFileName(row.Path).mid(root.size() + 1)) + u':' + Joined({row}).section(u':', 1);
    QStringList expected = {hex("\x82\xa0.txt") + ":1:2:ax:", hex("d\xff/in.txt") + ":1:2:ax:",
                            hex("odd.txt") + ":-1:0:文字コードを変換できないため処理しませんでした。:1",
                            hex("ok.txt") + ":1:2:ax:"};
    rows.sort();
    expected.sort();
    EXPECT_EQ(rows, expected);

    // A change reaches them and saves them under their own names.
    Cond.ComboBoxReplaceStr = "y";
    Change(gmReplace);
    QStringList texts = RowTexts();
    texts.sort();
    EXPECT_EQ(texts, QStringList({"1 個置き換えました。", "1 個置き換えました。", "1 個置き換えました。",
                                  "文字コードを変換できないため処理しませんでした。"}));
    EXPECT_EQ(Read("ok.txt"), QByteArray("ay\r\n"));
    for (const QByteArray& name : {sjisName, folder + "/in.txt"}) {
        QFile file(DecodeFileName(name));
        const int fd = ::open(name.constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        EXPECT_EQ(file.readAll(), QByteArray("ay\r\n"));
    }
    // No second file under a stand-in name.
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(root.constData()), ::closedir);
    int entries = 0;
    while (const dirent* entry = ::readdir(listing.get()))
        entries += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
    EXPECT_EQ(entries, 4);

    // A file that cannot be read (the superuser reads every file).
    Write("locked.txt", "ax\r\n");
    QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner);
    if (::geteuid() != 0) {
        Cond.ComboBoxFile = "locked.txt";
        Driver->StartSearch();
        EXPECT_EQ(Joined(Rows), QString("locked.txt:-1:0:ファイルを読み込めないため処理しませんでした。:1"));
    }
}

// Characters beyond the first plane in a name: U+1F4DD and U+1F480 have low surrogates that look like
// stand-ins for bytes that are no UTF-8, U+1F600 and U+20BB7 do not.
TEST_F(GrepRun, FilesNamedWithCharactersBeyondTheFirstPlaneAreSearchedAndChanged) {
    const QStringList names = {QStringLiteral("\U0001F4DDmemo.txt"), QStringLiteral("\U0001F480.txt"),
                               QStringLiteral("\U0001F600.txt"), QStringLiteral("\U00020BB7.txt")};
    for (const QString& name : names)
        Write(name, "ax\r\n");
    Cond.ComboBoxFindStr = "x";
    Driver->StartSearch();
    QStringList rows = Joined(Rows).split(" | ");
    rows.sort();
    QStringList expected;
    for (const QString& name : names)
        expected << name + ":1:2:ax:";
    expected.sort();
    EXPECT_EQ(rows, expected);

    Cond.ComboBoxReplaceStr = "y";
    Change(gmReplace);
    EXPECT_EQ(RowTexts(), QStringList(names.size(), QStringLiteral("1 個置き換えました。")));
    for (const QString& name : names)
        EXPECT_EQ(Read(name), QByteArray("ay\r\n")) << name.toStdString();
    EXPECT_EQ(Names().size(), names.size());
}

TEST_F(GrepRun, ReplaceRewritesOnlyFilesWithHits) {
    Write("a.txt", "cat cat\r\ndog\r\n");
    Write("b.txt", "dog\r\n");
    Cond.ComboBoxFindStr = "cat";
    Cond.ComboBoxReplaceStr = "lion";
    Cond.CheckBoxBackup = true;
    Change(gmReplace);
    EXPECT_EQ(Questions, QStringList({"置換処理を実行します。\nこの処理はやり直しができません。実行しますか？\n"}));
    EXPECT_EQ(Read("a.txt"), QByteArray("lion lion\r\ndog\r\n"));
    EXPECT_EQ(Read("b.txt"), QByteArray("dog\r\n"));
    EXPECT_EQ(Joined(Rows), QString("a.txt:-1:0:2 個置き換えました。:"));
    // One backup, of the changed file only.
    EXPECT_EQ(Names().filter(".bak").size(), 1);
    EXPECT_EQ(Histories.MRUReplace.DecodedItems(), QStringList({"lion"}));
}

TEST_F(GrepRun, WorkerThreadsKeepTheWalkersOrder) {
    for (int n = 0; n < 40; ++n)
        Write(QString("d%1/f%2.txt").arg(n % 4).arg(n), QByteArray("x\r\nhit ").repeated(n % 5 + 1) + "\r\n");
    Cond.ComboBoxFindStr = "hit";
    Cond.ComboBoxReplaceStr = "hat";
    const auto run = [this](int Threads, TGrepMode Mode) {
        Driver->WorkerThreads = Threads;
        if (Mode == gmSearch)
            Driver->StartSearch();
        else
            Change(Mode);
        QStringList rows;
        for (const TGrepResultRow& row : Rows)
            rows << QString("%1:%2:%3:%4").arg(row.Path).arg(row.Line).arg(row.Column).arg(row.DisplayText());
        return rows;
    };
    const QStringList oneByOne = run(1, gmSearch);
    EXPECT_EQ(oneByOne.size(), 40 * 3);
    EXPECT_EQ(run(6, gmSearch), oneByOne);
    EXPECT_EQ(Driver->HitFiles().size(), 40);
    // A window that takes a file's rows at once gets the same rows, a file at a time.
    std::vector<std::size_t> batches;
    Host.AddResultRows = [this, &batches](const std::vector<TGrepResultRow>& Batch) {
        batches.push_back(Batch.size());
        Rows.insert(Rows.end(), Batch.begin(), Batch.end());
    };
    EXPECT_EQ(run(6, gmSearch), oneByOne);
    std::vector<std::size_t> perFile;
    for (int r = 0; r < oneByOne.size(); ++r)
        if (r > 0 && oneByOne[r].section(':', 0, 0) == oneByOne[r - 1].section(':', 0, 0))
            ++perFile.back();
        else
            perFile.push_back(1);
    EXPECT_EQ(batches, perFile);
    Host.AddResultRows = nullptr;
    // The replace changes the files in the same order, one row each.
    QStringList files;
    for (const QString& row : oneByOne)
        if (files.isEmpty() || files.last() != row.section(':', 0, 0))
            files << row.section(':', 0, 0);
    ASSERT_EQ(files.size(), 40);
    const QStringList replaced = run(6, gmReplace);
    ASSERT_EQ(replaced.size(), 40);
    for (int n = 0; n < 40; ++n)
        EXPECT_EQ(replaced[n].section(':', 0, 0), files[n]);
    EXPECT_EQ(Read("d1/f5.txt"), QByteArray("x\r\nhat \r\n"));
}

TEST_F(GrepRun, AFileUnderSeveralNamesIsChangedOnceInEveryMode) {
    // A second pass over the file shows in its bytes (the replace's result holds the find text again)
    // or in a second row and write (the other modes).
    const struct {
        TGrepMode Mode;
        const char* Find;
        QByteArray Bytes;
    } cases[] = {
        {gmReplace, "1.0", "v1.0\r\n"},
        {gmDeleteLines, "x", "x\r\nkeep\r\n"},
        {gmConvertEncoding, "", "\x82\xa0+\r\n"}, // to UTF-7
        {gmIndent, "", "\tx\r\n"},
        {gmTrim, "", "x  \r\n"},
    };
    Cond.ComboBoxReplaceStr = "1.0.1";
    Cond.ComboBoxEncodeTo = 7;
    for (const int threads : {1, 3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", threads " << threads);
            QDir(Root).removeRecursively();
            // a.txt under a second name (h.txt), behind two links, and a file of the same bytes alone.
            Write("a.txt", c.Bytes);
            Write("c.txt", c.Bytes);
            ASSERT_EQ(::link(QFile::encodeName(Path("a.txt")).constData(), QFile::encodeName(Path("h.txt")).constData()), 0);
            ASSERT_TRUE(QFile::link(Path("a.txt"), Path("s.txt")));
            QDir().mkpath(Path("sub"));
            ASSERT_TRUE(QFile::link("../a.txt", Path("sub/t.txt")));
            Driver->WorkerThreads = threads;
            Cond.ComboBoxFindStr = c.Find;
            Change(c.Mode);
            EXPECT_NE(Read("c.txt"), c.Bytes);
            EXPECT_EQ(Read("a.txt"), Read("c.txt"));
            EXPECT_EQ(Read("h.txt"), Read("c.txt"));
            QStringList names;
            for (const TGrepResultRow& row : Rows) {
                names << QFileInfo(row.Path).fileName();
                EXPECT_EQ(row.Marker, QString()) << row.DisplayText().toStdString();
            }
            EXPECT_TRUE(names.removeOne("c.txt"));
            EXPECT_EQ(names.size(), 1) << names.join(u' ').toStdString();
            EXPECT_TRUE(names.size() == 1 && QStringList({"a.txt", "h.txt", "s.txt", "t.txt"}).contains(names[0]));
            EXPECT_TRUE(QFileInfo(Path("s.txt")).isSymLink());
            EXPECT_TRUE(QFileInfo(Path("sub/t.txt")).isSymLink());
            EXPECT_EQ(QFileInfo(Path("h.txt")).size(), QFileInfo(Path("c.txt")).size());
        }
    }
}

TEST_F(GrepRun, FilesSharingABackupNameGetOneEach) {
    Write("n.txt", "old txt\r\n");
    Write("n.csv", "old csv\r\n");
    Driver->Writer().Today = [] { return QDate(2024, 3, 5); };
    Cond.ComboBoxFile = "*.txt;*.csv";
    Cond.ComboBoxFindStr = "old";
    Cond.ComboBoxReplaceStr = "new";
    Cond.CheckBoxBackup = true;
    Change(gmReplace);
    EXPECT_EQ(Names(), QStringList({"n.csv", "n.txt", "n_20240305.bak", "n_20240305_1.bak"}));
    QStringList backups = {QString(Read("n_20240305.bak")), QString(Read("n_20240305_1.bak"))};
    backups.sort();
    EXPECT_EQ(backups, QStringList({"old csv\r\n", "old txt\r\n"}));
    EXPECT_EQ(Read("n.txt"), QByteArray("new txt\r\n"));
    EXPECT_EQ(Read("n.csv"), QByteArray("new csv\r\n"));
}

TEST_F(GrepRun, BackupsOfTheRunAreNeverWalked) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Write(name, "a\r\n");
    Cond.ComboBoxFile = "*";
    Cond.ComboBoxFindStr = "a";
    Cond.ComboBoxReplaceStr = "aa";
    Cond.CheckBoxBackup = true;
    Change(gmReplace);
    EXPECT_TRUE(Errors.isEmpty());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(Read(name), QByteArray("aa\r\n")) << name;
    const QStringList backups = Names().filter(".bak");
    ASSERT_EQ(backups.size(), 3);
    for (const QString& backup : backups)
        EXPECT_EQ(Read(backup), QByteArray("a\r\n"));
    EXPECT_EQ(Rows.size(), 3u);
}

TEST_F(GrepRun, FilesThatWouldNotComeBackAreLeftByteForByte) {
    const QByteArray utf8("caf\xC3\xA9 a \n");           // "é" has no Shift-JIS form
    const QByteArray binary("a  \n\x00\x01\x02 a\n", 11); // NUL bytes
    const QByteArray unknown("\xFF\xFF\xFF\xFF a \n");     // no encoding fits
    Cond.ComboBoxFindStr = "a";
    Cond.ComboBoxReplaceStr = "b";
    Cond.RadioTabToSP = false; // blanks to tabs changes the indented lines
    Cond.ComboBoxCRLFTo = 1;   // CR LF: every file here would change
    for (TGrepMode mode : {gmReplace, gmDeleteLines, gmConvertEncoding, gmIndent, gmTrim}) {
        Write("u.txt", "  " + utf8);
        Write("bin.txt", binary);
        Write("unknown.txt", "  " + unknown);
        Change(mode);
        EXPECT_EQ(Read("u.txt"), "  " + utf8) << mode;
        EXPECT_EQ(Read("bin.txt"), binary) << mode;
        EXPECT_EQ(Read("unknown.txt"), "  " + unknown) << mode;
        EXPECT_EQ(Rows.size(), 3u) << mode;
        for (const TGrepResultRow& row : Rows)
            EXPECT_EQ(row.Marker, QString("1")) << mode << " " << row.DisplayText().toStdString();
    }
    EXPECT_EQ(Names(), QStringList({"bin.txt", "u.txt", "unknown.txt"}));
}

TEST_F(GrepRun, DeleteLinesWithOrWithoutHits) {
    Write("a.txt", "keep\r\nkill me\r\nkeep\r\nkill\r\n");
    Write("b.txt", "none here\r\n");
    Cond.ComboBoxFindStr = "kill";
    Change(gmDeleteLines);
    EXPECT_EQ(Read("a.txt"), QByteArray("keep\r\nkeep\r\n"));
    EXPECT_EQ(Joined(Rows), QString("a.txt:-1:0:2 行削除しました。:"));

    // A deleted last line without a break takes no break of the line before it.
    Write("a.txt", "keep\r\nkill");
    Change(gmDeleteLines);
    EXPECT_EQ(Read("a.txt"), QByteArray("keep\r\n"));

    Write("a.txt", "keep\r\nkill me\r\nkeep");
    Cond.ComboBoxDelete = 1; // the lines without a hit; a file without any hit stays whole
    Change(gmDeleteLines);
    EXPECT_EQ(Read("a.txt"), QByteArray("kill me\r\n"));
    Write("a.txt", "kill\r\nkeep\r\nkill");
    Change(gmDeleteLines);
    EXPECT_EQ(Read("a.txt"), QByteArray("kill\r\nkill"));
    EXPECT_EQ(Read("b.txt"), QByteArray("none here\r\n"));
}

TEST_F(GrepRun, ConvertEncodingAndLineEnd) {
    Write("s.txt", "\x82\xa0\r\nb\r\n");
    Cond.ComboBoxCRLFTo = 0; // "無変換", and Shift-JIS to Shift-JIS: nothing to do
    Change(gmConvertEncoding);
    EXPECT_TRUE(Rows.empty());

    Cond.ComboBoxCRLFTo = 3; // "LF ONLY"
    Change(gmConvertEncoding);
    EXPECT_EQ(Read("s.txt"), QByteArray("\x82\xa0\nb\n"));
    EXPECT_EQ(Joined(Rows), QString("s.txt:-1:0:SJIS変換に成功しました。:"));

    Cond.ComboBoxEncodeTo = 6; // UTF-8 without a byte-order mark
    Change(gmConvertEncoding);
    EXPECT_EQ(Read("s.txt"), QByteArray("\xE3\x81\x82\nb\n"));
    EXPECT_EQ(Joined(Rows), QString("s.txt:-1:0:UTF8N変換に成功しました。:"));
}

TEST_F(GrepRun, IndentAndTrimCountChangedLines) {
    Write("i.txt", "\tx\r\n\t\ty\r\nz\r\n");
    Cond.ComboBoxTabCount = "4";
    Change(gmIndent);
    EXPECT_EQ(Read("i.txt"), QByteArray("    x\r\n        y\r\nz\r\n"));
    EXPECT_EQ(Joined(Rows), QString("i.txt:-1:0:2箇所インデント変換しました。:"));

    Write("i.txt", "     x\r\n");
    Cond.RadioTabToSP = false; // five blanks at width 4 round up to two tabs
    Change(gmIndent);
    EXPECT_EQ(Read("i.txt"), QByteArray("\t\tx\r\n"));

    Write("i.txt", "a \t\r\nb\x81\x40\r\nc\r\n"); // blank and tab, then a full-width space
    Change(gmTrim);
    EXPECT_EQ(Read("i.txt"), QByteArray("a\r\nb\r\nc\r\n"));
    EXPECT_EQ(Joined(Rows), QString("i.txt:-1:0:2行の行末を削除しました。:"));
}

TEST_F(GrepRun, AChangeRunOverManyFilesChangesEachOnceAndLeavesNoNewFileBehind) {
    // More files than a batch holds, in one folder whose every name the mask takes: the walk goes on
    // beside the new files waiting for their batch, and after a batch beside the replaced files. A
    // new file of this process, as the walk may meet one while it waits, is passed by.
    constexpr int files = 300;
    for (int n = 0; n < files; ++n)
        Write(QString("f%1").arg(n, 3, 10, QChar('0')), "x \r\n");
    const QString waiting = QString(".qsave-%1-AbCdEf").arg(::getpid());
    Write(waiting, "x \r\n");
    Cond.ComboBoxFile = "*";
    Change(gmTrim);
    EXPECT_EQ(int(Rows.size()), files);
    for (const TGrepResultRow& row : Rows)
        EXPECT_EQ(row.Text, QString("1行の行末を削除しました。")) << row.Path.toStdString();
    QStringList names = Names();
    EXPECT_EQ(names.size(), files + 1);
    EXPECT_EQ(Read(waiting), QByteArray("x \r\n"));
    names.removeAll(waiting);
    for (const QString& name : names)
        EXPECT_EQ(Read(name), QByteArray("x\r\n")) << name.toStdString();
}

TEST_F(GrepRun, TemporaryFilesOfOtherProcessesAreNeitherListedNorChanged) {
    // With the mask "*" a run meets the temporary files of saves and runs: one a killed process left
    // (it may hold the only whole new or old text of a file), one a running process writes, and, as
    // root, one another user's killed process left. None is searched or rewritten; only this user's
    // left file is named, once a run, and stays. Names that merely look like ours are documents.
    const pid_t gone = EndedProcess();
    const QString left = QString(".qsave-%1-AbCdEf").arg(gone);
    const QString running = QString(".qsave-%1-GhIjKl").arg(::getppid());
    const QString foreign = QString("sub/.qsave-%1-MnOpQr").arg(gone);
    const QStringList documents = {"a.txt", QString(".qsave-%1-notes.txt").arg(gone), QString(".qsave-%1-AbC").arg(gone),
                                   QString(".qsave-x-AbCdEf")};
    QStringList temporaries = {left, running};
    if (::geteuid() == 0) {
        Write(foreign, "hit\r\n");
        ASSERT_EQ(::chown(QFile::encodeName(Path(foreign)).constData(), 65534, 65534), 0);
        temporaries << foreign;
    }
    for (const QString& name : documents + QStringList{left, running})
        Write(name, "hit\r\n");
    const QString named = "中断された保存が残した一時ファイルのため処理しませんでした。中身を確かめてから削除してください。";
    const auto sortedRows = [this] {
        QStringList rows;
        for (const TGrepResultRow& row : Rows)
            rows << QString("%1:%2:%3:%4").arg(QFileInfo(row.Path).fileName()).arg(row.Line).arg(row.DisplayText(), row.Marker);
        rows.sort();
        return rows;
    };
    Cond.ComboBoxFile = "*";
    Cond.ComboBoxFindStr = "hit";
    Cond.ComboBoxReplaceStr = "HIT";
    for (const TGrepMode mode : {gmSearch, gmReplace}) {
        SCOPED_TRACE(int(mode));
        if (mode == gmSearch)
            Driver->StartSearch();
        else
            Change(mode);
        const QString done = mode == gmSearch ? QString("hit") : QString("1 個置き換えました。");
        const int line = mode == gmSearch ? 1 : -1;
        QStringList expected = {left + ":-1:" + named + ":1"};
        for (const QString& name : documents)
            expected << QString("%1:%2:%3:").arg(name).arg(line).arg(done);
        expected.sort();
        EXPECT_EQ(sortedRows(), expected);
        for (const QString& name : temporaries)
            EXPECT_EQ(Read(name), QByteArray("hit\r\n")) << name.toStdString();
    }
    for (const QString& name : documents)
        EXPECT_EQ(Read(name), QByteArray("HIT\r\n")) << name.toStdString();
}

TEST_F(GrepRun, ChecksBeforeAChangeRun) {
    Write("a.txt", "a\r\n");
    Cond.ComboBoxFindStr = "a";
    Cond.ComboBoxReplaceStr = "b";
    Cond.CheckBoxBackup = true;
    for (const char* mask : {"*.*", "data.*", "*.txt;*.*"}) {
        Cond.ComboBoxFile = mask;
        Change(gmReplace);
    }
    EXPECT_EQ(Errors.size(), 3);
    EXPECT_EQ(Errors.first(), QString("現在の設定では無限ループの可能性があります。\n処理を実行できません。"));
    EXPECT_TRUE(Questions.isEmpty());

    Cond.ComboBoxFile = "*";
    Answer = false;
    Change(gmReplace);
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(Read("a.txt"), QByteArray("a\r\n"));

    Cond.ComboBoxReplaceStr = QString::fromUtf8("é");
    Answer = true;
    Change(gmReplace);
    EXPECT_EQ(Errors.size(), 4);
    EXPECT_EQ(Read("a.txt"), QByteArray("a\r\n"));

    Cond.ComboBoxDir = Path("missing");
    Change(gmReplace);
    EXPECT_EQ(Errors.last(), Path("missing") + " は存在しません。");
    EXPECT_EQ(RunningCalls, 0);
}

TEST_F(GrepRun, MasksDepthAndButtonState) {
    Write("a.txt", "hit\r\n");
    Write("b.csv", "hit\r\n");
    Write("c.log", "hit\r\n");
    Write("1/2/deep.txt", "hit\r\n");
    Write("1/2/3/deeper.txt", "hit\r\n");
    Cond.ComboBoxFindStr = "hit";
    Cond.ComboBoxFile = "*.txt; *.csv";
    EXPECT_EQ(Driver->SplitFileMasks(), QStringList({"*.txt", "*.csv"}));
    Cond.CheckBoxKaiso = true;
    Cond.ComboBoxKaiso = "2";
    EXPECT_TRUE(Driver->ButtonState().Start);
    EXPECT_FALSE(Driver->ButtonState().Refine);
    Driver->StartSearch();
    EXPECT_EQ(Rows.size(), 3u);
    EXPECT_TRUE(Driver->ButtonState().Refine);
    Cond.ComboBoxFindStr.clear();
    EXPECT_FALSE(Driver->ButtonState().Start);
    Cond.FindBoxShown = false;
    EXPECT_TRUE(Driver->IsRunPossible());
    Cond.ComboBoxFile = QString::fromUtf8("\u3000");
    EXPECT_FALSE(Driver->IsRunPossible());
}

// However long one file keeps a thread, the window's events are handled again and again while the
// run waits for it: the file's hit line is measured only after the window has handled several events
// in turn, each posted once the one before was handled. A wait that holds the events until the file
// (or a batch of files) is done handles none of them, and the file goes on only when its wait for
// the next event gives up.
TEST_F(GrepRun, TheWindowHandlesItsEventsWhileAThreadWorksOnOneFile) {
    for (int n = 0; n < 4; ++n)
        Write(QString("f%1.txt").arg(n), "hit\r\n");
    Cond.ComboBoxFindStr = "hit";
    constexpr int kTurns = 5;
    std::mutex lock;
    std::condition_variable turned;
    int handled = 0;
    std::atomic<bool> slowTaken{false};
    Host.LineWidth = [&] {
        TGrepLineWidth width;
        width.Measure = [&](std::string_view, int& Unsure) {
            Unsure = 0;
            if (slowTaken.exchange(true))
                return 0;
            for (int turn = 1; turn <= kTurns; ++turn) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [&] {
                        const std::lock_guard<std::mutex> held(lock);
                        ++handled;
                        turned.notify_all();
                    },
                    Qt::QueuedConnection);
                std::unique_lock<std::mutex> held(lock);
                if (!turned.wait_for(held, std::chrono::seconds(20), [&] { return handled >= turn; }))
                    break;
            }
            return 0;
        };
        return width;
    };
    for (const int threads : {1, 2}) {
        handled = 0;
        slowTaken = false;
        Driver->WorkerThreads = threads;
        Driver->StartSearch();
        EXPECT_EQ(handled, kTurns) << threads;
        EXPECT_EQ(Rows.size(), 4u) << threads;
        EXPECT_EQ(Statuses.last(), QString("終了しました。"));
    }
}

TEST_F(GrepRun, StopKeepsRowsAndRefineReportsTheCancel) {
    for (int n = 0; n < 5; ++n)
        Write(QString("%1.txt").arg(n), "hit\r\n");
    Cond.ComboBoxFindStr = "hit";
    Host.AddResultRow = [this](const TGrepResultRow& Row) {
        Rows.push_back(Row);
        Driver->StopRun();
    };
    Driver->StartSearch();
    EXPECT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Statuses.last(), QString("終了しました。"));
    Statuses.clear();
    Driver->TBXButtonShiborikomiClick();
    EXPECT_EQ(Statuses, QStringList({"キャンセルされました。"}));
    EXPECT_EQ(Rows.size(), 1u);
}

// With the boxes as the window opens them (blind to case), ordinary patterns over long lines end with
// their hits, and a replace changes them, where the search used to give up.
TEST_F(GrepRun, OrdinaryPatternsBlindToCaseFinishOverLongLines) {
    QByteArray letters(10000, 'a');
    for (int n = 0; n < letters.size(); ++n)
        letters[n] = char('a' + n % 10);
    Write("short.txt", letters.left(1000) + "Z\n" + letters.left(1000) + "\n");
    Write("long.txt", letters + "Z\n");
    Cond.CheckBoxRegexp = true;
    ASSERT_FALSE(Cond.CheckBoxKubetu);
    const std::pair<const char*, const char*> cases[] = {{"c.*d.*z", "long.txt:1:3 | short.txt:1:3"},
                                                         {"a.*z", "long.txt:1:1 | short.txt:1:1"}};
    for (const auto& [find, hits] : cases) {
        Cond.ComboBoxFindStr = find;
        Driver->StartSearch();
        EXPECT_EQ(HitPlaces(Rows).join(" | "), QString(hits)) << find;
    }
    Cond.ComboBoxFindStr = "c.*d.*z";
    Cond.ComboBoxReplaceStr = "-";
    Change(gmReplace);
    EXPECT_EQ(Read("short.txt"), "ab-\n" + letters.left(1000) + "\n");
    EXPECT_EQ(Read("long.txt"), QByteArray("ab-\n"));
}

// A pattern that runs out of retries in one file gives that file a row saying so and leaves it
// unchanged; the other files are searched and changed, and the run ends as usual.
TEST_F(GrepRun, APatternThatGivesUpInOneFileStopsOnlyThatFile) {
    const QByteArray costly = QByteArray(60, 'a') + "!\r\n";
    const auto fresh = [&] {
        Write("a.txt", "aa\r\n");
        Write("b.txt", costly);
        Write("c.txt", "x\r\naaa\r\n");
    };
    const QString gaveUp = QString("b.txt:-1:0:%1:1").arg(SearchGaveUpMessage());
    const std::string searched = QStringList({"a.txt:1:1:aa:", gaveUp, "c.txt:2:1:aaa:"}).join(" | ").toStdString();
    const auto sortedRows = [this] {
        QStringList rows = Joined(Rows).split(" | ");
        rows.sort();
        return rows.join(" | ").toStdString();
    };
    Cond.CheckBoxRegexp = true;
    Cond.ComboBoxFindStr = "(a|aa)+$";
    fresh();
    Driver->StartSearch();
    EXPECT_EQ(sortedRows(), searched);
    EXPECT_EQ(Statuses.last(), QString("終了しました。"));
    QStringList hitFiles = Driver->HitFiles();
    hitFiles.sort();
    EXPECT_EQ(hitFiles, QStringList({Path("a.txt"), Path("c.txt")}));

    // the refine search of files that all had a hit
    Cond.ComboBoxFindStr = "a";
    Driver->StartSearch();
    ASSERT_EQ(Driver->HitFiles().size(), 3);
    Cond.ComboBoxFindStr = "(a|aa)+$";
    Driver->TBXButtonShiborikomiClick();
    EXPECT_EQ(sortedRows(), searched);
    EXPECT_FALSE(Statuses.contains("検索条件が不正です。"));

    Cond.ComboBoxReplaceStr = "R";
    fresh();
    Change(gmReplace);
    EXPECT_EQ(Read("a.txt"), QByteArray("R\r\n"));
    EXPECT_EQ(Read("b.txt"), costly);
    EXPECT_EQ(Read("c.txt"), QByteArray("x\r\nR\r\n"));
    EXPECT_TRUE(Joined(Rows).contains(gaveUp)) << Joined(Rows).toStdString();
    EXPECT_EQ(Statuses.last(), QString("終了しました。"));

    fresh();
    Change(gmDeleteLines);
    EXPECT_EQ(Read("a.txt"), QByteArray());
    EXPECT_EQ(Read("b.txt"), costly);
    EXPECT_EQ(Read("c.txt"), QByteArray("x\r\n"));
    EXPECT_TRUE(Joined(Rows).contains(gaveUp)) << Joined(Rows).toStdString();
    EXPECT_FALSE(Statuses.contains("検索条件が不正です。"));
}

// A long line the pattern gives up on costs the file only that line's hits: the others are listed,
// with the row that says the file was not searched whole. A change of such a file is not made at all.
TEST_F(GrepRun, ALineThePatternGivesUpOnLosesOnlyItsOwnHits) {
    const QByteArray text = "xaa\r\n" + QByteArray(10000, 'a') + "!\r\nbaa\r\n";
    Write("mixed.txt", text);
    Cond.CheckBoxRegexp = true;
    ASSERT_FALSE(Cond.CheckBoxKubetu);
    Cond.ComboBoxFindStr = "(a|aa)+$";
    Driver->StartSearch();
    EXPECT_EQ(Joined(Rows), QString("mixed.txt:1:2:xaa: | mixed.txt:3:2:baa: | mixed.txt:-1:0:%1:1")
                                .arg(SearchGaveUpMessage()));
    EXPECT_EQ(Driver->HitFiles(), QStringList({Path("mixed.txt")}));

    for (const int which : {0, 1}) {
        Cond.ComboBoxDelete = which;
        Change(gmDeleteLines);
        EXPECT_EQ(Read("mixed.txt"), text) << which;
    }
    Cond.ComboBoxReplaceStr = "R";
    Change(gmReplace);
    EXPECT_EQ(Read("mixed.txt"), text);
    EXPECT_EQ(Joined(Rows), QString("mixed.txt:-1:0:%1:1").arg(SearchGaveUpMessage()));
}

TEST_F(GrepRun, RefineSearchesTheLastHitFilesAgain) {
    Write("a.txt", "one two\r\n");
    Write("b.txt", "one\r\n");
    Write("c.txt", "two\r\n");
    Cond.ComboBoxFindStr = "one";
    Driver->StartSearch();
    ASSERT_EQ(Driver->HitFiles().size(), 2);
    Write("b.txt", "gone\r\n");
    Cond.ComboBoxFindStr = "two";
    Driver->TBXButtonShiborikomiClick();
    EXPECT_EQ(Joined(Rows), QString("a.txt:1:5:one two:"));
    // Every file that could be loaded stays in the list, with a hit or without.
    EXPECT_EQ(Driver->HitFiles().size(), 2);
}

} // namespace
