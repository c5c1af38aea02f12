// The selection: anchored where it starts, stretched to the caret, kept both as a display rectangle
// and as a range of bytes; whole rows from the left margin; testing a position against it.
#include "engine/Editor.h"
#include "engine/TextPositions.h"

#include <algorithm>

// Opens a selection at the caret in state 1, which lasts until EndSelection turns it into 2 or 3.
// The anchor is kept as a byte index and as a column, because SelectToCaret works out both ranges
// from it. An editor without rows gets no selection.
void TEditor::InitSelection() {
    if (HasSelection())
        CleanSelection();
    if (GetRowCount() == 0)
        return;
    FSelectionState = 1;
    const int index = CaretByteIndex(FRow, FCol);
    FAnchorRow = FRow;
    FAnchorIndex = index;
    // Mode 1 may anchor beyond the end of the row, because its columns span a rectangle; otherwise
    // the column stops at the row's width.
    FAnchorCol = FSelectionMode == 1 ? FCol : std::min(FCol, ExpandedRowLength(FRow));
    FSel = TSelectionRange{FRow, FRow, FAnchorCol, FAnchorCol, FRow, FRow, index, index};
    FDrawnSel = FSel;
}

// Rebuilds FSel from the fixed anchor and the current caret, whichever comes first. StrEndIndex
// names the last selected byte: anchor 2 and caret 5 on one row give bytes 2 to 4, and a caret at
// byte 0 of a lower row gives -1, so nothing of that row is taken. EndCol instead lies one past
// the last selected column.
void TEditor::SelectToCaret() {
    if (!HasSelection())
        return;
    const int index = CaretByteIndex(FRow, FCol);
    TSelectionRange& s = FSel;
    s.StartRow = s.StrStartRow = std::min(FAnchorRow, FRow);
    s.EndRow = s.StrEndRow = std::max(FAnchorRow, FRow);
    if (FAnchorRow == FRow) {
        s.StrStartIndex = std::min(FAnchorIndex, index);
        s.StrEndIndex = std::max(FAnchorIndex, index) - 1;
    } else if (FAnchorRow < FRow) {
        s.StrStartIndex = FAnchorIndex;
        s.StrEndIndex = index - 1;
    } else {
        s.StrStartIndex = index;
        s.StrEndIndex = FAnchorIndex - 1;
    }
    if (FSelectionMode == 1) {
        s.StartCol = std::min(FAnchorCol, FCol);
        s.EndCol = std::max(FAnchorCol, FCol);
    } else if (FAnchorRow == FRow) {
        const int width = ExpandedRowLength(FRow);
        s.StartCol = std::min({FAnchorCol, FCol, width});
        s.EndCol = std::min(std::max(FAnchorCol, FCol), width);
    } else {
        const int anchorCol = std::min(FAnchorCol, ExpandedRowLength(FAnchorRow));
        const int caretCol = std::min(FCol, ExpandedRowLength(FRow));
        s.StartCol = FAnchorRow < FRow ? anchorCol : caretCol;
        s.EndCol = FAnchorRow < FRow ? caretCol : anchorCol;
    }
    if (GetSelectedDraw())
        RepaintSelection();
    DoSelectionChange(FSelectionState != 0);
}

void TEditor::EndSelection() {
    if (FSelectionState != 1)
        return;
    // The state changes first, so that SelectToCaret already runs with the selection closed.
    FSelectionState = HitAsSelection ? 3 : 2;
    SelectToCaret();
}

// A hit selection, state 3, stays as it is.
void TEditor::UpdateSelection() {
    if (FSelectionState == 1)
        EndSelection();
    else if (FSelectionState == 2)
        SelectToCaret();
}

void TEditor::CleanSelection() {
    if (IsSelectionClean())
        return;
    // Noted before the state is cleared, because the caret is refreshed only afterwards.
    const bool caretHit = FSelectionState == 3 && FHitStyle == hsCaret;
    FSelectionState = 0;
    FHitCaretWidth = 0;
    if (caretHit)
        RefreshCaret();
    if (FSel.StartRow != FSel.EndRow || FSel.StartCol != FSel.EndCol) {
        // The rows that showed it are repainted at once, with the gap rows cleaned.
        const int last = FTopRow + FVisibleRowCount;
        FCleaningSelection = true;
        // FSel outlives the state reset, so its rows are still known here. They are clamped to the
        // view: rows 10 to 500 with top row 100 and 40 visible rows give 99 to 140.
        InvalidateRows(std::clamp(FSel.StartRow, FTopRow, last) - 1, std::clamp(FSel.EndRow, FTopRow, last));
        FCleaningSelection = false;
    }
    FRememberedColValid = false;
    DoSelectionChange(false);
}

