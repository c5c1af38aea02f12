#pragma once
// The document editor of the tab pages.
#include "editor/MorvaEditorSPQuBasic.h"

class TMorvaEditorSPQu : public TMorvaEditorSPQuBasic {
    Q_OBJECT
public:
    using TMorvaEditorSPQuBasic::TMorvaEditorSPQuBasic;
};
