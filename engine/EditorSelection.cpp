// The selection as the offsets and the selected text see it: anchored at the caret and stretched to
// it, in rows and columns and in store terms; and the row marks.
#include "Editor.h"
#include "TextPositions.h"

#include <algorithm>
#include <utility>

void TEditor::InitSelection() {
    FAnchorRow = FRow;
    FAnchorCol = FCol;
    FAnchorIndex = CaretByteIndex(FRow, FCol);
    FSel = TSelectionRange{FRow, FRow, FCol, FCol, FRow, FRow, FAnchorIndex, FAnchorIndex - 1};
    FSelectionState = 1;
}

void TEditor::UpdateSelection() {
    const int before = FSelectionState;
    TSelectionRange& s = FSel;
    bool empty = false;
    if (FSelectionMode == 1) {
        s.StartRow = s.StrStartRow = std::min(FAnchorRow, FRow);
        s.EndRow = s.StrEndRow = std::max(FAnchorRow, FRow);
        s.StartCol = std::min(FAnchorCol, FCol);
        s.EndCol = std::max(FAnchorCol, FCol);
        s.StrStartIndex = StartColToIndex(StrToAttributes(GetRowString(s.StartRow)), s.StartCol + 1) - 1;
        s.StrEndIndex = EndColToIndex(StrToAttributes(GetRowString(s.EndRow)), s.EndCol) - 1;
        empty = s.StartCol == s.EndCol;
    } else {
        std::pair anchor{FAnchorRow, FAnchorIndex};
        std::pair caret{FRow, CaretByteIndex(FRow, FCol)};
        std::pair anchorCol{FAnchorRow, FAnchorCol};
        std::pair caretCol{FRow, FCol};
        if (caret < anchor) {
            std::swap(anchor, caret);
            std::swap(anchorCol, caretCol);
        }
        s = TSelectionRange{anchorCol.first, caretCol.first, anchorCol.second, caretCol.second,
                            anchor.first,    caret.first,    anchor.second,    caret.second - 1};
        empty = anchor == caret;
    }
    FSelectionState = empty ? 1 : HitAsSelection ? 3 : 2;
    Invalidate();
    if (before != FSelectionState && FSelectionState >= 2)
        DoSelectionChange(true);
}

void TEditor::CleanSelection() {
    if (FSelectionState == 0)
        return;
    const bool had = HasSelection();
    FSelectionState = 0;
    FSel = TSelectionRange{};
    Invalidate();
    if (had)
        DoSelectionChange(false);
}

bool TEditor::IsSelectionClean() {
    return FSelectionState == 0;
}

void TEditor::SelectAll() {
    if (GetRowCount() == 0)
        return;
    CleanSelection();
    SetRow(0);
    SetCol(0);
    InitSelection();
    MoveCaretByOffset(0, GetTextLength() + 1);
    UpdateSelection();
}

bool TEditor::CanDragSelection() {
    return GetSelected() && !FReadOnly;
}

bool TEditor::IsInSelection(int Row, int Col) {
    if (!HasSelection() || Row < FSel.StartRow || Row > FSel.EndRow)
        return false;
    if (FSelectionMode == 1)
        return Col >= FSel.StartCol && Col < FSel.EndCol;
    return std::pair{Row, Col} >= std::pair{FSel.StartRow, FSel.StartCol} &&
           std::pair{Row, Col} < std::pair{FSel.EndRow, FSel.EndCol};
}

void TEditor::CopySelectionTo(int, int) {}

// ---- Row marks: marks 0-9 are unique bookmarks

void TEditor::PutRowMark(int Row, int Mark) {
    if (Mark < 0 || Mark > 15 || Row < 0 || Row >= GetRowCount())
        return;
    const auto bit = static_cast<TRowMarks>(1u << Mark);
    if (Mark <= 9)
        for (int k = 0; k < GetRowCount(); ++k)
            if (k != Row && (GetRowMarks(k) & bit))
                SetRowMarks(k, static_cast<TRowMarks>(GetRowMarks(k) & ~bit));
    SetRowMarks(Row, static_cast<TRowMarks>(GetRowMarks(Row) | bit));
}

void TEditor::RemoveRowMark(int Row, int Mark) {
    if (Mark < 0 || Mark > 15)
        return;
    SetRowMarks(Row, static_cast<TRowMarks>(GetRowMarks(Row) & ~(1u << Mark)));
}

void TEditor::GotoRowMark(int Mark) {
    if (Mark < 0 || Mark > 15)
        return;
    for (int k = 0; k < GetRowCount(); ++k)
        if (GetRowMarks(k) & (1u << Mark)) {
            CleanSelection();
            SetRow(k);
            SetCol(0);
            ScrollCaret();
            return;
        }
}

// Caret moves with their selection rules come with the keyboard handling.
void TEditor::MoveCaretLeft(int) {}
void TEditor::MoveCaretRight(int) {}
void TEditor::MoveCaretUp(int) {}
void TEditor::MoveCaretDown(int) {}
