#pragma once
// Scrolling an editor by the mouse wheel as the settings say.
#include "editor/WheelSteps.h"

class TEditor;

// The rows one notch scrolls in the editor by FMouseWheelScroll, FMouseWheelGyo and FMouseWheelPage.
int GetWheelStep(const TEditor* Editor);
void ScrollEditorByWheel(TEditor* Editor, bool Up);
