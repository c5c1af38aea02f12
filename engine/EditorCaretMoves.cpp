// The four caret moves of the arrow keys. Flag bit 0 stretches the selection to the caret afterwards;
// bit 2 steps by token (left, right) or scrolls the view (up, down).
#include "engine/Editor.h"

namespace {
constexpr int ExtendFlag = 1;
constexpr int AlternateFlag = 4;
} // namespace

void TEditor::MoveCaretLeft(int Flags) {
    if (Flags & AlternateFlag) {
        int row = FRow, col = FCol;
        // NextTokenPos writes its result into the variables it is given, so it works on copies and
        // the caret moves only when it reports a new place.
        if (NextTokenPos(row, col, -1))
            SetRowCol(row, col);
    } else if (FCol > 0) {
        SetCol(FCol - 1);
    } else if (FRow > 0 && (FCaret->NextLine || GetRowAttribute(FRow - 1) == 1)) {
        BeginCaretHide();
        SetRow(FRow - 1);
        // Must follow SetRow: the length is that of the new FRow, and SetCol checks the column
        // against that row.
        SetCol(ExpandedRowLength(FRow));
        EndCaretHide();
    }
    if (Flags & ExtendFlag)
        UpdateSelection();
}

void TEditor::MoveCaretRight(int Flags) {
    if (Flags & AlternateFlag) {
        int row = FRow, col = FCol;
        if (NextTokenPos(row, col, 1))
            SetRowCol(row, col);
    } else {
        const int before = FCol;
        // Read before SetCol, because with word wrap AdjustCol can itself advance FRow to the next
        // row.
        const int attribute = GetRowAttribute(FRow);
        SetCol(FCol + 1);
        // An unchanged column means there was no place further right on this row. A row with
        // attribute 2 has no line end, so nothing follows it.
        if (FCol == before && FRow < GetRowCount() && attribute != 2 && (FCaret->NextLine || attribute == 1)) {
            BeginCaretHide();
            SetRow(FRow + 1);
            SetCol(0);
            EndCaretHide();
        }
    }
    if (Flags & ExtendFlag)
        UpdateSelection();
}

void TEditor::MoveCaretUp(int Flags) {
    if (FRow > 0) {
        const int step = KeyRepeating && FRow == FTopRow ? FSpeed->CaretVerticalAc() : 1;
        if (Flags & AlternateFlag) {
            SetTopRow(FTopRow - step);
            // Scrolling leaves the caret on its row until that row drops out of view. With 20
            // visible rows and the top going from 10 to 9, a caret on row 29 moves to 28.
            if (FRow >= FTopRow + FVisibleRowCount)
                SetRow(FRow - step);
        } else {
            SetRow(FRow - step);
        }
    }
    if (Flags & ExtendFlag)
        UpdateSelection();
}

void TEditor::MoveCaretDown(int Flags) {
    const int step = KeyRepeating && FRow + 1 == FTopRow + FVisibleRowCount ? FSpeed->CaretVerticalAc() : 1;
    if (Flags & AlternateFlag) {
        SetTopRow(FTopRow + step);
        if (FRow < FTopRow)
            SetRow(FRow + step);
    } else if (!(FRow == GetRowCount() - 1 && GetRowAttribute(FRow) == 2)) {
        // The row just past the last one is a valid place when the last row has a line end; SetRow
        // clamps longer steps to it.
        SetRow(FRow + step);
    }
    if (Flags & ExtendFlag)
        UpdateSelection();
}
