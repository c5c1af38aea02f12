#pragma once
// The input method of an editor's window.
class TMorvaEditorBase;

// Opens the input method of the editor's window.
void SetEditorImeOpen(TMorvaEditorBase* Editor);
