/*
 * Tracks the two chord keys: KeyDown sets a key's flag, KeyUp clears it and reports a completed
 * chord.
 */
#include "mainwindow/ShadeKeyChord.h"

void TShadeKeyChord::KeyDown(unsigned Key) {
    if (Key == kRightShift)
        FShiftDown = true;
    else if (Key == kRightControl)
        FControlDown = true;
}

bool TShadeKeyChord::KeyUp(unsigned Key) {
    // Read before the release clears its own flag.
    const bool Both = FShiftDown && FControlDown;
    if (Key == kRightShift)
        FShiftDown = false;
    else if (Key == kRightControl)
        FControlDown = false;
    else
        return false;
    return Both;
}
