/*
 * Cuts an editor down to its text handling in the constructor: recording, wrapping and bars go
 * off, and focus needs a click.
 */
#include "editor/MorvaEditorExHidden.h"

#include "engine/EditorUndo.h"

TMorvaEditorExHidden::TMorvaEditorExHidden(QWidget* Parent) : TMorvaEditorEx(Parent) {
    SetUndoListMax(0); // the store keeps its smallest list
    GetUndoObj().SuspendRecording();
    SetWordWrap(false);
    FAutoWrap = false;
    Leftbar()->SetVisible(false);
    Imagebar()->SetVisible(false);
    Ruler()->SetVisible(false);
    setFocusPolicy(Qt::ClickFocus);
}
