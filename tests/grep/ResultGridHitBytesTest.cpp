// Hits reach the result grid as the search's Shift-JIS bytes and become wide text only where they
// are shown, measured or written out: every output must be what the same rows give as wide text.
#include "encoding/EncodingCodes.h"
#include "tests/grep/GrepFixture.h"
#include "grep/GrepTextSearch.h"
#include "grep/MorvaUnicodeStrGridGrep.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

using G = TMorvaUnicodeStrGridGrep;

// Two grids fed the same rows: one with the rows as they come, one with their texts made wide first.
struct TGridPair {
    explicit TGridPair(const QString& Folder) {
        Bytes.SearchFolder = Wide.SearchFolder = Folder;
    }
    void Add(const std::vector<TGrepResultRow>& Rows) {
        for (const TGrepResultRow& row : Rows) {
            Bytes.AddResultRow(row);
            Wide.AddResultRow(row.Path, row.Line, row.DisplayText(), row.Column, row.Marker);
        }
        Bytes.AutoSizeColumns();
        Wide.AutoSizeColumns();
    }
    // Every cell, every column width, both exports and the editor list are the same.
    void ExpectSameOutputs(const QString& Folder) {
        ASSERT_EQ(Bytes.RowCount(), Wide.RowCount());
        for (int r = 0; r < Bytes.RowCount(); ++r)
            EXPECT_EQ(Bytes.RowTexts(r), Wide.RowTexts(r)) << r;
        for (int c = 0; c < G::rcCount; ++c)
            EXPECT_EQ(Bytes.ColWidths(c), Wide.ColWidths(c)) << c;
        for (const char* name : {"bytes.csv", "wide.csv", "bytes.tsv", "wide.tsv"}) {
            const QString path = Folder + u'/' + name;
            G& grid = name[0] == 'b' ? Bytes : Wide;
            ASSERT_TRUE(QString(name).endsWith("csv") ? grid.SaveAsCSV(path) : grid.SaveAsTSV(path)) << name;
        }
        EXPECT_EQ(ReadAll(Folder + "/bytes.csv"), ReadAll(Folder + "/wide.csv"));
        EXPECT_EQ(ReadAll(Folder + "/bytes.tsv"), ReadAll(Folder + "/wide.tsv"));
        QStringList bytesList, wideList;
        Bytes.BuildEditorList(bytesList);
        Wide.BuildEditorList(wideList);
        EXPECT_EQ(bytesList, wideList);
    }
    G Bytes, Wide;
};

// A run over a Shift-JIS file and a UTF-8 file whose hit lines hold characters outside ASCII.
TEST_F(GrepRun, HitsFromShiftJisAndUtf8FilesGiveTheSameOutputsAsWideText) {
    const QString sjisLine = QString::fromUtf8("\t表示　ｶﾀｶﾅ needle ①");
    Write("s.txt", "x\r\n" + QByteArray::fromStdString(WideToSJIS(sjisLine)) + "\r\n");
    Write("u.txt", QString::fromUtf8("日本語の行\r\n全角☆と needle と漢字\r\n").toUtf8());
    Cond.ComboBoxFindStr = "needle";
    Driver->StartSearch();
    ASSERT_EQ(Rows.size(), 2u);
    std::sort(Rows.begin(), Rows.end(), [](const auto& A, const auto& B) { return A.Path < B.Path; });
    for (const TGrepResultRow& row : Rows)
        EXPECT_FALSE(row.LineBytes.empty()) << "a hit keeps its line as bytes";

    TGridPair grids(Root);
    grids.Add(Rows);
    EXPECT_EQ(grids.Bytes.Cells(G::rcText, 1), QString::fromUtf8("    表示　ｶﾀｶﾅ needle ①"));
    EXPECT_EQ(grids.Bytes.Cells(G::rcText, 2), QString::fromUtf8("全角☆と needle と漢字"));
    EXPECT_EQ(grids.Bytes.Cells(G::rcLine, 2), "2");
    EXPECT_EQ(grids.Bytes.Cells(G::rcColumn, 1), "13"); // 12 bytes of the line before the hit, the tab one
    grids.ExpectSameOutputs(Dir.path());
}

