/*
 * Maps logical places to display places, and centres a compare view on its caret.
 */
#include "editor/ViewPositions.h"

#include "editor/MorvaEditorBase.h"

void ToDisplayPosition(TMorvaEditorBase* Editor, int& Line, int& Column) {
    if (!Editor)
        return;
    try {
        int Row = Editor->LineToRow(Line);
        Editor->LineColToRowCol(Row, Column);
        // Assigned last, so an exception leaves Line as it was.
        Line = Row;
    } catch (...) {
    }
}

int CompareViewLeftColumn(int CaretIndex, int VisibleColumns) {
    return CaretIndex <= VisibleColumns * 9 / 10 ? 0 : CaretIndex - VisibleColumns / 2;
}
