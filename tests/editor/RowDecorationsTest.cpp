// What the document editor paints over its rows: the mark each byte takes, the columns of bytes,
// own line numbers, and offscreen pixel probes of the marks, the caret-row colours, the bracket in a
// hit and the vertical and guide lines.
#include "engine/EngineStartup.h"
#include "platform/ImageList.h"
#include "editor/MorvaEditorOnig.h"
#include "editor/RowMarkRules.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- Mark rules

struct MarkHit {
    // Index counts bytes from 1 and Col counts columns from 0. A double-byte character is reported
    // once, under its lead byte: "\x87\x40\x82\xa0" gives {1, 0} and {3, 2}.
    int Index, Col;
    TByteMark Mark;
    // Lets EXPECT_EQ compare whole vectors, so a missing, surplus or reordered mark fails a case
    // just as a wrong one does.
    bool operator==(const MarkHit&) const = default;
};

// Collects the marks in the order ForEachByteMark reports them, under the default column rule.
// Brackets holds the 1-based byte positions that count as the bracket pair; left empty, no byte is
// a bracket.
std::vector<MarkHit> MarksOf(const std::string& Text, const TMarkSwitches& On, std::vector<int> Brackets = {}) {
    std::vector<MarkHit> marks;
    ForEachByteMark(
        Text, TColumnRule{}, On, [&](int Index) { return std::find(Brackets.begin(), Brackets.end(), Index) != Brackets.end(); },
        [&](int Index, int Col, TByteMark Mark) { marks.push_back({Index, Col, Mark}); });
    return marks;
}

// Takes pointers to the bool members, so a case names just the rules it wants. Flags not listed
// keep the default of TMarkSwitches, and the expected lists hold only while that default is off.
TMarkSwitches Switches(std::initializer_list<bool TMarkSwitches::*> On) {
    TMarkSwitches switches;
    for (bool TMarkSwitches::*flag : On)
        switches.*flag = true;
    return switches;
}

