/*
 * Reads the selection into a list of lines, passes each through ChangeRowTopCaseLine and hands the
 * list to InsertStrings, all under one draw lock.
 */
#include "editor/RowTopCase.h"

#include "base/sjistext/LineTopCase.h"
#include "editor/EditorSelection.h"
#include "editor/MorvaEditorBase.h"
#include "engine/EditorCaret.h"
#include "platform/ScreenCursors.h"
#include "platform/TStringList.h"

void ChangeRowTopCase(TMorvaEditorBase* Editor, bool Upper) {
    // Tested before the lock is taken, so this return leaves no BeginDrawLock without its
    // EndDrawLock.
    if (!Editor || !HasSelection(Editor))
        return;
    const TWaitCursor Wait;
    const TEditorViewPos View = Editor->SaveViewPos();
    Editor->BeginDrawLock();
    TStringList Lines;
    Editor->SelTextToStrings(Lines);
    for (int Index = 0; Index < Lines.Count(); ++Index)
        Lines.Put(Index, ChangeRowTopCaseLine(Lines.Get(Index), Upper, Editor->Caret()->TabSpaceCount()));
    Editor->InsertStrings(Lines, false);
    Editor->EndDrawLock();
    Editor->RestoreViewPos(View, true);
}