// Byte sequences the converter treats on their own: a lead byte cut off by the end, a lead byte before
// a byte that cannot follow it, single-byte katakana, bytes with no character, tabs.
TEST(ResultGridHitBytes, OddByteSequencesAreShownAndMeasuredAsTheirWideText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each line is wider than the column's header, so that its own width sizes the column.
    const std::string w(12, 'W');
    const std::vector<TGrepHit> hits = {
        {0, 0, w + "abc\x82"},
        {1, 2, w + "\x81 x\x82\xa0"},
        {2, -1, w + "\xb1\xb2\xb3 \x80\xa0\xfd\xfe\xff"},
        {3, 0, "\ta\tb\t" + w},
        {4, 0, ""},
        {5, 0, std::string(300, 'W')},
    };
    const std::vector<TGrepResultRow> rows = HitRows(dir.path() + "/f.txt", hits);
    ASSERT_EQ(rows.size(), hits.size());
    EXPECT_EQ(rows[2].Line, 3);
    EXPECT_EQ(rows[2].Column, 0);
    EXPECT_EQ(rows[1].Column, 3);
    EXPECT_EQ(rows[3].DisplayText(), "    a    b    " + QString::fromStdString(w));
    EXPECT_EQ(rows[0].DisplayText(), SJISToWide(w + "abc\x82"));

    // Each row alone.
    for (const TGrepResultRow& row : rows) {
        SCOPED_TRACE(row.Line);
        TGridPair grids(dir.path());
        grids.Add({row});
        grids.ExpectSameOutputs(dir.path());
    }
    TGridPair grids(dir.path());
    grids.Add(rows);
    EXPECT_EQ(grids.Bytes.ColWidths(G::rcText), grids.Bytes.TextWidthW(QString(300, u'W')) + 8);
    grids.ExpectSameOutputs(dir.path());
}

// The hits on one line are rows of their own that show and measure the one line; a line measured
// once is enough, and the same text on the next line is a line of its own.
TEST(ResultGridHitBytes, HitsOnOneLineShareItsTextAndWidth) {
    const std::string line = "a\tFIXME fixme";
    const std::vector<TGrepHit> hits = {{0, 2, line}, {0, 8, line}, {1, 2, line}, {2, 0, "fixme"}};
    int measured = 0;
    const TGrepLineWidth width{[&measured](std::string_view SJIS, int& Unsure) {
                                   ++measured;
                                   Unsure = 0;
                                   return int(SJIS.size());
                               },
                               &measured};
    const std::vector<TGrepResultRow> rows = HitRows("f.txt", hits, width);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(measured, 3);
    const QString shown = QStringLiteral("a    FIXME fixme");
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rows[n].DisplayText(), shown);
        EXPECT_EQ(rows[n].TextWidth, shown.size());
        EXPECT_EQ(rows[n].Line, hits[n].Row + 1);
        EXPECT_EQ(rows[n].Column, hits[n].Col + 1);
    }
    EXPECT_EQ(rows[0].LineBytes.data(), rows[1].LineBytes.data());
    EXPECT_NE(rows[1].LineBytes.data(), rows[2].LineBytes.data());
    EXPECT_EQ(rows[3].DisplayText(), QStringLiteral("fixme"));
    EXPECT_EQ(rows[3].TextWidth, 5);
}

