// Selection, row marks and the editing operations of the control: each edit is one undo step.
#include "tests/engine/EditorInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The order matters: InitSelection takes the caret's present place as the anchor, and
// UpdateSelection stretches the selection from there to where the caret has moved since. The
// anchor may lie after the caret.
void Select(TEditor& e, int AnchorRow, int AnchorCol, int Row, int Col) {
    e.SetRowCol(AnchorRow, AnchorCol);
    e.InitSelection();
    e.SetRowCol(Row, Col);
    e.UpdateSelection();
}
} // namespace

TEST(EditorSelection, RangesFollowAnchorAndCaret) {
    struct Case {
        const char* name;
        int anchorRow, anchorCol, row, col;
        // The end index names the last selected byte, while the end column is the one after it:
        // columns 1 to 5 give indexes 1 to 4. An end index of -1 therefore means that nothing of
        // the end row is selected.
        int startRow, endRow, startIndex, endIndex, startCol, endCol;
    };
    const std::vector<Case> cases = {
        {"caret left of the anchor on one row", 2, 5, 2, 1, 2, 2, 1, 4, 1, 5},
        {"start of one row to the start of the next", 3, 0, 4, 0, 3, 4, 0, -1, 0, 0},
        {"anchor below the caret", 4, 2, 1, 3, 1, 4, 3, 1, 3, 2},
        {"columns past a short row end at its width", 0, 1, 0, 9, 0, 0, 1, 5, 1, 6},
    };
    for (const Case& c : cases) {
        EditorInput e("abcdef\r\nabcdef\r\nabcdefgh\r\nabcdefgh\r\nabcdefgh\r\nz");
        Select(*e, c.anchorRow, c.anchorCol, c.row, c.col);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e->SelectionState(), 2);
        EXPECT_EQ(e->SelStrStartRow(), c.startRow);
        EXPECT_EQ(e->SelStrEndRow(), c.endRow);
        EXPECT_EQ(e->SelStrStartIndex(), c.startIndex);
        EXPECT_EQ(e->SelStrEndIndex(), c.endIndex);
        // Columns are compared only when the selection stays on one row; for the others the
        // indexes tell where it starts and ends.
        if (c.startRow == c.endRow) {
            EXPECT_EQ(e->SelStartCol(), c.startCol);
            EXPECT_EQ(e->SelEndCol(), c.endCol);
        }
    }
}

TEST(EditorSelection, RowSelectionKeepsTheFirstRowWhileDraggingAcrossIt) {
    EditorInput e("r0\r\nr1\r\nr2\r\nr3\r\nr4\r\nr5\r\nr6\r\nr7\r\nr8\r\nr9");
    e->SelectRow(5);
    EXPECT_EQ(e->GetSelText(), "r5\r\n");
    // Row 5 stays the anchor. Dragging up to 3 selects rows 3 to 5, and dragging on to 7 gives 5
    // to 7, not 3 to 7.
    e->ExtendRowSelection(3);
    EXPECT_EQ(e->GetSelText(), "r3\r\nr4\r\nr5\r\n");
    e->ExtendRowSelection(7);
    EXPECT_EQ(e->GetSelText(), "r5\r\nr6\r\nr7\r\n");

    // The last row without a line end: exactly its text, the caret at its start.
    e->SelectRow(9);
    EXPECT_EQ(e->GetSelText(), "r9");
    EXPECT_EQ(e->Row(), 9);
    EXPECT_EQ(e->Col(), 0);
}

TEST(EditorSelection, InSelectionTestsHalfOpenColumns) {
    EditorInput e("abcdef\r\nabcdef");
    // The selection runs from column 2 of row 0 to column 3 of row 1. Its first column is inside,
    // the column it ends at is not.
    Select(*e, 0, 2, 1, 3);
    EXPECT_FALSE(e->IsInSelection(0, 1));
    EXPECT_TRUE(e->IsInSelection(0, 2));
    EXPECT_TRUE(e->IsInSelection(1, 2));
    EXPECT_FALSE(e->IsInSelection(1, 3));
    e->CleanSelection();
    EXPECT_FALSE(e->IsInSelection(0, 2));
}

