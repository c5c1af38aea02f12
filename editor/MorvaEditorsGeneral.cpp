/*
 * Runs the inherited double-click handling first, so the word selection comes last.
 */
#include "editor/MorvaEditorsGeneral.h"

void TMorvaEditorsGeneralUse::mouseDoubleClickEvent(QMouseEvent* Event) {
    TMorvaEditors2::mouseDoubleClickEvent(Event);
    SelectWordAtMouse();
}
