/*
 * Bookmarks show as row marks in the editor, while FBookmarkRows separately stores a row per
 * number, from which ReapplyBookmarks sets the marks again.
 */
#include "mainwindow/Bookmarks.h"

#include "editor/MorvaEditorSP.h"

#include <algorithm>

void ToggleBookmark(TMorvaEditorSP* Editor, int Number) {
    if (!Editor || Number < 0 || Number > 9)
        return;
    // Bit n of the row's mask is bookmark n, so number 3 tests 8.
    if (Editor->GetRowMarks(Editor->Row()) & (1u << Number))
        Editor->RemoveRowMark(Editor->Row(), Number);
    else
        Editor->PutRowMark(Editor->Row(), Number);
}

void GoToBookmark(TMorvaEditorSP* Editor, int Number) {
    if (Editor && Number >= 0 && Number <= 9)
        Editor->GotoRowMark(Number);
}

void ClearBookmarks(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // Marks and stored rows go together: a row left stored would return at the next
    // ReapplyBookmarks.
    TMorvaEditors2::ClearNumberedMarks(*Editor);
    ClearBookmarkRows(Editor);
    Editor->update();
}

void ClearBookmarkRows(TMorvaEditorSP* Editor) {
    if (Editor)
        Editor->FBookmarkRows.fill(-1);
}

void ReapplyBookmarks(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->GetRowCount() == 0)
        return;
    const int LastRow = Editor->GetRowCount() - 1;
    // Negative rows are unset and skipped; with five rows, a stored 9 lands on row 4.
    for (int Number = 0; Number < 10; ++Number)
        if (const int Row = Editor->FBookmarkRows[std::size_t(Number)]; Row >= 0)
            Editor->PutRowMark(std::min(Row, LastRow), Number);
    Editor->viewport()->update();
}
