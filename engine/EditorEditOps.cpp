// Editing operations. Each finds the rows it touches, builds their whole new text, replaces them in one
// call of the row store (one undo step) and puts the caret back by a byte offset counted from a row
// whose start the replacement does not move.
#include "engine/CaretHidden.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "engine/TextPositions.h"

#include <algorithm>

// Counts the '3' columns left of Col, which have no byte of their own in the row's text. If
// columns 1 and 2 are such fillers, column 3 gives 2, and InsertAtCaret arrives at byte 3 - 2 = 1.
// A Col beyond the row counts all of its fillers.
int TEditor::FillersBefore(std::string_view Attributes, int Col) {
    const auto end = Attributes.begin() + std::clamp<std::ptrdiff_t>(Col, 0, static_cast<std::ptrdiff_t>(Attributes.size()));
    return static_cast<int>(std::count(Attributes.begin(), end, '3'));
}

// When the row above runs on into FirstRow (attribute 1), new text can change where the two are
// wrapped, so the count starts one row earlier: FirstRow 5 after a continued row 4 gives 4.
int TEditor::CaretBaseRow(int FirstRow) const {
    if (FirstRow <= 0 || FirstRow >= GetRowCount() || FScreenStrings->GetRowAttribute(FirstRow - 1) != 1)
        return std::max(FirstRow, 0);
    return FirstRow - 1;
}

// The shared last step of the text edits. BaseRow and Offset must be worked out before the call,
// while the store still holds the old rows, yet Offset counts bytes of the new text. LastRow is
// inclusive: 3 to 5 replaces three rows, and LastRow one less than FirstRow replaces none and only
// inserts.
void TEditor::ReplaceRowsAndPlace(int FirstRow, int LastRow, const std::string& Text, int BaseRow, int Offset) {
    const int count = GetRowCount();
    int first = FirstRow, rows = 0;
    if (FirstRow >= count)
        first = count;
    else
        rows = std::min(LastRow, count - 1) - FirstRow + 1;
    // Lives until the method returns, so it also spans the placing of the caret below.
    const TCaretHidden hidden(*this, FirstRow != LastRow || Text.find('\r') != std::string::npos);
    FScreenStrings->UpdateRows(first, rows, Text);
    StoreEdited();
    // An emptied store has no row to count an offset from, so the caret is set to the origin
    // directly.
    if (GetRowCount() == 0) {
        SetRow(0);
        SetCol(0);
    } else {
        MoveCaretByOffset(BaseRow, Offset);
    }
}

// Builds what stays of the selected rows without changing the store. A stream selection gives one
// item, a box one item for each row that exists, so the list can be empty. Each item's data is the
// 1-based byte position of the cut, where callers insert new text.
void TEditor::SelectionRemainder(TEditorStringList& Rows) const {
    Rows.Clear();
    const int count = GetRowCount();
    const TSelectionRange& s = FSel;
    if (FSelectionMode == 0) {
        const std::string head = GetRowString(s.StrStartRow);
        std::string item = head.substr(0, std::clamp<std::size_t>(s.StrStartIndex, 0, head.size()));
        if (s.StrEndRow < count) {
            const std::string tail = GetRowString(s.StrEndRow);
            // StrEndIndex names the last selected byte, hence the + 1. In "abcdef" with start
            // index 2 and end index 3, "ab" and "ef" join to "abef" and the cut is stored as 3.
            item += tail.substr(std::clamp<std::size_t>(s.StrEndIndex + 1, 0, tail.size()));
        }
        // The joined row takes the attribute of the end row, because that row's line end is the
        // one that survives.
        Rows.AddRow(item, GetRowAttribute(s.StrEndRow));
        Rows.SetData(0, s.StrStartIndex + 1);
        return;
    }
    for (int row = s.StartRow; row <= std::min(s.EndRow, count - 1); ++row) {
        std::string text = GetRowString(row);
        const std::string attributes = StrToAttributes(text);
        const int first = StartColToIndex(attributes, s.StartCol + 1) - 1;
        const int end = std::min(EndColToIndex(attributes, s.EndCol), static_cast<int>(text.size()));
        if (first < end)
            text.erase(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first));
        Rows.AddRow(text, GetRowAttribute(row));
        // For a row shorter than the box's left edge this position can lie beyond the text;
        // ReplaceSelectionBy clamps it and SetSelTextBox pads with spaces.
        Rows.SetData(Rows.Count() - 1, first + 1);
    }
}

