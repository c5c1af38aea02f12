// Columns, byte indexes, widths, lines and pixels of the control.
#include "engine/Editor.h"
#include "engine/EditorStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A control with the given tab width and, when WrapByte is above 0, word wrap at that width.
struct Editor {
    TEditor control;
    // Tab width and wrapping are set before the text, so the text is loaded into a control that
    // already has its final layout settings.
    Editor(int tab, int wrapByte, const std::string& text) {
        control.Caret()->SetTabSpaceCount(tab);
        if (wrapByte > 0) {
            control.WrapOption()->SetWrapByte(wrapByte);
            control.SetWordWrap(true);
        }
        control.Lines()->SetText(text);
    }
};
} // namespace

// One digit stands for each column: 1 for an ordinary character, 2 for a delimiter or the first
// column of a tab, 3 for the tab's further columns, 4 and 5 for the two halves of a double-byte
// character. With tab stops every 4 columns, the tab in "a\tb" fills columns 1 to 3 and gives
// "12331". A lone lead byte still takes two columns.
TEST(TextPositions, ColumnAttributes) {
    struct Case {
        const char* name;
        std::string text;
        int tab, wrapByte;
        std::string attributes;
    };
    // In the wrap case the tab starts at column 18 and would run to 24, but is cut at 20 and gives
    // just "23". The limit is 32768 columns, yet a double-byte character starting at column 32767
    // is kept whole, making 32769.
    const std::vector<Case> cases = {
        {"letter, tab, letter", "a\tb", 4, 0, "12331"},
        {"double-byte and delimiters", "\x82\xA0 ,x_", 4, 0, "452211"},
        {"a tab stops at the wrap width", std::string(18, 'a') + "\tz", 8, 20, std::string(18, '1') + "23" + "1"},
        {"a tab at a row start", "\tx", 8, 0, "233333331"},
        {"a lone lead byte at the end", "a\x82", 4, 0, "145"},
        {"the column limit", std::string(40000, 'a'), 8, 0, std::string(32768, '1')},
        {"the limit keeps the character that reaches it", std::string(32767, 'a') + "\x82\xA0", 8, 0,
         std::string(32767, '1') + "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(c.tab, c.wrapByte, "");
        EXPECT_EQ(e.control.StrToAttributes(c.text), c.attributes);
    }
}

TEST(TextPositions, ColumnsToByteIndexes) {
    // a, tab (3 columns), b, a double-byte character, c.
    Editor e(4, 0, "a\tb\x82\xA0" "c\r\nnext");
    EXPECT_EQ(e.control.StrToAttributes(e.control.GetRowString(0)), "12331451");
    struct Case {
        int col, index;
    };
    // Every column of a tab or double-byte character maps to its first byte: columns 1 to 3 give
    // 1, columns 5 and 6 give 3. Columns past the end give the row's length, 6.
    const std::vector<Case> cases = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 3}, {7, 5}, {8, 6}, {99, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(e.control.RowColToStrIndex(0, c.col), c.index);
    }
    EXPECT_EQ(e.control.RowColToStrIndex(-1, 0), -1);
    EXPECT_EQ(e.control.RowColToStrIndex(0, -1), -1);
    EXPECT_EQ(e.control.RowColToStrIndex(3, 0), -1);
    EXPECT_EQ(e.control.RowColToStrIndex(2, 0), 0); // below the last row, as far as it exists

    // Selection edges, 1-based: a start inside a cut character or tab moves behind it, an end takes
    // it whole.
    const std::string attributes = "12331451";
    // Column 3 lies inside the tab, so the start moves to "b", the third byte. Column 7 is the
    // second half of the double-byte character, so the start moves to "c", the sixth.
    EXPECT_EQ(TEditor::StartColToIndex(attributes, 3), 3);
    EXPECT_EQ(TEditor::StartColToIndex(attributes, 7), 6);
    // Column 6 is the first half of the double-byte character, so the end extends to its second
    // byte, the fifth.
    EXPECT_EQ(TEditor::EndColToIndex(attributes, 6), 5);
    EXPECT_EQ(TEditor::EndColToIndex(attributes, 4), 2);
    EXPECT_EQ(TEditor::StartColToIndex("1111451", 6), 7);
    EXPECT_EQ(TEditor::EndColToIndex("1111451", 5), 6);
}

TEST(TextPositions, ByteIndexesOfWrappedRowsCountTheEarlierRowsOfTheLine) {
    // The first line wraps after 20 letters, leaving five letters and the double-byte character in
    // row 1; "x" is row 2. Row 1 therefore starts at byte 20 and ends at 20 + 5 + 2 = 27.
    Editor e(8, 20, std::string(25, 'a') + "\x82\xA0\r\nx");
    ASSERT_EQ(e.control.GetRowCount(), 3);
    EXPECT_EQ(e.control.RowColToStrIndex(1, 0), 20);
    EXPECT_EQ(e.control.RowColToStrIndex(1, 6), 25);
    EXPECT_EQ(e.control.RowColToStrIndex(1, 99), 27);
    // 20 bytes of the earlier row plus 3, counted from 1 here, unlike the indexes above.
    EXPECT_EQ(e.control.LineStrIndex(1, 3), 24);
    EXPECT_EQ(e.control.LineToRow(1), 2);
    EXPECT_EQ(e.control.RowToLine(1), 0);
    EXPECT_EQ(e.control.RowToLine(2), 1);
}