// A character gets at most one mark here, even when several switched-on rules fit it. The order of
// the rules is therefore part of what is tested: in "10" with both HalfDigit and ZeroBar on, the
// zero is reported as HalfDigit alone.
TEST(RowMarkRules, EachCharacterTakesTheFirstRuleThatApplies) {
    using M = TByteMark;
    using S = TMarkSwitches;
    struct Case {
        const char* Name;
        std::string Text;
        TMarkSwitches On;
        std::vector<int> Brackets;
        std::vector<MarkHit> Expected;
    };
    // In "a\tb" the tab starts at column 1 and runs to the stop at 8, so b is byte 3 at column 8.
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\x41A" would be one character, not two.
    const Case cases[] = {
        {"tab stretches to its stop", "a\tb", Switches({&S::Tab, &S::HalfAlpha}), {},
         {{1, 0, M::HalfAlpha}, {2, 1, M::Tab}, {3, 8, M::HalfAlpha}}},
        {"full-width space", "\x81\x40x", Switches({&S::DBSpace}), {}, {{1, 0, M::DBSpace}}},
        {"full-width space without its mark is double-byte", "\x81\x40", Switches({&S::DoubleByte}), {},
         {{1, 0, M::DoubleByte}}},
        {"machine-dependent before double-byte", "\x87\x40\x82\xa0", Switches({&S::PlatformDependent, &S::DoubleByte}), {},
         {{1, 0, M::PlatformDependent}, {3, 2, M::DoubleByte}}},
        {"trail byte that looks like a letter gets nothing", "\x83\x41" "A", Switches({&S::HalfAlpha}), {},
         {{3, 2, M::HalfAlpha}}},
        {"control character but not tab", "\x01\t", Switches({&S::Control}), {}, {{1, 0, M::Control}}},
        {"half-width katakana", "\xb1", Switches({&S::HalfKana}), {}, {{1, 0, M::HalfKana}}},
        {"digits in their colour win over the zero bar", "10", Switches({&S::HalfDigit, &S::ZeroBar}), {},
         {{1, 0, M::HalfDigit}, {2, 1, M::HalfDigit}}},
        {"zero bar only over zero", "10", Switches({&S::ZeroBar}), {}, {{2, 1, M::ZeroBar}}},
        {"blank", "a b", Switches({&S::Space}), {}, {{2, 1, M::Space}}},
        {"bracket of the pair only", "(a)(", Switches({&S::Bracket}), {1, 3}, {{1, 0, M::Bracket}, {3, 2, M::Bracket}}},
        {"no bracket while the mark is off", "(a)", S{}, {1, 3}, {}},
        {"a letter's colour wins over the bracket", "a", Switches({&S::HalfAlpha, &S::Bracket}), {1},
         {{1, 0, M::HalfAlpha}}},
        {"full-width bracket without double-byte mark", "\x81\x69" "a\x81\x6a", Switches({&S::Bracket}), {1, 4},
         {{1, 0, M::Bracket}, {4, 3, M::Bracket}}},
        {"lone lead byte at the end", "a\x82", Switches({&S::DoubleByte}), {}, {{2, 1, M::DoubleByte}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarksOf(c.Text, c.On, c.Brackets), c.Expected) << c.Name;
}

// The result is the column where the 1-based byte starts, that is, the width of what stands before
// it. In "a\tb" the letter and the tab fill columns 0 to 7, so byte 3 starts at 8.
TEST(RowMarkRules, ColumnOfByteCountsTabsAndDoubleByteCharacters) {
    const TColumnRule plain{};
    EXPECT_EQ(ColumnOfByte("a\tb", 3, plain), 8);
    EXPECT_EQ(ColumnOfByte("\x82\xa0x", 3, plain), 2);
    // A byte past the end gives the column just after the text.
    EXPECT_EQ(ColumnOfByte("ab", 9, plain), 2);
    EXPECT_EQ(ColumnOfByte("ab", 1, plain), 0);
    // The tab width is 8 and the wrap width 5. After "ab" the tab starts at column 2 and would run
    // to 8, but is cut at 5, which is where c starts.
    const TColumnRule wrapped{8, 5};
    EXPECT_EQ(ColumnOfByte("ab\tc", 4, wrapped), 5); // the tab stops at the wrap width
}

// The text is cut from the left or padded with blanks to the asked width. The digit count is the
// larger of the number's own digits and the asked columns, held to 8: 1002 with 3 columns needs 4,
// while nine digits or 10 columns both end at 8.
TEST(RowMarkRules, OwnLineNumbersKeepTheirLastDigitsAndTheBarGrowsUpToEight) {
    EXPECT_EQ(LineNumberText(1002, 3), "002");
    EXPECT_EQ(LineNumberText(7, 3), "  7");
    EXPECT_EQ(LineNumberText(123, 3), "123");
    EXPECT_EQ(OwnNumberDigits(1002, 3), 4);
    EXPECT_EQ(OwnNumberDigits(5, 3), 3);
    EXPECT_EQ(OwnNumberDigits(123456789, 3), 8);
    EXPECT_EQ(OwnNumberDigits(5, 10), 8);
}

// ---- Pixel probes

struct ProbeEditor : TMorvaEditorOnig {
    using TMorvaEditorOnig::FCloseParen;
    using TMorvaEditorOnig::FOpenParen;
    using TMorvaEditorOnig::FParenFound;
    // The pair is set for every row painted, whatever the caret's neighbourhood holds.
    std::vector<TParenInfo> Pair;
    // The pair is written right before the base class paints, so it replaces whatever the editor
    // found for itself. With Pair left empty the editor's own result stands.
    void PaintRowDecorations(const QRect& Rect, int X, bool Selected, int Row, const std::string& Text, int Y) override {
        if (Pair.size() == 2) {
            FOpenParen = Pair[0];
            FCloseParen = Pair[1];
            FParenFound = true;
        }
        TMorvaEditorOnig::PaintRowDecorations(Rect, X, Selected, Row, Text, Y);
    }
    QRegion Painted; // what the paints since the last reset covered
    // Regions are added up, so several partial repaints between a reset and a check count
    // together.
    void paintEvent(QPaintEvent* Event) override {
        Painted += Event->region();
        TMorvaEditorOnig::paintEvent(Event);
    }
};

// The pixel tests rely on magenta having full red and blue and no green; HasMagentaInk would not
// recognise another mark colour.
const QColor kMark(Qt::magenta), kOther(Qt::darkGreen);

struct RowDecorationsFixture : testing::Test {
    // The engine has to be initialised before an editor is constructed. The fixed size keeps
    // column 80 in view for the line tests, and the test that needs the keyboard focus sets its
    // own focus policy.
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<ProbeEditor>();
        Editor->resize(900, 200);
        Editor->setFocusPolicy(Qt::NoFocus);
    }
    // The events are processed before returning so that the window is laid out when a test asks
    // for ColumnX or row positions.
    void Show(const std::string& Text) {
        Editor->SetText(Text);
        Editor->show();
        QApplication::processEvents();
    }
    // Queued updates are handled first, so the picture shows the state after the last setter. The
    // grab sends a paint event of its own, which also adds to Painted. RGB32 has no transparency,
    // so colours can be compared exactly.
    QImage Render() {
        QApplication::processEvents();
        return Editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The y of a row in the viewport, counted from the current top row: the top row itself lies at
    // the top margin. Ask again after scrolling.
    int RowTop(int Row) const { return Editor->GetTopMargin() + (Row - Editor->TopRow()) * Editor->RowHeight(); }
    // The cell of a column in a row, one character wide.
    QRect Cell(int Row, int Col, int Width = 1) const {
        // The height is that of the font, while rows are RowHeight apart, so any spacing a row
        // adds below its glyphs is not probed.
        return QRect(Editor->ColumnX(Col), RowTop(Row), Width * Editor->CharWidth(), Editor->FontHeight());
    }
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the <= in both
    // loops. The area must lie within the image.
    static bool Any(const QImage& Shot, const QRect& Area, const std::function<bool(QColor)>& Test) {
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x)
                if (Test(Shot.pixelColor(x, y)))
                    return true;
        return false;
    }
    static bool Has(const QImage& Shot, const QRect& Area, const QColor& Colour) {
        return Any(Shot, Area, [&](QColor c) { return c == Colour; });
    }
    // A glyph in magenta leaves pixels leaning to it, whatever the smoothing of its edges.
    static bool HasMagentaInk(const QImage& Shot, const QRect& Area) {
        // Magenta half blended into white is about (255, 128, 255) and passes, as 128 is below
        // 195. Black, white and grey have equal channels and fail.
        return Any(Shot, Area, [](QColor c) { return c.green() < c.red() - 60 && c.green() < c.blue() - 60; });
    }
    std::unique_ptr<ProbeEditor> Editor;
};

TEST_F(RowDecorationsFixture, FullWidthSpaceFrameShowsItsRightHalfWhenScrolledHalfAway) {
    Editor->ExMarks()->DBSpaceMark()->SetColor(kMark);
    Editor->ExMarks()->DBSpaceMark()->SetVisible(true);
    // The space takes columns 1 and 2 after the x. The letters behind it make the row long enough
    // to scroll sideways.
    Show("x\x81\x40" + std::string(200, 'a') + "\r\n");
    // Half way down the cell a probe can meet only the sides of the frame, not its top or bottom
    // edge.
    const int w = Editor->CharWidth(), middle = RowTop(0) + Editor->FontHeight() / 2;
    QImage shot = Render();
    int x = Editor->ColumnX(1);
    EXPECT_EQ(shot.pixelColor(x, middle), kMark) << "left side";
    EXPECT_EQ(shot.pixelColor(x + 2 * w - 1, middle), kMark) << "right side";
    EXPECT_EQ(shot.pixelColor(x + w, RowTop(0) + 1), kMark) << "top edge";
    EXPECT_NE(shot.pixelColor(x + w, middle), kMark) << "inside";

    Editor->SetTopCol(2); // the space's left half is out of view
    shot = Render();
    // Scrolling moves the columns, so the x from before no longer holds. Column 1 now starts left
    // of the margin, and x + w is where the visible half begins.
    x = Editor->ColumnX(1);
    ASSERT_LT(x, Editor->GetLeftMargin());
    EXPECT_EQ(shot.pixelColor(x + 2 * w - 1, middle), kMark) << "right side";
    EXPECT_EQ(shot.pixelColor(x + w + 1, RowTop(0) + 1), kMark) << "top edge of the right half";
    EXPECT_NE(shot.pixelColor(x + w, middle), kMark) << "no side at the half's left";
}

TEST_F(RowDecorationsFixture, TabArrowStandsInTheFirstCellOnly) {
    Editor->ExMarks()->TabMark()->SetColor(kMark);
    Editor->ExMarks()->TabMark()->SetVisible(true);
    Show("\tX\r\n");
    const QImage shot = Render();
    EXPECT_TRUE(Has(shot, Cell(0, 0), kMark));
    // The tab covers columns 0 to 7; these are the seven cells after the arrow's.
    EXPECT_FALSE(Has(shot, Cell(0, 1, 7), kMark));
    EXPECT_FALSE(Has(shot, Cell(1, 0, 8), kMark)) << "the next row has no tab";
}

TEST_F(RowDecorationsFixture, DeleteRowMarkBeatsCurrentLineAndFollowsTheCaret) {
    const QColor current(Qt::cyan);
    Editor->ExMarks()->CurrentLine()->SetColor(current);
    Editor->ExMarks()->DeleteRowMark()->SetColor(kMark);
    Show("abc\r\ndef\r\n");
    // The caret reports its moves while the editor has the focus.
    Editor->setFocusPolicy(Qt::StrongFocus);
    Editor->activateWindow();
    Editor->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Editor->hasFocus());
    // Column 10 is beyond the three letters of either row, so the probes meet background and no
    // glyph.
    const QPoint row0 = Cell(0, 10).center(), row1 = Cell(1, 10).center();
    struct Case {
        bool CurrentShown, DeleteShown;
        QColor Caret;
    };
    const Case cases[] = {{false, false, Editor->Color()}, {true, false, current}, {true, true, kMark}, {false, true, kMark}};
    for (const Case& c : cases) {
        Editor->ExMarks()->CurrentLine()->SetVisible(c.CurrentShown);
        Editor->ExMarks()->DeleteRowMark()->SetVisible(c.DeleteShown);
        // The case before left the caret in row 1, so it is put back first.
        Editor->SetRowCol(0, 0);
        QImage shot = Render();
        EXPECT_EQ(shot.pixelColor(row0), c.Caret) << c.CurrentShown << c.DeleteShown;
        EXPECT_EQ(shot.pixelColor(row1), Editor->Color());
        // Render has just painted everything into Painted. The reset must come after it, and the
        // move below is followed by processEvents and not by Render, so that only the repaint
        // caused by the caret counts.
        Editor->Painted = {};
        Editor->SetRowCol(1, 0);
        QApplication::processEvents();
        // With neither mark shown the caret row looks like the others, and no repaint is demanded.
        if (c.Caret != Editor->Color()) {
            EXPECT_TRUE(Editor->Painted.contains(row0)) << "the old caret row is repainted";
            EXPECT_TRUE(Editor->Painted.contains(row1)) << "the new caret row is repainted";
        }
        shot = Render();
        EXPECT_EQ(shot.pixelColor(row0), Editor->Color()) << c.CurrentShown << c.DeleteShown;
        EXPECT_EQ(shot.pixelColor(row1), c.Caret) << c.CurrentShown << c.DeleteShown;
    }
}