TEST(EditorRowMarks, BookmarksAreUniqueOtherMarksAreNot) {
    EditorInput e("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    e->PutRowMark(7, 3);
    // Mark 3 moves from row 7 to row 9, whereas mark 12, put on the same two rows below, stays on
    // both. PutRowMark takes the number of a mark, GetRowMarks answers with a bit mask.
    e->PutRowMark(9, 3);
    e->PutRowMark(7, 12);
    e->PutRowMark(9, 12);
    EXPECT_EQ(e->GetRowMarks(7), 1u << 12);
    EXPECT_EQ(e->GetRowMarks(9), (1u << 3) | (1u << 12));
    e->SetRowCol(0, 0);
    e->GotoRowMark(3);
    EXPECT_EQ(e->Row(), 9);
    e->RemoveRowMark(9, 3);
    // The caret returns to row 0 so that a jump to a mark no row carries shows up as a caret that
    // did not move.
    e->SetRowCol(0, 0);
    e->GotoRowMark(3);
    EXPECT_EQ(e->Row(), 0);
    e->GotoRowMark(16);
    EXPECT_EQ(e->Row(), 0);
}

TEST(EditorEditing, DragMoveIsOneUndoStep) {
    struct Case {
        const char* name;
        int row, col;
        const char* expect;
    };
    // The drop place is given in columns of the text before the move. On the same row, column 4 of
    // "abcd" becomes column 2 once "ab" is taken out, giving "cdab". Two columns past the end of
    // "ijkl" are filled with two blanks.
    const std::vector<Case> cases = {
        {"below, at a row end", 2, 4, "cd\r\nefgh\r\nijklab\r\n"},
        {"below, past a row end", 2, 6, "cd\r\nefgh\r\nijkl  ab\r\n"},
        {"same row, right of it", 0, 4, "cdab\r\nefgh\r\nijkl\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInput e("abcd\r\nefgh\r\nijkl\r\n");
        Select(*e, 0, 0, 0, 2);
        e->DragSelectionTo(c.row, c.col);
        EXPECT_EQ(e.Text(), c.expect);
        // One undo must take back the removal, the insertion and any padding together.
        e->Undo();
        EXPECT_EQ(e.Text(), "abcd\r\nefgh\r\nijkl\r\n");
    }
    // Above the selection, and a drop onto the selection only drops it.
    EditorInput e("abcd\r\nefgh\r\nijkl");
    Select(*e, 2, 1, 2, 3);
    // "jk" leaves row 2, which becomes "il", and goes in at column 1 of row 0.
    e->DragSelectionTo(0, 1);
    EXPECT_EQ(e.Text(), "ajkbcd\r\nefgh\r\nil");
    Select(*e, 1, 0, 1, 2);
    // Column 1 lies within the selected columns 0 to 2, so the selection is cleared and the text
    // stays as it is.
    e->DragSelectionTo(1, 1);
    EXPECT_EQ(e->SelectionState(), 0);
    EXPECT_EQ(e.Text(), "ajkbcd\r\nefgh\r\nil");
}

TEST(EditorEditing, TypingPastTheRowEndFollowsTheCaretOptions) {
    EditorInput e("abc");
    // With the caret options left at their defaults the caret may stand beyond the text, and
    // typing at column 10 fills the gap after "abc" with seven blanks.
    e->SetRowCol(0, 10);
    e->InsertString("x");
    EXPECT_EQ(e.Text(), "abc       x");

    EditorInput f("abc");
    // Without FreeCaret the same typing goes in directly at the end of the text, so the caret ends
    // at column 4.
    f->Caret()->FreeCaret = false;
    f->Caret()->FreeRow = true;
    f->SetRowCol(0, 10);
    f->InsertString("x");
    EXPECT_EQ(f.Text(), "abcx");
    EXPECT_EQ(f->Col(), 4);
}

TEST(EditorEditing, OverwriteReplacesWholeCharactersOrLeavesASpace) {
    struct Case {
        const char* typed;
        const char* expect;
    };
    // The row is "a", one character of two bytes, and "b". Two typed bytes replace that character
    // exactly; a single one would leave half of it, so a space takes the other byte; three also
    // overwrite "b".
    for (const Case& c : {Case{"xy", "axyb"}, Case{"x", "ax b"}, Case{"xyz", "axyz"}}) {
        // The literal is split because a hexadecimal escape would otherwise take the "b" as
        // another digit.
        EditorInput e("a\x82\xA0" "b");
        e->SetOverWrite(true);
        e->SetRowCol(0, 1);
        e->InsertString(c.typed);
        EXPECT_EQ(e.Text(), c.expect) << c.typed;
    }
}

TEST(EditorEditing, DeletingASelectionJoinsItsRows) {
    EditorInput e("0000\r\n1111\r\n2222\r\n3333");
    // The range holds the line ends of rows 1 and 2, so what is left of row 1, "11", runs straight
    // into row 3.
    Select(*e, 1, 2, 3, 0);
    e->DeleteSelection();
    EXPECT_EQ(e.Text(), "0000\r\n113333");
    EXPECT_EQ(e->Row(), 1);
    EXPECT_EQ(e->Col(), 2);
    e->Undo();
    EXPECT_EQ(e.Text(), "0000\r\n1111\r\n2222\r\n3333");
}

TEST(EditorEditing, SelTextReplacesOrDeletesAndIgnoresReadOnly) {
    EditorInput e("hello world");
    Select(*e, 0, 0, 0, 5);
    // The new text takes the place of the selected "hello", and the caret ends behind it at column
    // 3.
    e->SetSelText("bye");
    EXPECT_EQ(e.Text(), "bye world");
    EXPECT_EQ(e->Col(), 3);
    Select(*e, 0, 3, 0, 9);
    e->SetSelText("");
    EXPECT_EQ(e.Text(), "bye");
    e->SetRowCol(0, 6);
    e->SetSelText("!"); // padded whatever the caret options
    EXPECT_EQ(e.Text(), "bye   !");
    // A read-only editor drops the assignment: the text does not change.
    e->SetReadOnly(true);
    e->SetSelText("x");
    EXPECT_EQ(e.Text(), "bye   !");
}

TEST(EditorEditing, BoxSelectionDeletesColumnsAndKeepsRows) {
    EditorInput e("abcd\r\nef\r\nghij");
    e->SetSelectionMode(1);
    // Columns 1 and 2 go from each row. "ef" reaches only column 1 and loses just its "f"; no line
    // end is touched, so three rows remain.
    Select(*e, 0, 1, 2, 3);
    e->DeleteSelection();
    EXPECT_EQ(e.Text(), "ad\r\ne\r\ngj");
    EXPECT_EQ(std::pair(e->Row(), e->Col()), std::pair(0, 1));
    // A box starting beyond the end of its first row leaves the caret at the end of that row.
    EditorInput shortFirst("ab\r\nabcdefg\r\nabcdefg");
    shortFirst->SetSelectionMode(1);
    Select(*shortFirst, 0, 5, 2, 7);
    shortFirst->DeleteSelection();
    EXPECT_EQ(shortFirst.Text(), "ab\r\nabcde\r\nabcde");
    EXPECT_EQ(std::pair(shortFirst->Row(), shortFirst->Col()), std::pair(0, 2));
}

TEST(EditorEditing, BoxIndentWorksOnTheBoxColumnOfEachLongEnoughRow) {
    struct Case {
        const char* Name;
        void (TEditor::*Indent)();
        const char* Expected;
    };
    const Case cases[] = {
        {"tab", &TEditor::IndentBlockByTab, "ab\tcd\r\nef\r\ngh\t  ij\r\n"},
        {"space", &TEditor::IndentBlockBySpace, "ab cd\r\nef\r\ngh   ij\r\n"},
        {"soft tab is space in a box", &TEditor::IndentBlockSoftTab, "ab cd\r\nef\r\ngh   ij\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EditorInput e("abcd\r\nef\r\ngh  ij\r\n");
        e->SetSelectionMode(1);
        // The box begins at column 2, where the indent goes in. "ef" ends right there and has
        // nothing to push right, so it stays unchanged.
        Select(*e, 0, 2, 2, 3);
        (e.Editor.get()->*c.Indent)();
        EXPECT_EQ(e.Text(), c.Expected);
        EXPECT_EQ(e->SelectionState(), 2) << "the box stays";
        EXPECT_EQ(std::pair(e->Row(), e->Col()), std::pair(2, 3));
        e->UnIndentBlock(); // nothing in a box
        EXPECT_EQ(e.Text(), c.Expected);
        // A single undo reaches back past the call to UnIndentBlock, so that call must not leave
        // an undo step of its own.
        e->Undo();
        EXPECT_EQ(e.Text(), "abcd\r\nef\r\ngh  ij\r\n");
    }
}

TEST(EditorEditing, SoftTabFillsToTheStopLessOneForEachVisibleWidthBefore) {
    EditorInput e;
    e->Caret()->SoftTab = true;
    e->Caret()->SetTabSpaceCount(4);
    // Read from the live control, because the expected fill depends on how many columns the font
    // and the window size allow.
    const int width = e->VisibleColCount();
    ASSERT_GT(width, 8);
    e->Lines()->SetText("x");
    e->SetRowCol(0, 1);
    e->InsertTab(false, false);
    EXPECT_EQ(e.Text(), "x   ");
    // At byte p = width the stop is 4 - width mod 4 away, and one column less is taken.
    const std::string line(static_cast<std::size_t>(width), 'x');
    e->Lines()->SetText(line);
    e->SetRowCol(0, width);
    e->InsertTab(false, false);
    // Worked for a tab of 4: width 80 has its stop 4 away and takes 3 blanks; width 82 has it 2
    // away and takes 1; width 83 has it 1 away, where one less would be nothing, so a full 4 are
    // taken.
    const int stop = 4 - width % 4, expected = stop == 1 ? 4 : stop - 1;
    EXPECT_EQ(e.Text(), line + std::string(static_cast<std::size_t>(expected), ' '));
}

TEST(EditorEditing, DeleteRowKeepsTheCaretOnTheText) {
    // The row before keeps its line end: the caret stands after it, where the deleted row was.
    EditorInput e("ab\r\ncd\r\nef");
    e->DeleteRow(2);
    EXPECT_EQ(e.Text(), "ab\r\ncd\r\n");
    EXPECT_EQ(e->Row(), 2);
    EXPECT_EQ(e->Col(), 0);
    // There is no row 5, so nothing is deleted.
    e->DeleteRow(5);
    EXPECT_EQ(e.Text(), "ab\r\ncd\r\n");
    e->DeleteRow(0);
    EXPECT_EQ(e->GetRowString(0), "cd");
    EXPECT_EQ(e->Row(), 0);
    EXPECT_EQ(e->Col(), 0);
}

TEST(EditorEditing, BlockIndentAndUnindentAreOneUndoStepEach) {
    const std::string start = "one\r\ntwo\r\nthree\r\nfour";
    EditorInput e(start);
    Select(*e, 0, 1, 2, 2);
    // With a selection, InsertTab indents the rows instead of replacing the text. Rows 0 and 2 are
    // only partly selected and still move, and the selection survives, so UnIndentBlock below
    // works on the same rows.
    e->InsertTab(false, false);
    EXPECT_EQ(e.Text(), "\tone\r\n\ttwo\r\n\tthree\r\nfour");
    EXPECT_EQ(e->SelectionState(), 2);
    e->UnIndentBlock();
    EXPECT_EQ(e.Text(), start);
    e->Undo();
    EXPECT_EQ(e.Text(), "\tone\r\n\ttwo\r\n\tthree\r\nfour");
    e->Undo();
    EXPECT_EQ(e.Text(), start);
    // A last row of which nothing is selected is left alone.
    Select(*e, 0, 0, 2, 0);
    e->IndentBlockBySpace();
    EXPECT_EQ(e.Text(), " one\r\n two\r\nthree\r\nfour");
}

TEST(EditorEditing, EmptyRowsTakeAnIndentOnlyWithoutSkipEmptyLineIndent) {
    struct Case {
        const char* name;
        void (TEditor::*indent)();
        const char* skipped;
        const char* filled;
    };
    const std::vector<Case> cases = {
        {"soft tab", &TEditor::IndentBlockSoftTab, "    a\r\n\r\n    b\r\n", "    a\r\n    \r\n    b\r\n"},
        {"space", &TEditor::IndentBlockBySpace, " a\r\n\r\n b\r\n", " a\r\n \r\n b\r\n"},
        {"tab", &TEditor::IndentBlockByTab, "\ta\r\n\r\n\tb\r\n", "\ta\r\n\t\r\n\tb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool skip : {true, false}) {
            EditorInput e("a\r\n\r\nb\r\n");
            e->Caret()->SetTabSpaceCount(4);
            e->SetSkipEmptyLineIndent(skip);
            // The selection ends at the start of row 3, behind the last line end, so it covers
            // "a", the empty row and "b". The tab width of 4 shows only in the soft tab case.
            Select(*e, 0, 0, 3, 0);
            ((*e).*c.indent)();
            EXPECT_EQ(e.Text(), skip ? c.skipped : c.filled);
        }
    }
}

TEST(EditorEditing, BlockIndentOfAWrappedLineChangesItsFirstRowOnly) {
    EditorInput e("abcdefghijklmnopqrstuvwxyz0123\r\nx");
    e->WrapOption()->SetWrapByte(20);
    e->SetWordWrap(true);
    // Makes sure the line really was wrapped before the rest relies on it: its 30 characters fill
    // rows 0 and 1, and "x" stands on row 2.
    ASSERT_EQ(e->GetRowAttribute(0), 1);
    Select(*e, 0, 0, 2, 1);
    e->IndentBlockByTab();
    EXPECT_EQ(e->Lines()->Get(0), "\tabcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(e->Lines()->Get(1), "\tx");
}

TEST(EditorEditing, TwoEditorsOfOneStoreShareTheUndoHistory) {
    EditorInput a("text");
    EditorInput b;
    b->AttachScreenStrings(a.Editor.get());
    a->SetRowCol(0, 4);
    a->InsertString("!");
    EXPECT_EQ(b.Text(), "text!");
    EXPECT_TRUE(b->CanUndo());
    // The undo is asked of the editor that did not type, and the redo is then offered by the other
    // one: the history belongs to the store.
    b->Undo();
    EXPECT_EQ(a.Text(), "text");
    EXPECT_TRUE(a->CanRedo());
}
