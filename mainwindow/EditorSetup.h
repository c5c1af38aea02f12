#pragma once
// A document editor set up from the settings: the view settings, the bracket highlight, the find
// marks hidden, and the caret position it was opened with.
class TMorvaEditorSP;

// The editor's pending caret, when any of it is positive: the rows between its two rows selected, or
// the caret at its row and column; then its top row and left column; applied with the lines locked,
// then cleared. An editor without one is left as it is.
void ApplyPendingCaret(TMorvaEditorSP* Editor);

// The view settings of the preferences on a document editor.
void ApplyEditorSettings(TMorvaEditorSP* Editor);
// The bracket highlight, its colour and boldness and the parenthesis comments of the settings.
void ApplyBracketPrefs(TMorvaEditorSP* Editor);
void HideFindMarks(TMorvaEditorSP* Editor);