TEST_F(RowDecorationsFixture, BracketInAFindHitKeepsTheHitBackground) {
    Editor->SetKakkoColor(kMark);
    Editor->ExMarks()->Hit()->SetBkColor(kOther);
    // Rows count from 0 and positions from 1: the closing bracket is the fourth byte, painted in
    // column 3.
    Editor->Pair = {{0, 1, "("}, {0, 4, ")"}};
    Show("(ab) x\r\nrow\r\n");
    Editor->SetRowCol(1, 0);
    Editor->SetFindString("(ab)");
    for (const bool findShown : {true, false}) {
        Editor->ExMarks()->FindMark()->SetVisible(findShown);
        const QImage shot = Render();
        const QColor background = findShown ? kOther : Editor->Color();
        for (const int col : {0, 3}) {
            const QRect cell = Cell(0, col);
            // The corner of the cell is taken as free of the glyph, so it shows the background
            // alone.
            EXPECT_EQ(shot.pixelColor(cell.topLeft()), background) << "bracket at " << col;
            EXPECT_TRUE(HasMagentaInk(shot, cell)) << "bracket at " << col;
        }
        EXPECT_FALSE(HasMagentaInk(shot, Cell(0, 1, 2))) << "letters keep their colour";
    }
}

TEST_F(RowDecorationsFixture, BracketWhereTheSearchGivesUpIsPaintedWithoutAHit) {
    if (!Editor->OnigLoaded())
        GTEST_SKIP() << "the regular-expression library is not installed";
    Editor->SetKakkoColor(kMark);
    Editor->ExMarks()->Hit()->SetBkColor(kOther);
    Editor->ExMarks()->FindMark()->SetVisible(true);
    // One bracket, sixty letters and the exclamation mark put the closing bracket at byte 63.
    Editor->Pair = {{0, 1, "("}, {0, 63, ")"}};
    Show("(" + std::string(60, 'a') + "!)");
    Editor->SetRowCol(0, 0);
    // The run of letters is never followed by the row's end, so there is no match. Sixty letters
    // can be split into ones and twos in over two trillion ways, which a backtracking search would
    // have to try before it could say so.
    Editor->SetFindString("(a|aa)+$");
    Editor->SetExSearchOptions(moRegexp);
    const QImage shot = Render();
    EXPECT_EQ(shot.pixelColor(Cell(0, 0).topLeft()), Editor->Color());
    EXPECT_TRUE(HasMagentaInk(shot, Cell(0, 0)));
}