// Only attribute 0 writes a line break; other rows run straight on. "ab" (0), "cd" (1) and "ef"
// (2) become "ab", a line break, then "cdef".
std::string TEditor::RowsToText(const TEditorStringList& Rows) {
    std::string text;
    for (int k = 0; k < Rows.Count(); ++k) {
        text += Rows.Text(k);
        if (Rows.GetRowAttribute(k) == 0)
            text += "\r\n";
    }
    return text;
}

// Text goes in at the cut of the first row only; in a box the other rows just lose their selected
// part.
void TEditor::ReplaceSelectionBy(const std::string& Text) {
    const int first = FSelectionMode == 1 ? FSel.StartRow : FSel.StrStartRow;
    const int last = FSelectionMode == 1 ? FSel.EndRow : FSel.StrEndRow;
    TEditorStringList rest;
    SelectionRemainder(rest);
    int cut = 0;
    std::string text = Text;
    if (rest.Count() > 0) {
        cut = std::clamp(rest.GetData(0) - 1, 0, static_cast<int>(rest.Text(0).size()));
        std::string head(rest.Text(0));
        head.insert(static_cast<std::size_t>(cut), Text);
        rest.Put(0, head);
        text = RowsToText(rest);
    }
    const int base = CaretBaseRow(first);
    // Puts the caret right behind the inserted text: with 10 bytes from the base row to the first
    // row, a cut of 2 and a Text of 3 bytes, the offset is 15.
    const int offset = static_cast<int>(BytesBetweenRows(base, std::min(first, GetRowCount()))) + cut +
                       static_cast<int>(Text.size());
    // Comes after the last use of FSel, from which the rows, the cut and the offset were taken.
    CleanSelection();
    ReplaceRowsAndPlace(first, last, text, base, offset);
}

// Returns what is left after Count columns from the caret are overwritten, following a wrapped
// line over its rows; LastRow tells the caller how far the replacement must reach. With the caret
// at column 8, Count 4 and a row 10 wide, end is 12, so 2 columns are taken from the next row.
std::string TEditor::OverwrittenRest(int Row, int Count, int& LastRow) const {
    int end = FCol + Count;
    for (int row = Row;; ++row) {
        const std::string text = GetRowString(row);
        const std::string attributes = StrToAttributes(text);
        const int width = static_cast<int>(attributes.size());
        LastRow = row;
        if (end < width) {
            const int index = ColumnByteIndex(attributes, end, static_cast<int>(text.size()));
            // A span that covers only the lead byte of a character leaves a space for its trail byte.
            if (attributes[static_cast<std::size_t>(end)] == '5')
                return text.substr(static_cast<std::size_t>(index) + 2).insert(0, 1, ' ');
            return text.substr(static_cast<std::size_t>(index));
        }
        // Overwriting stops at the end of the line, so typing there lengthens the line and leaves
        // the next one alone.
        if (GetRowAttribute(row) != 1 || row + 1 >= GetRowCount())
            return {};
        end -= width;
    }
}

