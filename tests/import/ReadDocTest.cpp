// Text of word-processor files: both text kinds, RTF, and files too short or too odd to hold text.
#include "tests/import/ImportFixtures.h"
#include "editor/import/ReadDoc.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace {

std::vector<std::string> LinesOf(const TStringList& Lines) {
    std::vector<std::string> lines;
    for (int i = 0; i < Lines.Count(); ++i)
        lines.push_back(Lines.Strings(i));
    return lines;
}

TEST(ReadDocTest, ReadsTheTextOfBothKinds) {
    const std::vector<std::string> byteText = {"first line", SJIS("second あいう"), std::string(600, 'x'), "last line"};
    const struct {
        const char* File;
        std::vector<std::string> Lines;
    } cases[] = {
        // The zero block at the recorded start is passed over, a block starting with a zero byte is
        // skipped, and control characters below 0A are dropped.
        {"wide.doc", {"Line one", "Line two", SJIS("三行目end")}},
        {"bytes.doc", byteText},
        {"bytes-nocr.doc", byteText}, // the last line is kept without its CR
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TStringList lines;
        TReadDoc reader;
        EXPECT_EQ(reader.GetText(FixturePath(c.File), lines), 0);
        EXPECT_EQ(LinesOf(lines), c.Lines);
    }
}

TEST(ReadDocTest, AnRtfFileIsReportedAndLeavesTheLinesAlone) {
    TStringList lines;
    lines.Add("kept");
    EXPECT_EQ(TReadDoc().GetText(FixturePath("text.rtf.doc"), lines), 1);
    EXPECT_EQ(LinesOf(lines), std::vector<std::string>{"kept"});
}

TEST(ReadDocTest, FilesWithoutReadableText) {
    QTemporaryDir dir;
    QByteArray farText(1024, '\0'); // 16-bit kind: the text start and end lie far beyond the file
    PutU32(farText, 536, 0x7FFFFF00);
    PutU32(farText, 540, 0xFFFFFFFF);
    QByteArray zeroRun(4096, '\0'); // 16-bit kind, nothing but zeros after the start
    PutU32(zeroRun, 540, 0xFFFFFFFF);
    const struct {
        const char* What;
        QString Path;
    } cases[] = {
        {"no file", dir.filePath("missing.doc")},
        {"shorter than the header", WriteFile(dir, "short.doc", QByteArray(543, 'a'))},
        {"text beyond the file", WriteFile(dir, "far.doc", farText)},
        {"only zeros after the start", WriteFile(dir, "zeros.doc", zeroRun)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TStringList lines;
        EXPECT_EQ(TReadDoc().GetText(c.Path, lines), 0);
        EXPECT_EQ(lines.Count(), 0);
    }
}

TEST(ReadDocTest, ByteTextThatCannotBeReadRaises) {
    QTemporaryDir dir;
    QByteArray file(700, '\0'); // byte-text kind, ending before the text would begin at 768
    file[516] = '\x69';
    TStringList lines;
    try {
        TReadDoc().GetText(WriteFile(dir, "cut.doc", file), lines);
        ADD_FAILURE() << "no exception";
    } catch (const EReadDocError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイルを全て読み込むことが出来ませんでした.");
    }
}

} // namespace
