#pragma once
// Hides the caret, and the caret-row underline when rows may come or go, for the life of the object:
// an edit shows them again even when it throws.
#include "engine/Editor.h"

class TCaretHidden {
public:
    TCaretHidden(TEditor& Editor, bool Underline) : FEditor(Editor), FUnderline(Underline) {
        FEditor.BeginCaretHide();
        if (FUnderline)
            FEditor.HideUnderline();
    }
    ~TCaretHidden() {
        if (FUnderline)
            FEditor.ShowUnderline();
        FEditor.EndCaretHide();
    }
    TCaretHidden(const TCaretHidden&) = delete;
    TCaretHidden& operator=(const TCaretHidden&) = delete;

private:
    TEditor& FEditor;
    bool FUnderline;
};
