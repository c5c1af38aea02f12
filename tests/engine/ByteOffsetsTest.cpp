// Byte offsets (every line end two bytes) and the selection read and set through them.
#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The offset model walked row by row from the start, independently of the control's own index.
struct Model {
    const TEditor& e;

    int Size(int row) const { return static_cast<int>(e.GetRowString(row).size()) + (e.GetRowAttribute(row) == 0 ? 2 : 0); }
    int Start(int row) const {
        int offset = 0;
        for (int k = 0; k < row; ++k)
            offset += Size(k);
        return offset;
    }
    // Where the caret belongs after going Offset bytes from the start: row and byte index (an offset
    // inside a double-byte character stands before it, one inside a line end at the row's end).
    std::pair<int, int> Place(int offset) const {
        const int count = e.GetRowCount(), last = count - 1;
        int row = 0;
        while (row < last && offset >= Size(row))
            offset -= Size(row++);
        const std::string text = e.GetRowString(row);
        const int length = static_cast<int>(text.size());
        if (row == last && offset >= length + (e.GetRowAttribute(last) == 0 ? 2 : 1))
            return e.GetRowAttribute(last) == 0 ? std::pair{count, 0} : std::pair{last, length};
        int index = 0;
        for (;;) {
            const int next =
                index + (cp932::IsLeadByte(static_cast<unsigned char>(text[static_cast<std::size_t>(index)])) ? 2 : 1);
            if (index >= length || next > std::min(offset, length))
                return {row, index};
            index = next;
        }
    }
};

struct Sample {
    const char* name;
    int wrapByte;
    std::string text;
};

const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = {
        {"plain", 0, "ab\r\ncd"},
        {"mixed, final line end", 0, "a\tb\x82\xA0z\r\n\r\n\x8A\xBF\t\x8E\x9A\r\n"},
        {"mixed, no final line end", 0, "\tx\x82\xA0\r\ny\t\x82\xA2"},
        {"wrapped", 20,
         "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1\x82\xB3\x82\xB5\r\n"
         "a\tbcdefghij\tklmnopqrstuvwxyz0123456789\r\nend"},
    };
    return samples;
}

void Load(TEditor& e, const Sample& s) {
    if (s.wrapByte > 0) {
        e.WrapOption()->SetWrapByte(s.wrapByte);
        e.SetWordWrap(true);
    }
    e.Caret()->SetTabSpaceCount(4);
    e.Lines()->SetText(s.text);
}

// SetSelStart of every offset puts the caret where the model says, and SelStart reads it back.
void CheckEveryOffset(TEditor& e) {
    const Model model{e};
    const int length = e.GetTextLength();
    ASSERT_EQ(length, model.Start(e.GetRowCount()));
    for (int offset = 0; offset <= length + 2; ++offset) {
        SCOPED_TRACE(offset);
        e.SetSelStart(offset);
        const auto [row, index] = model.Place(offset);
        ASSERT_EQ(e.Row(), row);
        ASSERT_EQ(e.CaretByteIndex(e.Row(), e.Col()), index);
        ASSERT_NE(e.StrToAttributes(e.GetRowString(row)).c_str()[e.Col()], '5');
        ASSERT_EQ(e.GetSelStart(), model.Start(row) + index);
    }
}
} // namespace

TEST(ByteOffsets, EveryOffsetPlacesTheCaretAsTheWalkFromTheStartDoes) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        TEditor e;
        Load(e, s);
        CheckEveryOffset(e);
    }
}

TEST(ByteOffsets, OffsetsFollowEditsOfTheStore) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        TEditor e;
        Load(e, s);
        e.SetSelStart(e.GetTextLength());
        e.Lines()->Put(0, "x");
        CheckEveryOffset(e);
        e.ScreenStrings().UpdateRows(0, 0, "\x82\xA0\x82\xA0\r\n");
        CheckEveryOffset(e);
        // Inside an update the store changes without telling its views until the end.
        e.Lines()->BeginUpdate();
        for (int k = 0; k < 3; ++k) {
            e.Lines()->Add("added");
            EXPECT_EQ(e.GetTextLength(), Model{e}.Start(e.GetRowCount()));
        }
        e.Lines()->EndUpdate();
        CheckEveryOffset(e);
        // Direct edits of the store inside an update of its own, told to the controls as they happen.
        TEditorScreenStrings& store = e.ScreenStrings();
        store.BeginUpdate();
        store.UpdateRows(0, 1, "\x82\xA0\r\n");
        e.StoreEdited();
        CheckEveryOffset(e);
        store.UpdateRows(0, 1, "longer than before\r\n");
        e.StoreEdited();
        CheckEveryOffset(e);
        store.EndUpdate();
        CheckEveryOffset(e);
    }
}

