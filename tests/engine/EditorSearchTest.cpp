// The control's own search: where it starts, how the hit is shown, hits across rows and across the
// blocks the rows are searched in, and a failed search that changes nothing.
#include "tests/engine/EditorInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Searcher : EditorInput {
    explicit Searcher(const std::string& Text, TEditor::TEditorHitStyle Style = TEditor::hsDraw) : EditorInput(Text) {
        Editor->SetHitStyle(Style);
        QApplication::setActiveWindow(Editor.get());
        Editor->setFocus();
        QApplication::processEvents();
    }
    // The hit or selection as (row, index of its first byte, index of its last byte, end row).
    void Place(int Row, int Col) {
        Editor->CleanSelection();
        Editor->SetRowCol(Row, Col);
    }
    std::tuple<int, int, int, int> Hit() const {
        return {Editor->SelStrStartRow(), Editor->SelStrStartIndex(), Editor->SelStrEndIndex(), Editor->SelStrEndRow()};
    }
};
} // namespace

TEST(EditorSearch, ForwardsFromBehindTheHitShownAsStateThree) {
    Searcher e("one two one\r\none");
    ASSERT_TRUE(e->Search("one", sfrDown));
    EXPECT_EQ(e->SelectionState(), 3);
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 0, 2, 0));
    ASSERT_TRUE(e->Search("one", sfrDown));
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 8, 10, 0));
    EXPECT_EQ(e->HitCaretWidth(), 3);
    ASSERT_TRUE(e->Search("one", sfrDown));
    EXPECT_EQ(e.Hit(), std::make_tuple(1, 0, 2, 1));
    // No wrap around at the text's end: the last hit stays.
    EXPECT_FALSE(e->Search("one", sfrDown));
    EXPECT_EQ(e.Hit(), std::make_tuple(1, 0, 2, 1));
    EXPECT_EQ(e->SelectionState(), 3);
}

TEST(EditorSearch, HitStyles) {
    Searcher select("abc xyz", TEditor::hsSelect);
    ASSERT_TRUE(select->Search("XYZ", sfrDown));
    EXPECT_EQ(select->SelectionState(), 2);
    EXPECT_EQ(select->GetSelText(), "xyz");

    Searcher caret("abc xyz xyz", TEditor::hsCaret);
    ASSERT_TRUE(caret->Search("xyz", sfrDown | sfrMatchCase));
    EXPECT_EQ(caret->SelectionState(), 3);
    // The caret stands at the hit's start and covers it.
    EXPECT_EQ(caret->Row(), 0);
    EXPECT_EQ(caret->Col(), 4);
    EXPECT_EQ(caret->HitCaretWidth(), 3);
    EXPECT_EQ(caret->CaretRect().width(), 3 * caret->CharWidth());
    EXPECT_EQ(caret->CaretRect().height(), caret->FontHeight());
    // The next search begins right behind the hit, as with the other styles.
    ASSERT_TRUE(caret->Search("xyz", sfrDown | sfrMatchCase));
    EXPECT_EQ(caret->Col(), 8);
    // A hit going on to the next row covers the rest of the caret row; dropped, the caret is a bar.
    Searcher across("ab xy\r\nz", TEditor::hsCaret);
    ASSERT_TRUE(across->Search("xy\r\nz", sfrDown));
    EXPECT_EQ(across->CaretRect().width(), 2 * across->CharWidth());
    across->CleanSelection();
    EXPECT_EQ(across->CaretRect().width(), 2);
}

TEST(EditorSearch, HitsAcrossLineEnds) {
    Searcher e("ab\r\ncd\r\nef");
    ASSERT_TRUE(e->Search("b\r\nc", sfrDown));
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 1, 0, 1));
    e.Place(0, 0);
    ASSERT_TRUE(e->Search("de", sfrDown | sfrIncludeCRLF));
    EXPECT_EQ(e.Hit(), std::make_tuple(1, 1, 0, 2));
}