// The run measures hit lines on its threads with the characters the grid has met: the columns come
// out as wide as when the grid measures every line itself, a line with a character the grid has not
// met is left to the grid, and a measure made before the font changed is not taken.
TEST(ResultGridHitBytes, LinesMeasuredByTheRunSizeTheColumnsAsTheGridWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string kana = "\x82\xa0\x82\xa2"; // "あい"
    const std::string kanji = "\x8a\xbf\x8e\x9a"; // "漢字"
    std::vector<TGrepHit> hits;
    for (int k = 0; k < 40; ++k)
        hits.push_back({k, 0, std::string(std::size_t(k), 'i') + kana + "\tneedle " + (k % 3 ? kana : kanji)});
    const QString path = dir.path() + "/f.txt";
    const auto widthOf = [&](G& Grid, const TGrepLineWidth& Width) {
        Grid.SearchFolder = dir.path();
        Grid.AddResultRows(HitRows(path, hits, Width));
        Grid.AutoSizeColumns();
        return Grid.ColWidths(G::rcText);
    };
    G plain;
    const int expected = widthOf(plain, {});

    G grid;
    TGrepLineWidth cold = grid.LineWidth();
    int unsure = 0;
    EXPECT_GT(cold.Measure("plain ascii", unsure), 0);
    EXPECT_EQ(cold.Measure(kana, unsure), -1) << "no kana was met yet";
    // Met now: the kana, and the kanji of every third line.
    EXPECT_EQ(widthOf(grid, cold), expected);
    const TGrepLineWidth warm = grid.LineWidth();
    EXPECT_GT(warm.Measure(kana, unsure), 0);
    EXPECT_GT(warm.Measure(kanji, unsure), warm.Measure("\x8a", unsure));
    std::vector<TGrepResultRow> measured = HitRows(path, hits, warm);
    EXPECT_TRUE(std::all_of(measured.begin(), measured.end(), [](const TGrepResultRow& Row) { return Row.TextWidth > 0; }));
    grid.ClearResults();
    EXPECT_EQ(widthOf(grid, warm), expected);

    // Lines measured in the old font are measured again in the new one.
    G larger;
    larger.SetGridFontSize(14);
    const int expectedLarger = widthOf(larger, {});
    ASSERT_GT(expectedLarger, expected);
    grid.ClearResults();
    grid.SetGridFontSize(14);
    EXPECT_EQ(widthOf(grid, warm), expectedLarger);
}

// The run counts, with the width, the characters of a line that may be drawn wider than their
// advance, as the grid would: a blank after a character outside ASCII, a user-defined character, a
// byte that converts to no character of its own; a lead byte whose next byte makes no character is
// still one character with it.
TEST(ResultGridHitBytes, TheRunCountsUnsureCharactersAsTheGrid) {
    const struct {
        std::string Line;
        int Unsure;
    } cases[] = {{"plain words here", 0},        {"\xb1 x \xb1", 1},     {"\x82\xa0 \x82\xa0 a ", 2},
                 {"\xf0\x40\xf9\x40\x82\xa0", 2}, {"\x80\xa0\xfd" "a", 3}, {"\x81\x20x \x81\x20 ", 1}};
    G grid;
    grid.SearchFolder = "/tmp";
    std::vector<TGrepHit> hits;
    for (const auto& test : cases)
        hits.push_back({int(hits.size()), 0, test.Line});
    // The grid meets every character first, so that the run has their advances.
    grid.AddResultRows(HitRows("/tmp/f.txt", hits));
    const TGrepLineWidth run = grid.LineWidth();
    for (const auto& test : cases) {
        int unsure = -1;
        EXPECT_GT(run.Measure(test.Line, unsure), 0) << test.Line;
        EXPECT_EQ(unsure, test.Unsure) << test.Line;
    }
    int unsure = 0;
    EXPECT_EQ(G().LineWidth().Measure("\x82\xa0", unsure), -1);
    EXPECT_EQ(unsure, -1) << "nothing counted for a line the run cannot measure";
}

} // namespace

