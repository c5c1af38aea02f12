/*
 * Turns the drag-time setting into milliseconds and stores them in the editor; settings other than
 * 0, 2 and 3 give 300.
 */
#include "services/DragDelay.h"

#include "engine/Editor.h"
#include "settings/PrefsVariables.h"

int GetDragStartDelay(int UserDragTime) {
    switch (UserDragTime) {
    case 0:
        return 100;
    case 2:
        return 700;
    case 3:
        return 0;
    default:
        return 300;
    }
}

void SetEditorDragDelay(TEditor* Editor) {
    if (Editor)
        Editor->SelDragDelay = GetDragStartDelay(Prefs.FUSerDragTime);
}
