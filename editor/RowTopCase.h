#pragma once
// The case-change command on the selected lines' first characters.
class TMorvaEditorBase;

// Each selected line's first character after its leading blanks in upper or lower case
// (ChangeRowTopCaseLine); the view stays where it was.
void ChangeRowTopCase(TMorvaEditorBase* Editor, bool Upper);
