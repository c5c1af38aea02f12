/*
 * Hands the editor's top-level window to SetImeOpen; a null editor does nothing.
 */
#include "services/EditorIme.h"

#include "editor/MorvaEditorBase.h"
#include "services/ImeSwitching.h"

void SetEditorImeOpen(TMorvaEditorBase* Editor) {
    if (Editor)
        SetImeOpen(Editor->window());
}
