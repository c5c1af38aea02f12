// Caret placement and scrolling of the control: columns kept off trail bytes and tab filler, the
// remembered column of vertical moves, page moves at the text ends, and the scroll ranges and bars.
#include "platform/Cp932.h"
#include "tests/engine/EditorInput.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::string Sjis(const char16_t* Text) {
    return cp932::FromUnicode(QString::fromUtf16(Text));
}

// An editor with the focus, so that scrolling to the caret and the caret itself take part.
struct FocusedEditor : EditorInput {
    explicit FocusedEditor(const std::string& Text) : EditorInput(Text) {
        QApplication::setActiveWindow(Editor.get());
        Editor->setFocus();
        QApplication::processEvents();
    }
    // Resizes the control so that exactly Rows rows are fully visible.
    void ShowRows(int Rows) {
        Editor->resize(640, Editor->GetTopMargin() + 5 + Rows * Editor->RowHeight() + Editor->RowHeight() / 2);
        QApplication::processEvents();
    }
};

std::string Rows(int Count) {
    std::string text;
    for (int k = 0; k < Count; ++k)
        text += "row " + std::to_string(k) + (k + 1 < Count ? "\r\n" : "");
    return text;
}
} // namespace

TEST(EditorCaretPlacement, ColumnsStayOffTrailBytesAndTabFiller) {
    struct Case {
        const char* name;
        bool inTab;
        int from, to, expect;
    };
    // "a漢字" then a tab to column 8 and "b": columns 1-2 and 3-4 are double-byte, 6-7 tab filler.
    const std::vector<Case> cases = {
        {"onto a trail byte moving right", false, 0, 2, 3},
        {"onto a trail byte moving left", false, 5, 4, 3},
        {"into tab filler moving right", false, 5, 6, 8},
        {"into tab filler moving left", false, 8, 7, 5},
        {"into tab filler with InTab", true, 5, 6, 6},
        {"past the row end with FreeCaret", false, 0, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInput e(Sjis(u"a漢字\tb"));
        e->Caret()->InTab = c.inTab;
        e->SetCol(c.from);
        e->SetCol(c.to);
        EXPECT_EQ(e->Col(), c.expect);
    }
}

TEST(EditorCaretPlacement, VerticalMovesRememberTheColumnTheyStartedFrom) {
    EditorInput e("abcdefghij\r\nab\r\n" + Sjis(u"漢字漢字漢字"));
    e->Caret()->FreeCaret = false;
    e->SetRowCol(0, 7);
    // With KeepCaret the column of row 0 comes back after a shorter row.
    e->Caret()->KeepCaret = true;
    e->SetRow(1);
    EXPECT_EQ(e->Col(), 2);
    e->SetRow(2);
    EXPECT_EQ(e->Col(), 7 - 1) << "column 7 is a trail byte: one left onto its lead byte";
    // Without it the column stays at the shorter row's end.
    e->Caret()->KeepCaret = false;
    e->SetRowCol(0, 7);
    e->SetRow(1);
    e->SetRow(2);
    EXPECT_EQ(e->Col(), 2);
}

TEST(EditorCaretPlacement, RowsAndColumnsAreClampedToTheText) {
    // No line end after the last row: the caret stays on it, and the handler hears the row asked for.
    EditorInput e(Rows(10));
    int asked = -1;
    e->OnRowChange = [&](TEditor*, int, int NewRow) { asked = NewRow; };
    e->SetRow(1000);
    EXPECT_EQ(e->Row(), 9);
    EXPECT_EQ(asked, 1000);
    // A final line end: the empty row after it.
    EditorInput ended(Rows(10) + "\r\n");
    ended->SetRow(1000);
    EXPECT_EQ(ended->Row(), 10);

    EditorInput wide(std::string(40000, 'x'));
    wide->SetCol(40000);
    EXPECT_EQ(wide->Col(), 32768);
    // A double-byte character starting at column 32767 keeps the column after it.
    EditorInput cut(std::string(32767, 'x') + Sjis(u"漢漢"));
    cut->SetCol(40000);
    EXPECT_EQ(cut->Col(), 32769);
}

TEST(EditorCaretPlacement, WrappedRowEndsLeadToTheNextRow) {
    EditorInput e(std::string(30, 'a'));
    e->WrapOption()->SetWrapByte(20);
    e->SetWordWrap(true);
    ASSERT_EQ(e->GetRowCount(), 2);
    ASSERT_EQ(e->GetRowAttribute(0), 1);
    e->WrapEndToNextRow = true;
    e->SetRowCol(0, 19);
    e->SetCol(20);
    EXPECT_EQ(e->Row(), 1);
    EXPECT_EQ(e->Col(), 0);
    e->WrapEndToNextRow = false;
    e->SetRowCol(0, 5);
    e->SetCol(20);
    EXPECT_EQ(e->Row(), 0) << "the last row change went up: the caret stays before the wrap";
    EXPECT_EQ(e->Col(), 19);
}

TEST(EditorCaretPlacement, PixelsMapToTheGrid) {
    EditorInput e("abc");
    const int left = e->GetLeftMargin(), top = e->GetTopMargin(), w = e->CharWidth(), h = e->RowHeight();
    int col = 0, row = 0;
    e->PosToRowCol(left + 2 * w + w / 2 + 1, top + h + 1, false, col, row);
    EXPECT_EQ(std::pair(col, row), std::pair(2, 1));
    e->PosToRowCol(left + 2 * w + w / 2 + 1, top + h + 1, true, col, row);
    EXPECT_EQ(col, 3) << "the nearer column boundary";
    e->PosToRowCol(left - 1, top, false, col, row);
    EXPECT_EQ(col, 0) << "left of the text area";
    e->SetRowCol(0, 2);
    EXPECT_EQ(e->CaretPos(), QPoint(left + 2 * w, top));
}

TEST(EditorScrolling, PageMovesKeepThreeRowsAndStopAtTheEnds) {
    FocusedEditor e(Rows(100));
    e.ShowRows(21);
    ASSERT_EQ(e->VisibleRowCount(), 21);
    const int page = (21 - 1) / 2 * e->Speed()->PageVerticalRange();
    e->SetRowCol(5, 0);
    e->ScrollPage(page);
    EXPECT_EQ(e->TopRow(), 17);
    EXPECT_EQ(e->Row(), 22) << "the caret keeps its distance from the top";
    e->ScrollPage(-page);
    EXPECT_EQ(e->TopRow(), 0);
    // At the top a page up moves the caret to row 0 only.
    e->SetRowCol(7, 0);
    e->ScrollPage(-page);
    EXPECT_EQ(e->Row(), 0);
    EXPECT_EQ(e->TopRow(), 0);
    // With the last row (no line end) at the top a page down does nothing.
    e->SetTopRow(99);
    ASSERT_EQ(e->TopRow(), 99);
    e->ScrollPage(page);
    EXPECT_EQ(e->TopRow(), 99);
}

TEST(EditorScrolling, ScrollBarsFollowTheTextAndTheirRequests) {
    FocusedEditor e(Rows(100));
    e->ShowScrollBars(TEditor::ssBoth);
    e.ShowRows(20);
    const int visible = e->VisibleRowCount();
    EXPECT_EQ(e->VScrollMax(), 100 + visible - 1);
    QScrollBar* bar = e->verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), visible);
    EXPECT_EQ(bar->maximum(), 100) << "the top may go as far as the row count";
    e->SetScrollbarSumOption(TEditor::mvFixSize);
    EXPECT_EQ(bar->pageStep(), 0) << "a fixed-size thumb";

    struct Case {
        int code, pos, expectTop;
    };
    // Line down, page down, thumb, top, bottom, and an unknown code that changes nothing.
    const std::vector<Case> cases = {{1, 0, 1}, {3, 0, 1 + visible}, {5, 40, 40}, {6, 0, 0}, {7, 0, 100}, {8, 3, 100}};
    for (const Case& c : cases) {
        e->WMVScroll(c.code, c.pos);
        EXPECT_EQ(e->TopRow(), c.expectTop) << "code " << c.code;
        EXPECT_EQ(bar->value(), e->TopRow());
    }
    // LockScroll takes the caret along.
    e->SetTopRow(0);
    e->SetRowCol(3, 0);
    e->Caret()->LockScroll = true;
    e->WMVScroll(1, 0);
    EXPECT_EQ(e->Row(), 4);
}

