#pragma once
// The editor with both search layers, the parent of the document editors and of the small editors
// for grep results and invisible work.
#include "editor/MorvaEditorOnig.h"

class TMorvaEditorEx : public TMorvaEditorOnig {
    Q_OBJECT
public:
    using TMorvaEditorOnig::TMorvaEditorOnig;
};
