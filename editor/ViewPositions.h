#pragma once
// Positions in an editor's view: a logical place on the display, and the left column a compare
// view scrolls to.
class TMorvaEditorBase;

// A logical line (0-based) and 1-based byte index to the display row and column holding it.
void ToDisplayPosition(TMorvaEditorBase* Editor, int& Line, int& Column);
// 0 while the caret's byte index is at most nine tenths of the visible columns, else the index less
// half of them.
int CompareViewLeftColumn(int CaretIndex, int VisibleColumns);
