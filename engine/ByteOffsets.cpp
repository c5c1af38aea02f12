// Byte offsets of the control (Shift-JIS bytes from the start of the text, every line end two bytes)
// and the selection read and set through them.
#include "engine/Editor.h"
#include "platform/TStringList.h"
#include "engine/TextPositions.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {
int ToInt(std::int64_t Value) {
    // Offsets are summed in 64 bits and held at the int limits, where a plain cast would wrap.
    return static_cast<int>(std::clamp<std::int64_t>(Value, INT_MIN, INT_MAX));
}
} // namespace

// Bytes of the row before column Col. The attributes hold one mark per column, and '3' marks a
// column without a byte of its own, so those are subtracted: column 8 with seven such marks before
// it is byte 1. A column past the end gives the length of the row, and a row outside the text
// gives 0.
int TEditor::CaretByteIndex(int Row, int Col) const {
    if (Row < 0 || Row >= GetRowCount() || Col <= 0)
        return 0;
    const std::string_view text = FScreenStrings->Text(Row);
    const std::string attributes = StrToAttributes(text);
    const auto end = attributes.begin() + std::min<std::size_t>(static_cast<std::size_t>(Col), attributes.size());
    const int fillers = static_cast<int>(std::count(attributes.begin(), end, '3'));
    return std::clamp(Col - fillers, 0, static_cast<int>(text.size()));
}

int TEditor::GetSelStart() const {
    if (GetRowCount() == 0)
        return 0;
    const bool selected = HasSelection();
    // The row may equal the row count, with the caret below the last row; the offset is then the
    // length of the text.
    const int row = std::clamp(selected ? FSel.StrStartRow : FRow, 0, GetRowCount());
    const int index = selected ? FSel.StrStartIndex : CaretByteIndex(FRow, FCol);
    return ToInt(RowStartOffset(row) + index);
}

// The offset is counted from the start of FromRow, so it is negative when the position lies in an
// earlier row.
int TEditor::RowColToOffset(int FromRow, int Row, int Col) const {
    const int count = GetRowCount();
    FromRow = std::clamp(FromRow, 0, count);
    Row = std::clamp(Row, 0, count);
    return ToInt(BytesBetweenRows(FromRow, Row) + CaretByteIndex(Row, Col));
}

// Puts the caret Offset bytes after the start of FromRow, where a negative Offset counts as 0.
// RowAfter finds the row and leaves in `rest` the bytes into it. `row` equal to the row count
// stands for the end of the text, which is also what a FromRow past the last row gives.
void TEditor::PlaceCaretAfterWalk(int FromRow, std::int64_t Offset) {
    const int count = GetRowCount();
    if (count == 0)
        return;
    const int last = count - 1;
    int row = count;
    std::int64_t rest = 0;
    if (FromRow < count) {
        row = FOffsets.RowAfter(*FScreenStrings, std::max(FromRow, 0), last, std::max<std::int64_t>(Offset, 0), rest);
        const int length = static_cast<int>(FScreenStrings->Text(row).size());
        // The last row has a place after its last byte (after its line end when it has one).
        if (row == last && rest >= length + (FScreenStrings->GetRowAttribute(row) == 0 ? 2 : 1))
            row = count;
    }
    if (row == count) {
        // Beyond the text: its end, below the last row when the text ends with a line end.
        const bool lineEnd = FScreenStrings->GetRowAttribute(last) == 0;
        SetRow(lineEnd ? count : last);
        SetCol(lineEnd ? 0 : ExpandedRowLength(last));
        return;
    }
    const int length = static_cast<int>(FScreenStrings->Text(row).size());
    SetRow(row);
    // A rest that falls inside the line end is cut to the length of the row, so the caret stops
    // after its last character. PrefixWidth turns the byte index into a column.
    SetCol(PrefixWidth(row, static_cast<int>(std::min<std::int64_t>(rest, length))));
}

void TEditor::SetSelStart(int Offset) {
    if (HasSelection())
        CleanSelection();
    if (GetRowCount() == 0)
        return;
    if (Offset <= 0) {
        SetRow(0);
        SetCol(0);
        return;
    }
    PlaceCaretAfterWalk(0, Offset);
}

void TEditor::MoveCaretByOffset(int Row, int Offset) {
    PlaceCaretAfterWalk(Row, Offset);
}

// Selects Length bytes from the start of the present selection, or from the caret when there is
// none. Line ends count as two bytes, as in GetSelLength. A length of zero or less removes the
// selection and leaves the caret at its start.
void TEditor::SetSelLength(int Length) {
    if (GetRowCount() == 0)
        return;
    if (FSelectionMode == 1)
        SetSelectionMode(0);
    if (Length <= 0) {
        if (HasSelection()) {
            // A copy, so that the start is still at hand whatever CleanSelection does to FSel.
            const TSelectionRange start = FSel;
            CleanSelection();
            SetRow(start.StartRow);
            SetCol(start.StartCol);
        }
        return;
    }
    // Held back over the moves that follow and released before RefreshCaret, which then shows only
    // the final place.
    FCaretRefreshSuppressed = true;
    if (HasSelection()) {
        // The caret may be at either end of the old selection, and InitSelection below is to begin
        // from its start.
        SetRow(FSel.StartRow);
        SetCol(FSel.StartCol);
    }
    InitSelection();
    // The walk counts from the start of the row, so the bytes before the caret are added: from
    // byte 2, a length of 5 walks to 7.
    PlaceCaretAfterWalk(FRow, static_cast<std::int64_t>(CaretByteIndex(FRow, FCol)) + Length);
    FCaretRefreshSuppressed = false;
    RefreshCaret();
    UpdateSelection();
}

