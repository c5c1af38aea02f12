// Row marks: marks 0-9 are bookmarks, each on one row at most; marks 10-15 stand on any rows.
#include "engine/Editor.h"

void TEditor::PutRowMark(int Row, int Mark) {
    if (Mark < 0 || Mark > 15)
        return;
    const auto bit = static_cast<TRowMarks>(1u << Mark);
    // A bookmark leaves its old row first, and the search can stop at the first hit because no
    // second row carries it. This also happens when Row is out of range: PutRowMark(-1, 3) just
    // removes bookmark 3.
    if (Mark < 10)
        for (int k = 0; k < GetRowCount(); ++k)
            if (GetRowMarks(k) & bit) {
                SetRowMarks(k, static_cast<TRowMarks>(GetRowMarks(k) & ~bit));
                break;
            }
    if (Row >= 0 && Row < GetRowCount())
        SetRowMarks(Row, static_cast<TRowMarks>(GetRowMarks(Row) | bit));
}

void TEditor::RemoveRowMark(int Row, int Mark) {
    if (Mark < 0 || Mark > 15 || Row < 0 || Row >= GetRowCount())
        return;
    SetRowMarks(Row, static_cast<TRowMarks>(GetRowMarks(Row) & ~(1u << Mark)));
}

void TEditor::GotoRowMark(int Mark) {
    if (Mark < 0 || Mark > 15)
        return;
    for (int k = 0; k < GetRowCount(); ++k)
        if (GetRowMarks(k) & (1u << Mark)) {
            // A row already in view causes no scrolling. With 20 visible rows, going to row 100
            // asks for top row 90.
            if (k < FTopRow || k > FTopRow + FVisibleRowCount - 1)
                SetTopRow(k - FVisibleRowCount / 2);
            SetRow(k);
            return;
        }
}
