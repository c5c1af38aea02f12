/*
 * Turns off undo, wrapping, the side bars, the ruler and keyboard focus, then hides the widget.
 */
#include "mainwindow/MorvaEditorSpQuHidden.h"

TMorvaEditorSpQuHidden::TMorvaEditorSpQuHidden(QWidget* Parent) : TMorvaEditorSPQu(Parent) {
    SetUndoListMax(0);
    SetWordWrap(false);
    FAutoWrap = false;
    Leftbar()->SetVisible(false);
    Imagebar()->SetVisible(false);
    Ruler()->SetVisible(false);
    setFocusPolicy(Qt::NoFocus);
    hide();
}