TEST(EditorScrolling, HorizontalRangeFollowsTheLongestVisibleRow) {
    FocusedEditor e(std::string(300, 'x') + "\r\nshort");
    e->ShowScrollBars(TEditor::ssBoth);
    QApplication::processEvents();
    const int visible = e->VisibleColCount();
    EXPECT_EQ(e->HScrollRange(), 301);
    EXPECT_EQ(e->HScrollLimit(), 301 - visible);
    // The caret beyond the right edge scrolls by at least a quarter of the view.
    e->SetRowCol(0, visible + 1);
    EXPECT_EQ(e->TopCol(), visible / 4);
    EXPECT_FALSE(e->CaretOutOfView());
    EXPECT_EQ(e->HScrollPixels(), e->TopCol() * e->CharWidth());
    // Without HScrollByLongestRow the range is the column limit.
    e->SetHScrollMax(false);
    EXPECT_EQ(e->HScrollRange(), 32768);
    // While wrapping it is the wrap width.
    e->WrapOption()->SetWrapByte(40);
    e->SetWordWrap(true);
    EXPECT_EQ(e->HScrollRange(), std::max(visible, 40));
}

TEST(EditorCaretPlacement, TheCaretShowsOnlyInViewWithTheFocus) {
    FocusedEditor e(Rows(100));
    ASSERT_TRUE(e->hasFocus());
    e.ShowRows(10);
    e->SetRowCol(2, 1);
    EXPECT_TRUE(e->CaretVisible());
    EXPECT_EQ(e->CaretRect().topLeft(), e->CaretPos());
    // Scrolled away by the bar, the caret stays hidden; nested hides show it once at the end.
    e->WMVScroll(5, 50);
    EXPECT_TRUE(e->CaretOutOfView());
    EXPECT_FALSE(e->CaretVisible());
    e->WMVScroll(6, 0);
    e->BeginCaretHide();
    e->BeginCaretHide();
    e->EndCaretHide();
    e->RefreshCaret();
    EXPECT_FALSE(e->CaretVisible());
    e->EndCaretHide();
    EXPECT_TRUE(e->CaretVisible());
    // Overwrite shows a block over a double-byte character.
    e->Lines()->SetText(Sjis(u"漢字"));
    e->SetRowCol(0, 0);
    e->SetOverWrite(true);
    EXPECT_EQ(e->CaretRect().width(), 2 * e->CharWidth());
    EXPECT_EQ(e->CaretRect().height(), e->FontHeight());
}