TEST_F(RowDecorationsFixture, OwnNumbersShowTheLastDigitsInLeftbarColumns) {
    Editor->OwnLineNumbering = true;
    Editor->Leftbar()->SetColumn(3);
    Editor->Leftbar()->SetVisible(true);
    std::string text;
    for (int i = 0; i < 1003; ++i)
        text += "r\r\n";
    Show(text);
    Editor->SetTopRow(1000);
    // The bar is four digits wide for numbers above 999, though the text keeps to the three
    // columns set. The fourth cell therefore stays blank in the checks below.
    ASSERT_EQ(Editor->LeftbarDigits(), 4);
    const QImage shot = Render();
    const QColor background = Editor->Leftbar()->BkColor();
    // Digit cells start after the image bar and the left margin of the number bar. Any pixel off
    // the background counts as ink, whatever the digit's colour.
    const auto ink = [&](int Digit) {
        const int x = Editor->ImagebarWidth() + Editor->Leftbar()->LeftMargin() + Digit * Editor->CharWidth();
        const QRect cell(x, RowTop(1000), Editor->CharWidth(), Editor->FontHeight());
        return Any(shot, cell, [&](QColor c) { return c != background; });
    };
    // Row 1000 of a view based at 1 is number 1002, shown in three columns as "002".
    EXPECT_TRUE(ink(0));
    EXPECT_TRUE(ink(1));
    EXPECT_TRUE(ink(2));
    EXPECT_FALSE(ink(3));
}