bool TEditor::IsSelectionClean() {
    // A control without a window still keeps its selection: headless callers use the same paths.
    return !HasSelection();
}

// Turns a hit into an ordinary closed selection, which UpdateSelection can stretch; with hsCaret
// the caret first moves to the end of the hit.
void TEditor::CommitHitSelection() {
    if (FSelectionState != 3)
        return;
    if (FHitStyle == hsCaret) {
        SetRow(FSel.EndRow);
        SetCol(FSel.EndCol);
    }
    FSelectionState = 2;
}

namespace {
// A row of a whole-row selection: at most the row count, and the last row when the text ends without
// a line end.
int RowSelectionRow(const TEditor& Editor, int Row) {
    const int count = Editor.GetRowCount();
    int r = std::clamp(Row, 0, count);
    // With 5 rows, row 9 becomes 5, the place below the text, or 4 when the last row has no line
    // end.
    if (r == count && count > 0 && Editor.GetRowAttribute(count - 1) == 2)
        r = count - 1;
    return r;
}
} // namespace

void TEditor::SelectRow(int Row) {
    if (GetRowCount() == 0)
        return;
    const int r = RowSelectionRow(*this, Row);
    FRowSelAnchorOpen = GetRowAttribute(r) == 2;
    // A row with a line end is selected from its start to the start of the next row, which takes
    // in the line end. An open last row has no row below it, so it is anchored at its end and
    // stretched back to column 0.
    SetRowCol(r, FRowSelAnchorOpen ? ExpandedRowLength(r) : 0);
    InitSelection();
    const int otherRow = FRowSelAnchorOpen ? r : r + 1;
    SetRowCol(otherRow, 0);
    EndSelection();
    FRowSelAnchor = r;
    FRowSelCurrent = otherRow;
    SetRowCol(r, 0);
    FRowSelecting = true;
}

// Selecting row 5 leaves the anchor at 5. Dragging up to 3 moves it to 6, so that rows 3 to 5 are
// selected; coming back down to 7 returns it to 5 and selects 5 to 7. Both shifts need a new
// InitSelection, because stretching never moves the anchor. An open anchor already lies at the end
// of its row and is not shifted.
void TEditor::ExtendRowSelection(int Row) {
    if (!FRowSelecting || GetRowCount() == 0)
        return;
    const int r = RowSelectionRow(*this, Row);
    int targetRow = r, targetCol = 0;
    if (r >= FRowSelAnchor) {
        if (FRowSelCurrent < FRowSelAnchor && !FRowSelAnchorOpen) {
            --FRowSelAnchor;
            SetRowCol(FRowSelAnchor, 0);
            InitSelection();
        }
        if (GetRowAttribute(r) != 2)
            targetRow = r + 1;
        else if (!FRowSelAnchorOpen)
            targetCol = ExpandedRowLength(r);
    } else if (FRowSelCurrent > FRowSelAnchor) {
        // Dragging up past the anchor: the anchor row stays selected.
        ++FRowSelAnchor;
        SetRow(FRowSelAnchor);
        SetCol(0);
        InitSelection();
    }
    SetRowCol(targetRow, targetCol);
    FRowSelCurrent = targetRow;
    UpdateSelection();
}

void TEditor::SelectAll() {
    if (GetRowCount() == 0)
        return;
    BeginCaretHide();
    SetSelStart(0);
    SetSelLength(GetTextLength());
    EndCaretHide();
}

// Only a closed selection of mode 0 qualifies, since dragging cuts out one unbroken range of
// bytes.
bool TEditor::CanDragSelection() {
    return !FReadOnly && FSelectionState == 2 && FSelectionMode == 0 && FCaret->SelMove;
}

bool TEditor::IsInSelection(int Row, int Col) {
    if (FSelectionState != 2 || Row < FSel.StartRow || Row > FSel.EndRow)
        return false;
    if (FSelectionMode == 1) {
        const std::string attributes = StrToAttributes(GetRowString(Row));
        return StartColToIndex(attributes, FSel.StartCol + 1) - 1 <= Col &&
               Col <= EndColToIndex(attributes, FSel.EndCol - 1);
    }
    // Only the first and last row limit the column. For a selection from row 2, column 4 to row 4,
    // column 3, all of row 3 is inside, column 2 of row 4 is inside and column 3 is not.
    return !(Row == FSel.StartRow && Col < FSel.StartCol) && !(Row == FSel.EndRow && Col > FSel.EndCol - 1);
}
