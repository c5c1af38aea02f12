/*
 * Reads a selection's length and its row and column bounds from the editor; the row count and the
 * drag test both go through HasSelection, which also answers for a null editor.
 */
#include "editor/EditorSelection.h"

#include "editor/MorvaEditorBase.h"
#include "engine/Editor.h"

bool CanStartTextDrag(TMorvaEditorBase* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool DoubleClick,
                      bool TripleClick, int X) {
    return Editor && Button == Qt::LeftButton && Editor->CanStartSelDrag(false, Shift, X) && HasSelection(Editor) &&
           !DoubleClick && !(Shift & (Qt::ShiftModifier | Qt::AltModifier)) && !TripleClick;
}

bool HasSelection(const TEditor* Editor) { return Editor && Editor->GetSelLength() > 0; }

int SelectedRowCount(const TEditor* Editor) {
    if (!HasSelection(Editor))
        return 0;
    const int Rows = Editor->SelEndRow() - Editor->SelStartRow() + 1;
    // A selection from row 2 to column 0 of row 5 touches 4 rows but counts 3, as nothing of row 5
    // is in it.
    return Editor->SelEndCol() == 0 && Rows > 1 ? Rows - 1 : Rows;
}