TEST_F(RowDecorationsFixture, PlainBookmarkTakesTheDigitPlaceAndOtherMarksStandBeside) {
    TImageList marks;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, kMark, Qt::cyan};
    for (const QColor& colour : colours) {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(colour);
        marks.Add(image);
    }
    Editor->SetImageMarks(&marks);
    Editor->Imagebar()->SetMarkWidth(8);
    Editor->Imagebar()->SetVisible(true);
    Show("one\r\ntwo\r\nthree\r\n");
    // Mark 14 shows image 4 and mark 11 shows image 1, so the image index is the mark number less
    // 10.
    Editor->SetRowMarks(0, (1u << 14) | (1u << 11));
    Editor->SetRowMarks(1, 1u << 14);
    const QImage shot = Render();
    const int digitX = Editor->Imagebar()->LeftMargin() + 1, markX = digitX + Editor->Imagebar()->DigitWidth();
    // Three pixels below the row's top falls inside the 6-pixel images.
    const auto at = [&](int X, int Row) { return shot.pixelColor(X, RowTop(Row) + 3); };
    EXPECT_EQ(at(digitX, 0), kMark) << "image 4 of the marks list for mark 14";
    EXPECT_EQ(at(markX, 0), colours[1]) << "the first mark other than 14";
    EXPECT_EQ(at(digitX, 1), kMark);
    EXPECT_NE(at(markX, 1), kMark) << "mark 14 is not repeated beside";
    // The image list is a local of this test, while the editor lives on until the fixture is
    // destroyed, so the pointer is withdrawn before the list goes.
    Editor->SetImageMarks(nullptr);
}