// Typed text obeys overwrite mode and the free caret options; pasted text is always inserted,
// padded with spaces if the caret stands beyond the row's end.
void TEditor::InsertAtCaret(const std::string& Text, bool Typed) {
    const int row = std::min(FRow, GetRowCount());
    const std::string line = GetRowString(row);
    const int length = static_cast<int>(line.size());
    const int index = FCol - FillersBefore(StrToAttributes(line), FCol);
    const int base = CaretBaseRow(row);
    int offset = static_cast<int>(BytesBetweenRows(base, row)) + index + static_cast<int>(Text.size());
    int last = row;
    std::string text;
    if (index >= length) {
        if (!Typed || FCaret->FreeCaret || !FCaret->FreeRow) {
            text = line + std::string(static_cast<std::size_t>(index - length), ' ') + Text;
        } else {
            text = line + Text;
            // Takes back the columns that were not padded: at index 9 on a 5-byte row the text
            // joins at byte 5, so the offset drops by 4.
            offset = std::max(0, offset - (index - length));
        }
    } else if (Typed && FOverWrite) {
        const std::string rest = OverwrittenRest(row, static_cast<int>(Text.size()), last);
        text = line.substr(0, static_cast<std::size_t>(index)) + Text + rest;
    } else {
        text = line;
        text.insert(static_cast<std::size_t>(index), Text);
    }
    // Uses last, not row, since an overwrite may have run on into later rows. The offset is
    // already fixed and counts nothing added here.
    FScreenStrings->AppendLineBreak(last, text);
    if (HasSelection())
        CleanSelection();
    ReplaceRowsAndPlace(row, last, text, base, offset);
}

void TEditor::InsertString(const std::string& Text) {
    if (Text.empty())
        return;
    if (FSelectionState == 2)
        ReplaceSelectionBy(Text);
    else
        InsertAtCaret(Text, true);
}

void TEditor::SetSelTextBuf(const std::string& Text) {
    if (FReadOnly)
        return;
    // Unlike InsertString, which ignores an empty text, this treats it as replacing the selection
    // with nothing.
    if (Text.empty()) {
        if (FSelectionState == 2)
            DeleteSelection();
        else
            CleanSelection();
    } else if (FSelectionState == 2) {
        ReplaceSelectionBy(Text);
    } else {
        InsertAtCaret(Text, false);
    }
}

void TEditor::DeleteSelection() {
    if (FSelectionState != 2)
        return;
    const int count = GetRowCount();
    const int first = FSelectionMode == 1 ? FSel.StartRow : FSel.StrStartRow;
    // A selection that starts past the last row covers no text, so it is only dropped.
    if (first >= count) {
        CleanSelection();
        return;
    }
    TEditorStringList rest;
    SelectionRemainder(rest);
    // The caret goes to the selection's start, which in a box may lie beyond the end of its row.
    const int cut = FSelectionMode == 1 ? CaretByteIndex(first, FSel.StartCol) : rest.Count() > 0 ? rest.GetData(0) - 1 : 0;
    const int last = std::min(FSelectionMode == 1 ? FSel.EndRow : FSel.StrEndRow, count - 1);
    const int base = CaretBaseRow(first);
    const int offset = static_cast<int>(BytesBetweenRows(base, first)) + cut;
    CleanSelection();
    ReplaceRowsAndPlace(first, last, RowsToText(rest), base, offset);
}

void TEditor::ClearSelection() {
    DeleteSelection();
}

void TEditor::DeleteRow(int Row) {
    if (Row < 0 || Row >= GetRowCount())
        return;
    if (HasSelection())
        CleanSelection();
    const TCaretHidden hidden(*this, true);
    FScreenStrings->UpdateRows(Row, 1, {});
    StoreEdited();
    const int count = GetRowCount();
    // After the last row goes, the row above may have no line end, and then no caret place exists
    // below it. Deleting row 4 of 5 leaves count 4, and the caret goes to the end of row 3.
    if (Row > 0 && Row - 1 == count - 1 && GetRowAttribute(Row - 1) == 2) {
        SetRow(Row - 1);
        SetCol(ExpandedRowLength(Row - 1));
    } else {
        SetRow(Row);
        SetCol(0);
    }
}

void TEditor::Clear() {
    FLines->Clear();
}

void TEditor::MarkModified() {
    // Set before the handler runs, so that OnChange already sees the text as modified.
    Modified = true;
    if (OnChange)
        OnChange(this);
}