TEST(TextPositions, WidthsAndBlanks) {
    Editor e(4, 0, "");
    EXPECT_EQ(e.control.ExpandTabs("a\tb"), "a   b");
    // The double-byte character fills two columns, so the tab adds only two blanks to reach column
    // 4.
    EXPECT_EQ(e.control.ExpandTabs("\x82\xA0\tb"), "\x82\xA0  b");
    EXPECT_EQ(e.control.ExpandedLength("a\tb"), 5);
    EXPECT_EQ(e.control.ExpandedLength("abc"), 3);
    // An empty text gives -1, which keeps it apart from a text that merely has no leading blanks.
    EXPECT_EQ(e.control.LeadingBlankWidth(""), -1);
    // Two blanks and the full-width blank 81 40 reach column 4, from where the tab runs on to 8.
    EXPECT_EQ(e.control.LeadingBlankWidth("  \x81\x40\tx"), 8);
    EXPECT_EQ(e.control.LeadingBlankWidth("\t "), 5);
    EXPECT_EQ(TEditor::GetLeadingBlanks("\x81\x40 \tab "), "\x81\x40 \t");
}

TEST(TextPositions, PrevLineIndentSkipsEmptyLinesButNotBlankOnes) {
    Editor e(4, 0, "  a\r\n\r\n   \r\nb\r\n");
    EXPECT_EQ(e.control.PrevLineIndent(3), "   ");
    EXPECT_EQ(e.control.PrevLineIndent(2), "  ");
    EXPECT_EQ(e.control.PrevLineIndent(0), "");
}

TEST(TextPositions, TextLengthCountsEveryLineEndAsTwoBytes) {
    EXPECT_EQ(Editor(8, 0, "ab\r\nc").control.GetTextLength(), 5);
    // The bare line feeds count double too: 2 + 2 + 1 + 2 = 7.
    EXPECT_EQ(Editor(8, 0, "ab\nc\n").control.GetTextLength(), 7);
    // The break between wrapped rows adds nothing: 30 letters and one line end make 32.
    EXPECT_EQ(Editor(8, 20, std::string(30, 'a') + "\r\n").control.GetTextLength(), 32);
    EXPECT_EQ(Editor(8, 0, "").control.GetTextLength(), 0);
}

TEST(TextPositions, CaretLineNumberByRowOrByLine) {
    Editor e(8, 20, std::string(50, 'a') + "\r\nb");
    // Rows count from 0. The 50 letters fill rows 0 to 2, so the caret is in the third row but
    // still in the first line.
    e.control.SetRow(2);
    EXPECT_EQ(e.control.CaretLineNumber(), 3);
    e.control.Leftbar()->SetShowNumberMode(TEditorLeftbar::nmLine);
    EXPECT_EQ(e.control.CaretLineNumber(), 1);
}

TEST(TextPositions, PixelsToRowsAndBytes) {
    Editor e(8, 0, "ab\r\n");
    int row = 0, index = 0;
    EXPECT_FALSE(e.control.PosToRowStrIndex(50, 5, row, index)); // no window, no metrics
    // Margins and character sizes are read only after this, since positions cannot be resolved
    // without a window.
    e.control.CreateHandle();
    const int left = e.control.GetLeftMargin(), top = e.control.GetTopMargin();
    const int width = e.control.CharWidth(), height = e.control.RowHeight();
    // A zero width would make the pixel positions below meaningless, so the test stops here.
    ASSERT_GT(width, 0);
    EXPECT_TRUE(e.control.PosToRowStrIndex(left + width + 1, top + 1, row, index));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(index, 1);
    // The empty place after the final line end: the row, but no byte.
    EXPECT_FALSE(e.control.PosToRowStrIndex(left + 1, top + height + 1, row, index));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(index, -1);
    // A point left of the text area resets row to -1 as well, unlike the empty last row above.
    EXPECT_FALSE(e.control.PosToRowStrIndex(left - 1, top + 1, row, index));
    EXPECT_EQ(row, -1);
}

TEST(TextPositions, TokensAndWordsUnderAPoint) {
    Editor e(8, 20, "foo  bar\r\nx " + std::string(30, 'a') + "\r\n");
    e.control.CreateHandle();
    const int left = e.control.GetLeftMargin(), top = e.control.GetTopMargin();
    const int width = e.control.CharWidth(), height = e.control.RowHeight();
    // The extra pixel puts the point inside the character cell and not on its edge.
    const auto x = [&](int col) { return left + col * width + 1; };
    const auto y = [&](int row) { return top + row * height + 1; };

    EXPECT_EQ(e.control.WordFromPos(x(6), y(0)), "bar");
    EXPECT_EQ(e.control.TokenFromPos(x(0), y(0)), "foo");
    EXPECT_NE(e.control.TokenKindFromPos(x(0), y(0)), 0);
    // A blank between two words holds none.
    EXPECT_EQ(e.control.WordFromPos(x(3), y(0)), "");
    EXPECT_EQ(e.control.TokenKindFromPosNoBracket(x(3), y(0)), 0);
    // A word wrapped over two rows is found whole from either.
    ASSERT_EQ(e.control.GetRowAttribute(1), 1);
    // The 30 letters cannot fit a row of 20, so the result must include text from outside the row
    // that was hit.
    EXPECT_EQ(e.control.WordFromPos(x(2), y(2)), std::string(30, 'a'));

    // Column 5 is the first letter of "bar", after "foo" and two blanks.
    e.control.SelectWordFromPos(x(5), y(0));
    EXPECT_EQ(e.control.GetSelText(), "bar");
    // Drops "bar" so that the later selection can only come from the caret, which is placed inside
    // "foo".
    e.control.CleanSelection();
    e.control.SetRow(0);
    e.control.SetCol(1);
    EXPECT_EQ(e.control.WordFromCaret(), "foo");
    e.control.SelectWordFromCaret();
    EXPECT_EQ(e.control.GetSelText(), "foo");
}