// ---- The selected text

namespace {
// The bytes of a row that lie in the box columns StartCol..EndCol - 1: the 0-based index of the
// first and the count.
std::pair<int, int> BoxBytes(std::string_view Text, std::string_view Attributes, int StartCol, int EndCol) {
    // Both indexes are 1-based here and `last` is inclusive. In a row that ends before the box
    // `last` falls below `first`, and the count is held at 0.
    const int first = StartColToIndex(Attributes, StartCol + 1);
    const int last = std::min(EndColToIndex(Attributes, EndCol), static_cast<int>(Text.size()));
    return {first - 1, std::max(0, last - first + 1)};
}
} // namespace

int TEditor::GetSelLength() const {
    if (FSelectionState != 2)
        return 0;
    const TSelectionRange& s = FSel;
    if (s.StrStartRow == s.StrEndRow) {
        const int length = static_cast<int>(GetRowString(s.StrStartRow).size());
        // StrEndIndex is the last selected byte, hence the 1 added: 2 to 4 is three bytes. The
        // second term keeps the count within the row.
        return std::max(0, std::min(s.StrEndIndex - s.StrStartIndex + 1, length - s.StrStartIndex));
    }
    if (FSelectionMode == 1) {
        std::int64_t sum = 0;
        for (int row = s.StrStartRow; row <= s.StrEndRow; ++row) {
            const std::string text = GetRowString(row);
            // The 2 is the line break that GetSelText puts after each row of a box, the last one
            // included.
            sum += BoxBytes(text, StrToAttributes(text), s.StartCol, s.EndCol).second + 2;
        }
        return ToInt(sum);
    }
    const int endLength = static_cast<int>(GetRowString(s.StrEndRow).size());
    const std::int64_t start = RowStartOffset(s.StrStartRow) + s.StrStartIndex;
    // The end is cut to the length of its row, so the line end of the last selected row is not
    // counted.
    const std::int64_t end = RowStartOffset(std::min(s.StrEndRow, GetRowCount())) +
                             std::min(s.StrEndIndex + 1, endLength);
    return ToInt(end - start);
}

std::string TEditor::GetSelText() const {
    std::string text;
    if (FSelectionState != 2)
        return text;
    TStringList pieces;
    SelTextToStrings(pieces);
    // A box within a single row is treated as plain text and gets no line break after it.
    const bool box = FSelectionMode == 1 && FSel.StrStartRow != FSel.StrEndRow;
    for (int k = 0; k < pieces.Count(); ++k) {
        if (k > 0 && !box)
            text += "\r\n";
        text += pieces.Get(k);
        if (box)
            text += "\r\n";
    }
    return text;
}

// Fills Strings with one item per line of the selection, or one per row for a box. Without a
// finished selection (state 2) the list is left empty.
void TEditor::SelTextToStrings(TStrings& Strings) const {
    Strings.BeginUpdate();
    Strings.Clear();
    const TSelectionRange& s = FSel;
    if (FSelectionState == 2 && s.StrStartRow == s.StrEndRow) {
        const std::string row = GetRowString(s.StrStartRow);
        const int start = std::clamp(s.StrStartIndex, 0, static_cast<int>(row.size()));
        Strings.Add(row.substr(static_cast<std::size_t>(start),
                               static_cast<std::size_t>(std::max(0, s.StrEndIndex - start + 1))));
    } else if (FSelectionState == 2 && FSelectionMode == 1) {
        for (int row = s.StrStartRow; row <= s.StrEndRow; ++row) {
            const std::string text = GetRowString(row);
            const auto [first, bytes] = BoxBytes(text, StrToAttributes(text), s.StartCol, s.EndCol);
            // A row too short for the box still adds an empty string, so that the rows of the box
            // keep their places.
            Strings.Add(bytes > 0 ? text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(bytes))
                                  : std::string());
        }
    } else if (FSelectionState == 2) {
        const int count = GetRowCount();
        const std::string start = GetRowString(s.StrStartRow);
        std::string line = start.substr(static_cast<std::size_t>(std::clamp(s.StrStartIndex, 0, static_cast<int>(start.size()))));
        // Rows are joined until one ends with a line end. With "ab" running on into "cd", which
        // has a line end, and then "ef", a selection from the "b" to the "e" collects "bcd", adds
        // it, and leaves "e" to be added after the loop.
        for (int row = s.StrStartRow;;) {
            if (GetRowAttribute(row) == 0 || row == count - 1) {
                Strings.Add(line);
                line.clear();
            }
            if (++row >= s.StrEndRow)
                break;
            // Only rows strictly between the first and the last arrive here, so they are taken
            // whole.
            line += FScreenStrings->Text(row);
        }
        const std::string end = GetRowString(s.StrEndRow);
        line += end.substr(0, static_cast<std::size_t>(std::clamp(s.StrEndIndex + 1, 0, static_cast<int>(end.size()))));
        Strings.Add(line);
    }
    Strings.EndUpdate();
}
