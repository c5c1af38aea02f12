#pragma once
// The compare pane the main window's compare pages use: it takes dropped files and text and drags
// its selected text out, as the document editors do.
#include "tools/MorvaEditorSPQuDiff.h"

class TMorvaEditorSpQuDiffOLE : public TMorvaEditorSPQuDiff {
    Q_OBJECT
public:
    explicit TMorvaEditorSpQuDiffOLE(QWidget* Parent = nullptr);
};