// A key that breaks a line paints the caret and the caret-row underline out before the edit, and
// they come back in the paint after the key with everything else the key changed: painted at once,
// they would paint all the window's dirty parts in the middle of the key, and again after it.
TEST(EditorCaretPlacement, AKeyBringsTheCaretBackInThePaintAfterIt) {
    for (const bool underline : {false, true}) {
        SCOPED_TRACE(underline ? "with the underline" : "without the underline");
        FocusedEditor e("abc");
        e->Marks()->Underline()->SetVisible(underline);
        e->SetRowCol(0, 3);
        QApplication::processEvents();
        ASSERT_TRUE(e->CaretVisible());
        struct TPaints : QObject {
            std::vector<QRegion> Regions;
            bool eventFilter(QObject*, QEvent* Event) override {
                if (Event->type() == QEvent::Paint)
                    Regions.push_back(static_cast<QPaintEvent*>(Event)->region());
                return false;
            }
        } paints;
        e->viewport()->installEventFilter(&paints);
        e.Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(e.Text(), "abc\r\n");
        // Within the key only the caret and the underline on the first row are painted out.
        const QRect newRow(0, e->GetTopMargin() + e->RowHeight(), e->viewport()->width(), e->RowHeight());
        for (const QRegion& region : paints.Regions)
            EXPECT_FALSE(region.intersects(newRow)) << "painted within the key";
        paints.Regions.clear();
        QApplication::processEvents();
        EXPECT_TRUE(e->CaretVisible());
        EXPECT_EQ(e->CaretPos(), e.Cell(1, 0) - QPoint(1, 1));
        const auto painted = [&](const QRect& Area) {
            return std::any_of(paints.Regions.begin(), paints.Regions.end(),
                               [&](const QRegion& Region) { return Region.intersected(Area) == QRegion(Area); });
        };
        EXPECT_TRUE(painted(e->CaretRect()));
        const int left = e->GetLeftMargin();
        EXPECT_TRUE(!underline || painted(QRect(left, e->UnderlinePos(1), e->viewport()->width() - left, 1)));
        e->viewport()->removeEventFilter(&paints);
    }
}

TEST(EditorCaretPlacement, EveryCaretMoveIsToldWithOrWithoutTheFocus) {
    EditorInput e(Rows(10));
    ASSERT_FALSE(e->hasFocus());
    int told = 0;
    std::pair<int, int> at;
    e->OnCaretMoved = [&](TEditor* Sender) {
        ++told;
        at = {Sender->Row(), Sender->Col()};
    };
    // A search from a dialog places the caret while the dialog holds the focus.
    e->SetRowCol(3, 2);
    EXPECT_GT(told, 0);
    EXPECT_EQ(at, std::make_pair(3, 2));
    told = 0;
    e->SetSelStart(0);
    EXPECT_GT(told, 0);
    EXPECT_EQ(at, std::make_pair(0, 0));
}

TEST(EditorCaretPlacement, TokenStepsAndIndentWidths) {
    EditorInput e("  foo bar\r\n\r\nbaz");
    int row = 0, col = 2;
    EXPECT_TRUE(e->NextTokenPos(row, col, 1));
    EXPECT_EQ(std::pair(row, col), std::pair(0, 6));
    row = 2;
    col = 3;
    EXPECT_TRUE(e->NextTokenPos(row, col, 1)) << "from the end of the last row";
    EXPECT_EQ(std::pair(row, col), std::pair(3, 0));
    row = 0;
    col = 9;
    EXPECT_TRUE(e->NextTokenPos(row, col, -1));
    EXPECT_EQ(std::pair(row, col), std::pair(0, 6));
    row = 0;
    col = 0;
    EXPECT_FALSE(e->NextTokenPos(row, col, -1));
    EXPECT_EQ(e->PrevIndentWidth(2), 2) << "the empty line is passed over";
    EXPECT_EQ(e->PrevIndentWidth(0), 0);
}
