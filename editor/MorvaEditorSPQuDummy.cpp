#include "editor/MorvaEditorSPQuDummy.h"

#include <QFocusEvent>

TMorvaEditorSPQuDummy::TMorvaEditorSPQuDummy(QWidget* Parent) : TMorvaEditorSPQu(Parent) {
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
}

void TMorvaEditorSPQuDummy::focusInEvent(QFocusEvent* Event) {
    // Focus given by a call rather than by the user goes on to the next control.
    Event->ignore();
    clearFocus();
}
