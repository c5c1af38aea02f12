/*
 * Changes the editor's selection on clicks, reading the triple-click choice from the preferences
 * on each call.
 */
#include "services/ClickSelection.h"

#include "engine/Editor.h"
#include "engine/EditorCaret.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"

void LeaveBoxSelectOnClick(TEditor* Editor, Qt::KeyboardModifiers Shift, bool DoubleClick) {
    if (Editor && !(Shift & Qt::ShiftModifier) && !DoubleClick && Editor->SelectionMode() == 1 &&
        !Editor->IsSelDragging())
        SetBoxSelectMode(Editor, false);
}

void SetBoxSelectMode(TEditor* Editor, bool On) {
    if (!Editor)
        return;
    Editor->SetSelectionMode(On ? 1 : 0);
    // The settings may not exist yet; the caret then keeps its present behaviour.
    if (const TQuilletSettingsParts* Main = MainSettingsForm(); Main && Main->UserProp)
        Editor->Caret()->FreeCaret = Main->UserProp->Caret()->FreeCaret;
}

void DoTripleClick(TEditor* Editor) {
    if (!Editor || Editor->GetRowCount() == 0)
        return;
    if (Prefs.FTripleClickEvent == 0) {
        Editor->SelectRow(Editor->Row());
    } else if (Prefs.FTripleClickEvent == 2) {
        const int Row = Editor->Row();
        // Stepping back by the caret's byte index reaches the row's start: position 120 at byte 5
        // gives 115. Values other than 0 and 2 select nothing.
        Editor->SetSelStart(Editor->GetSelStart() - Editor->CaretByteIndex(Row, Editor->Col()));
        Editor->SetSelLength(int(Editor->GetRowString(Row).size()));
    }
}