TEST(EditorSearch, BackwardsFromTheRowAfterAFinalLineEnd) {
    Searcher e("xy\r\nab xy\r\n");
    e->SetRowCol(2, 0);
    ASSERT_EQ(e->Row(), 2);
    ASSERT_TRUE(e->Search("xy", {}));
    EXPECT_EQ(e.Hit(), std::make_tuple(1, 3, 4, 1));
    ASSERT_TRUE(e->Search("xy", {}));
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 0, 1, 0));
    EXPECT_FALSE(e->Search("xy", {}));
}

TEST(EditorSearch, HitsCrossingTheSearchBlocks) {
    // A row longer than a block, and a hit leaving it for the next row, forwards and backwards.
    const std::string longRow(20000, 'x');
    Searcher e(longRow + "ab\r\ncd\r\n" + longRow);
    ASSERT_TRUE(e->Search("ab\r\ncd", sfrDown));
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 20000, 1, 1));
    e.Place(2, 20000);
    ASSERT_TRUE(e->Search("b\r\nc", {}));
    EXPECT_EQ(e.Hit(), std::make_tuple(0, 20001, 0, 1));

    // Many short rows: a hit from the last row of one block into the next.
    std::string rows;
    for (int k = 0; k < 2000; ++k)
        rows += "row " + std::to_string(k % 10) + "\r\n";
    Searcher many(rows + "needle\r\nhay");
    ASSERT_TRUE(many->Search("needle\r\nhay", sfrDown));
    EXPECT_EQ(many.Hit(), std::make_tuple(2000, 0, 2, 2001));
    many.Place(2001, 3);
    ASSERT_TRUE(many->Search("row 9\r\nrow 0", {}));
    EXPECT_EQ(many.Hit(), std::make_tuple(1989, 0, 4, 1990));

    // A hit over three rows with the block boundary after its first row, forwards and backwards;
    // with line ends passed over, a run of empty rows inside the hit.
    Searcher three(std::string(8188, 'x') + "ab\r\n\r\ncd");
    ASSERT_TRUE(three->Search("b\r\n\r\nc", sfrDown));
    EXPECT_EQ(three.Hit(), std::make_tuple(0, 8189, 0, 2));
    Searcher mirror("ab\r\n\r\ncd" + std::string(8188, 'x'));
    mirror->SetRowCol(2, 8190);
    ASSERT_TRUE(mirror->Search("b\r\n\r\nc", {}));
    EXPECT_EQ(mirror.Hit(), std::make_tuple(0, 1, 0, 2));
    Searcher blank(std::string(8190, 'x') + "b" + std::string(20, '\n') + "c");
    ASSERT_TRUE(blank->Search("bc", sfrDown | sfrIncludeCRLF));
    EXPECT_EQ(blank.Hit(), std::make_tuple(0, 8190, 0, 20));
}

TEST(EditorSearch, TheHitIsScrolledIntoView) {
    std::string rows;
    for (int k = 0; k < 300; ++k)
        rows += (k == 250 ? "target" : "filler") + std::string("\r\n");
    Searcher e(rows);
    ASSERT_EQ(e->TopRow(), 0);
    ASSERT_TRUE(e->Search("target", sfrDown));
    EXPECT_EQ(e->Row(), 250);
    EXPECT_LE(e->TopRow(), 250);
    EXPECT_GT(e->TopRow() + e->VisibleRowCount(), 250);
}

TEST(EditorSearch, NothingFoundChangesNothing) {
    Searcher e("alpha beta\r\ngamma");
    e->SetRowCol(0, 6);
    e->SetSelLength(4);
    ASSERT_EQ(e->SelectionState(), 2);
    const auto selection = e.Hit();
    const int row = e->Row(), col = e->Col();
    EXPECT_FALSE(e->Search("delta", sfrDown));
    EXPECT_FALSE(e->Search("alpha", sfrDown)); // only before the selection
    EXPECT_FALSE(e->Search("gamma", {}));      // only after it
    EXPECT_FALSE(e->Search("", sfrDown));
    EXPECT_EQ(e->SelectionState(), 2);
    EXPECT_EQ(e.Hit(), selection);
    EXPECT_EQ(e->Row(), row);
    EXPECT_EQ(e->Col(), col);

    Searcher empty("");
    EXPECT_FALSE(empty->Search("a", sfrDown));
    EXPECT_FALSE(empty->Search("a", {}));
}
