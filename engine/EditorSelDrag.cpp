// Dragging the selection with the mouse: the drag states, and moving or copying the selected text to
// the drop place in one replacement of rows (so one undo step).
#include "engine/Editor.h"
#include "engine/TextPositions.h"

#include <algorithm>

void TEditor::ArmSelDrag() {
    FSelDragState = 1;
    FSelDragArmedAt = std::chrono::steady_clock::now();
}

bool TEditor::SelDragDelayPassed() const {
    return std::chrono::steady_clock::now() - FSelDragArmedAt >= std::chrono::milliseconds(SelDragDelay);
}

void TEditor::StartSelDrag(bool Copy) {
    if (FSelDragState != 1)
        return;
    FSelDragState = 2;
    SetCursorKind(Copy ? 5 : 4);
}

void TEditor::EndSelDrag(bool InsideClient, bool Copy) {
    if (FSelDragState != 2)
        return;
    FSelDragState = 0;
    SetCursorKind(0);
    if (!InsideClient || IsInSelection(FRow, FCol))
        CleanSelection();
    else if (Copy)
        CopySelectionTo(FRow, FCol);
    else
        DragSelectionTo(FRow, FCol);
}

void TEditor::CancelSelDrag(bool) {
    // Esc or a click without a drag: the default cursor either way.
    FSelDragState = 0;
    SetCursorKind(0);
    CleanSelection();
}

void TEditor::DisarmSelDrag() {
    if (FSelDragState != 1)
        return;
    FSelDragState = 0;
    SetCursorKind(0);
}

void TEditor::CopySelectionTo(int Row, int Col) {
    if (!CanDragSelection() || IsInSelection(Row, Col)) {
        CleanSelection();
        return;
    }
    const std::string text = GetSelText();
    CleanSelection();
    SetRowCol(Row, Col);
    SetSelTextBuf(text);
}

void TEditor::DragSelectionTo(int Row, int Col) {
    if (!CanDragSelection() || IsInSelection(Row, Col)) {
        CleanSelection();
        return;
    }
    const int count = GetRowCount();
    Row = std::clamp(Row, 0, count);
    const int first = std::min(Row, FSel.StrStartRow);
    const int last = std::max(Row, std::min(FSel.StrEndRow, count));
    // The rows first..last as one text, with the places of the selection and of the drop in it.
    std::string text = ScreenStrings().GetRowsText(first, std::min(last, count - 1) - first + 1).Text;
    const auto at = [&](int R, int Index) { return static_cast<std::size_t>(BytesBetweenRows(first, R) + Index); };
    const std::string target = GetRowString(Row);
    const int targetIndex = CaretByteIndex(Row, Col);
    std::size_t drop = at(Row, targetIndex);
    // A drop beyond the row's end pads the row with spaces up to the drop column.
    const int missing = Col - ExpandedRowLength(Row);
    if (missing > 0 && targetIndex == static_cast<int>(target.size())) {
        text.insert(drop, static_cast<std::size_t>(missing), ' ');
        drop += static_cast<std::size_t>(missing);
    }
    std::size_t selStart = at(FSel.StrStartRow, FSel.StrStartIndex);
    const std::size_t endLength = GetRowString(FSel.StrEndRow).size();
    std::size_t selEnd = at(std::min(FSel.StrEndRow, count), std::min<int>(FSel.StrEndIndex + 1, static_cast<int>(endLength)));
    if (missing > 0 && drop <= selStart) {
        selStart += static_cast<std::size_t>(missing);
        selEnd += static_cast<std::size_t>(missing);
    }
    const std::string moved = text.substr(selStart, selEnd - selStart);
    text.erase(selStart, selEnd - selStart);
    if (drop > selStart)
        drop -= moved.size();
    text.insert(drop, moved);
    const int base = CaretBaseRow(first);
    const int offset = static_cast<int>(BytesBetweenRows(base, first) + static_cast<std::int64_t>(drop + moved.size()));
    CleanSelection();
    ReplaceRowsAndPlace(first, last, text, base, offset);
}
