#pragma once
// A document editor that never takes the focus: it stands in where a page needs an editor that the
// user does not type into.
#include "editor/MorvaEditorSPQu.h"

class TMorvaEditorSPQuDummy : public TMorvaEditorSPQu {
    Q_OBJECT
public:
    explicit TMorvaEditorSPQuDummy(QWidget* Parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* Event) override;
};
