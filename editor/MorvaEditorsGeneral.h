#pragma once
// The editor of dialogs and tool windows: a double click also selects the word under the mouse.
#include "editor/MorvaEditors2.h"

class TMorvaEditorsGeneralUse : public TMorvaEditors2 {
    Q_OBJECT
public:
    using TMorvaEditors2::TMorvaEditors2;

protected:
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};