TEST(ByteOffsets, AControlSharingTheStoreFollowsTheOthersEdits) {
    TEditor first;
    TEditor second;
    second.AttachScreenStrings(&first);
    first.Lines()->SetText("abc\r\ndef\r\nghi");
    EXPECT_EQ(second.GetTextLength(), 13);
    second.SetSelStart(10);
    first.Lines()->BeginUpdate();
    first.Lines()->Put(0, "a");
    EXPECT_EQ(second.GetTextLength(), 11);
    second.SetSelStart(8);
    EXPECT_EQ(second.Row(), 2);
    EXPECT_EQ(second.Col(), 0);
    first.Lines()->EndUpdate();
    CheckEveryOffset(second);
}

TEST(ByteOffsets, MoveCaretByOffsetCountsFromTheGivenRow) {
    TEditor e;
    e.Lines()->SetText("ab\r\ncd\r\nef");
    e.MoveCaretByOffset(1, 5);
    EXPECT_EQ(e.Row(), 2);
    EXPECT_EQ(e.Col(), 1);
    e.MoveCaretByOffset(1, 99);
    EXPECT_EQ(e.Row(), 2);
    EXPECT_EQ(e.Col(), 2);
    EXPECT_EQ(e.RowColToOffset(1, 2, 1), 5);
}

TEST(ByteOffsets, ANormalSelectionAcrossALineEnd) {
    TEditor e;
    e.Lines()->SetText("ab\r\ncd");
    e.SetSelStart(1);
    e.SetSelLength(4);
    EXPECT_EQ(e.SelectionState(), 2);
    EXPECT_EQ(e.GetSelStart(), 1);
    EXPECT_EQ(e.GetSelLength(), 4);
    EXPECT_EQ(e.GetSelText(), "b\r\nc");
    // Past the end: to the end of the text.
    e.SetSelLength(100);
    EXPECT_EQ(e.GetSelText(), "b\r\ncd");
    EXPECT_EQ(e.GetSelLength(), 5);
    // Nothing, and the caret back at the start.
    e.SetSelLength(0);
    EXPECT_EQ(e.SelectionState(), 0);
    EXPECT_EQ(e.GetSelStart(), 1);
    EXPECT_EQ(e.GetSelText(), "");
}

TEST(ByteOffsets, ASelectionThroughTheFinalLineEndEndsWithAnEmptyLine) {
    TEditor e;
    e.Lines()->SetText("ab\r\n\x82\xA0" "d\r\n");
    e.SetSelStart(0);
    e.SetSelLength(9);
    EXPECT_EQ(e.GetSelLength(), 9);
    EXPECT_EQ(e.GetSelText(), "ab\r\n\x82\xA0" "d\r\n");
    TStringList lines;
    e.SelTextToStrings(lines);
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Get(0), "ab");
    EXPECT_EQ(lines.Get(1), "\x82\xA0" "d");
    EXPECT_EQ(lines.Get(2), "");
}

TEST(ByteOffsets, AWrappedSelectionJoinsItsRowsWithoutLineEnds) {
    TEditor e;
    e.WrapOption()->SetWrapByte(20);
    e.SetWordWrap(true);
    e.Lines()->SetText(std::string(30, 'a') + "\r\nb");
    e.SetSelStart(18);
    e.SetSelLength(15);
    EXPECT_EQ(e.GetSelText(), std::string(12, 'a') + "\r\nb");
    EXPECT_EQ(e.GetSelLength(), 15);
}

TEST(ByteOffsets, ABoxSelectionTakesTheBoxColumnsOfEveryRow) {
    TEditor e;
    e.Lines()->SetText("abcd\r\n\x82\xA0\x82\xA2\r\n");
    e.SetSelectionMode(1);
    e.SetRow(0);
    e.SetCol(1);
    e.InitSelection();
    e.SetRow(1);
    e.SetCol(4);
    e.UpdateSelection();
    // Columns 1-3: a double-byte character that the box's start cuts is left out.
    EXPECT_EQ(e.GetSelText(), "bcd\r\n\x82\xA2\r\n");
    EXPECT_EQ(e.GetSelLength(), 9);
    TStringList rows;
    e.SelTextToStrings(rows);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Get(1), "\x82\xA2");
    // Setting a length turns the box into a normal selection.
    e.SetSelLength(2);
    EXPECT_EQ(e.SelectionMode(), 0);
}

