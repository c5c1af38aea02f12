// Undo and redo of the control.
#include "engine/Editor.h"

#include <algorithm>

bool TEditor::CanUndo() {
    return GetUndoObj().CanUndo();
}

bool TEditor::CanRedo() {
    return GetUndoObj().CanRedo();
}

void TEditor::Undo() {
    CleanSelection();
    // StoreEdited has to come after this step, so that it works on the text as the undo leaves it.
    FScreenStrings->Undo();
    StoreEdited();
}

void TEditor::Redo() {
    CleanSelection();
    FScreenStrings->Redo();
    StoreEdited();
}

