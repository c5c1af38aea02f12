// The control's hooks for the keyboard, the mouse, the input method and the search marks: empty or
// the neutral answer here; descendants fill them in.
#include "engine/Editor.h"

void TEditor::KeyUpHook() {}
bool TEditor::IsRowExemptFromIndent(int) { return false; }
bool TEditor::FindMarkStateDiffers(bool) { return false; }
bool TEditor::MouseDownHook(int, int) { return false; }
bool TEditor::MouseUpHook(int, int) { return false; }
void TEditor::FindMarkVisibleHook(bool) {}
void TEditor::MouseUpAction(int, int) {}
void TEditor::ImeNotifyHook() {}