TEST(ByteOffsets, ASearchHitHasAStartButNoLengthOrText) {
    TEditor e;
    e.Lines()->SetText("ab\r\ncd");
    e.SetHitStyle(TEditor::hsDraw);
    e.SetSelStart(4);
    e.SetHitSelLength(2);
    EXPECT_EQ(e.SelectionState(), 3);
    EXPECT_TRUE(e.HasSelection());
    EXPECT_TRUE(e.GetSelectedDraw());
    EXPECT_EQ(e.GetSelStart(), 4);
    EXPECT_EQ(e.GetSelLength(), 0);
    EXPECT_EQ(e.GetSelText(), "");
}

TEST(ByteOffsets, SetSelTextReplacesTheSelectionAndLeavesTheCaretBehindIt) {
    TEditor e;
    e.Lines()->SetText("ab\r\ncd");
    e.SetSelStart(1);
    e.SetSelLength(4);
    e.SetSelText("XY");
    EXPECT_EQ(e.Lines()->Text(), "aXYd");
    EXPECT_EQ(e.GetSelStart(), 3);
    e.SetSelText("\r\n");
    EXPECT_EQ(e.Lines()->Text(), "aXY\r\nd");
    EXPECT_EQ(e.GetSelStart(), 5);
}

TEST(ByteOffsets, TextIsEmptyExactlyWhenItHasNoByte) {
    for (const char* text : {"", "a", "\r\n", "\r", "\n", "\r\n\r\n", "ab\r\ncd"}) {
        SCOPED_TRACE(text);
        TEditor e;
        e.Lines()->SetText(text);
        EXPECT_EQ(e.TextIsEmpty(), e.GetTextLength() == 0);
    }
    TEditor e;
    e.Lines()->SetText("x\r\n");
    e.ScreenStrings().UpdateRows(0, 1, "");
    EXPECT_EQ(e.TextIsEmpty(), e.GetTextLength() == 0);
}

// Walks that start far down a text whose offsets were never asked for: from every row of a text of
// a few hundred rows, each offset places the caret as the walk from the start does, and the offset
// from the row back to the caret gives it again.
TEST(ByteOffsets, AWalkFromARowFarDownPlacesTheCaretAsTheWalkFromTheStartDoes) {
    std::string text;
    for (int k = 0; k < 300; ++k)
        text += k % 3 == 0 ? std::string("\x82\xA0\tline\r\n") : k % 3 == 1 ? std::string("\r\n") : std::string("abc def\r\n");
    text += "end";
    for (const int wrapByte : {0, 6}) {
        for (const int from : {0, 63, 64, 150, 299, 300}) {
            TEditor probe;
            Load(probe, Sample{"rows", wrapByte, text});
            const Model model{probe};
            const int start = model.Start(from);
            for (int offset = 0; start + offset <= probe.GetTextLength() + 2; offset += 3) {
                SCOPED_TRACE(::testing::Message() << "wrap " << wrapByte << " from " << from << " offset " << offset);
                TEditor e;
                Load(e, Sample{"rows", wrapByte, text});
                e.MoveCaretByOffset(from, offset);
                const auto [row, index] = model.Place(start + offset);
                ASSERT_EQ(e.Row(), row);
                ASSERT_EQ(e.CaretByteIndex(e.Row(), e.Col()), index);
                ASSERT_EQ(e.RowColToOffset(from, e.Row(), e.Col()), model.Start(row) + index - start);
            }
        }
    }
}

// Keys typed at the end of a large text just opened, as after Ctrl+End: each edit adds up the bytes
// of the rows around the caret, not those of every row above it.
TEST(ByteOffsets, TypingAtTheEndOfATextJustOpenedMeasuresFewRows) {
    constexpr int kRows = 200000;
    std::string text;
    text.reserve(kRows * 12);
    for (int k = 0; k < kRows; ++k)
        text += "int x = 0;\r\n";
    const struct {
        const char* Name;
        int WrapByte;
    } cases[] = {{"unwrapped", 0}, {"wrapped", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditor e;
        Load(e, Sample{c.Name, c.WrapByte, text});
        const int rows = e.GetRowCount();
        e.SetRowCol(rows, 0);
        const std::int64_t before = e.ScreenStrings().RowsMeasured();
        for (const char* typed : {"a", "bcdefghijk", "l"})
            e.InsertString(typed);
        e.SetRowCol(e.Row(), 0);
        e.InsertString("x");
        EXPECT_LT(e.ScreenStrings().RowsMeasured() - before, 1000);
        EXPECT_EQ(e.GetRowString(e.Row()).substr(0, 1), "x");
        const Model model{e};
        EXPECT_EQ(e.GetTextLength(), model.Start(e.GetRowCount()));
    }
}