namespace {

// How far right of its cell's left edge a row's text leaves ink when its cell is drawn with room to
// spare: where its last character is drawn.
int InkRight(G& Grid, int Row) {
    const QRect rect(0, 0, 4000, Grid.CellRect(G::rcText, Row).height());
    QImage image(rect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Grid.DrawCell(painter, G::rcText, Row, rect);
    painter.end();
    const QRgb ground = image.pixel(rect.right(), 0);
    int right = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground)
                right = std::max(right, x + 1);
    return right;
}

std::string Repeated(const std::string& Text, int Times) {
    std::string out;
    for (int n = 0; n < Times; ++n)
        out += Text;
    return out;
}

} // namespace

// The text column holds every line as its cell draws it, whatever the advances of its characters
// add up to: kerned ASCII, half-width katakana with blanks after them, which the drawing takes from
// the Japanese font, bytes that convert to characters no font holds, and Japanese mixed with ASCII.
// Each line alone makes the column, and all of them in either order, measured by the run or not.
TEST(ResultGridHitBytes, TextColumnHoldsEveryLineAsItsCellDrawsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::string> lines = {
        Repeated("AVAVAV Wa To ", 6) + "end",
        std::string(12, 'W') + "\xb1\xb2\xb3 \x80\xa0\xfd\xfe\xff",
        Repeated("\xb6\xc0\xb6\xc5 ", 10) + "needle",
        Repeated("\x95\x5c\x8e\xa6 \xb6\xc0\xb6\xc5 needle \x82\xa0 ", 3) + "end",
    };
    const QString path = dir.path() + "/f.txt";
    const auto check = [&](const std::vector<std::string>& Lines, bool ByTheRun) {
        SCOPED_TRACE(testing::Message() << Lines.size() << " lines from the first, measured by the run: " << ByTheRun);
        G grid;
        grid.SearchFolder = dir.path();
        std::vector<TGrepHit> hits;
        for (const std::string& line : Lines)
            hits.push_back({int(hits.size()), 0, line});
        // Every character met once first, so that the run has their advances.
        if (ByTheRun)
            grid.AddResultRows(HitRows(path, hits));
        grid.AddResultRows(HitRows(path, hits, ByTheRun ? grid.LineWidth() : TGrepLineWidth{}));
        grid.AutoSizeColumns();
        grid.SetRow(0);
        const int column = grid.ColWidths(G::rcText);
        int widest = 0;
        for (int row = 1; row < grid.RowCount(); ++row) {
            ASSERT_FALSE(grid.IsHighlightedCell(G::rcText, row));
            const int right = InkRight(grid, row);
            EXPECT_LE(right, column) << "row " << row << " is cut off";
            widest = std::max(widest, right);
        }
        // The widest line drawn ends within the column's spare 8 pixels and the 2 it is drawn in by.
        EXPECT_GE(widest + 10, column);
    };
    for (const std::string& line : lines)
        for (const bool byTheRun : {false, true})
            check({line}, byTheRun);
    std::vector<std::string> all = lines;
    check(all, false);
    std::reverse(all.begin(), all.end());
    check(all, true);
}

// A run of more lines that may each be the widest than are measured as drawn still shows the widest
// whole: past those, a line counts as wide as it may be drawn.
TEST(ResultGridHitBytes, LinesPastThoseMeasuredAsDrawnAreNotCutOff) {
    G grid;
    grid.SearchFolder = "/tmp";
    std::vector<TGrepHit> hits;
    for (int k = 0; k < 1200; ++k)
        hits.push_back({k, 0, "needle " + std::string(std::size_t(k / 4), 'W') + std::string(std::size_t(k % 4), 'i')});
    grid.AddResultRows(HitRows("/tmp/f.txt", hits, grid.LineWidth()));
    grid.AutoSizeColumns();
    grid.SetRow(0);
    const int right = InkRight(grid, grid.RowCount() - 1);
    EXPECT_LE(right, grid.ColWidths(G::rcText));
    EXPECT_GE(right + 10 + grid.fontMetrics().height() / 4 + 1, grid.ColWidths(G::rcText));
}