TEST_F(RowDecorationsFixture, GuideLineStandsOnePixelLeftOfTheVerticalLine) {
    const QColor guide(Qt::blue), vertical(Qt::red);
    Editor->SetVerticalLineColor(guide);
    Editor->VerticalLines()->Items(0)->SetColor(vertical);
    Editor->VerticalLines()->Items(0)->SetVisible(true);
    Editor->SetGuideLinesVisible(true);
    Show("text\r\n");
    const QImage shot = Render();
    // Near the bottom of the view, below the single row of text, no glyph can cover the lines.
    const int x = Editor->ColumnX(80), y = shot.height() - 3;
    // Column 80 must fit into the view with the font in use, or the probes would read outside the
    // image.
    ASSERT_LT(x, shot.width());
    EXPECT_EQ(shot.pixelColor(x, y), vertical);
    EXPECT_EQ(shot.pixelColor(x - 1, y), guide);
}

TEST_F(RowDecorationsFixture, RulerClickTogglesAGuideLineThatShowingAndHidingInclude) {
    const QColor guide(Qt::blue);
    Editor->SetVerticalLineColor(guide);
    Editor->Ruler()->SetVisible(true);
    Show("text\r\nmore\r\n");
    // A caret away from the origin and from column 15 would show it if the click moved it.
    Editor->SetRowCol(1, 2);
    const int x = Editor->ColumnX(15), y = Editor->RulerHeight() / 2;
    // A click is a press and a release sent straight to the viewport. The button state passed with
    // each is the one after the event: left held on the press, none on the release.
    const auto click = [&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(x, y), Editor->viewport()->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(Editor->viewport(), &event);
        }
    };
    // Guide lines are drawn one pixel left of their column's x, hence the - 1.
    const auto lineAt = [&](int Col) {
        const QImage shot = Render();
        return shot.pixelColor(Editor->ColumnX(Col) - 1, shot.height() - 3) == guide;
    };
    click();
    EXPECT_EQ(Editor->Row(), 1) << "the caret stays";
    EXPECT_EQ(Editor->Col(), 2) << "the caret stays";
    EXPECT_TRUE(lineAt(15));
    // The clicked line shows although the regular guide lines, such as the one at column 10, are
    // still hidden.
    EXPECT_FALSE(lineAt(10));

    Editor->SetGuideLinesVisible(false);
    EXPECT_FALSE(lineAt(15)) << "hiding takes the clicked line too";
    // Hiding did not forget the clicked line: it returns together with the regular ones.
    Editor->SetGuideLinesVisible(true);
    EXPECT_TRUE(lineAt(15));
    EXPECT_TRUE(lineAt(10));

    click();
    EXPECT_FALSE(lineAt(15)) << "a second click takes the line away";
    // Only the clicked column is toggled; the regular line at 10 stays.
    EXPECT_TRUE(lineAt(10));

    Editor->FRulerClickLines = false;
    click();
    EXPECT_FALSE(lineAt(15)) << "ruler clicks switched off";
}

} // namespace
