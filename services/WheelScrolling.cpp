/*
 * Turns the wheel settings, the visible rows and the desktop's lines per notch into a signed row
 * scroll.
 */
#include "services/WheelScrolling.h"

#include "engine/Editor.h"
#include "settings/PrefsVariables.h"

#include <QApplication>

int GetWheelStep(const TEditor* Editor) {
    return GetWheelStep(Prefs.FMouseWheelScroll, Prefs.FMouseWheelGyo, Prefs.FMouseWheelPage,
                        Editor ? Editor->VisibleRowCount() : 0, QApplication::wheelScrollLines());
}

void ScrollEditorByWheel(TEditor* Editor, bool Up) {
    if (!Editor)
        return;
    try {
        const int Step = GetWheelStep(Editor);
        // Up is negative: a step of 3 scrolls by -3.
        Editor->ScrollRows(Up ? -Step : Step);
    } catch (...) {
    }
}
