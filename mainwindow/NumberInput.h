#pragma once
// The result of the number input dialog applied to an editor.
class TMorvaEditorSP;

// The result of the number input: 1 break the selection at Value bytes, 2 and 4 go to line Value,
// 3 word wrap at Value bytes. A negative value does nothing.
void ApplyNumberInput(TMorvaEditorSP* Editor, int Kind, int Value);
