#pragma once
// The shift-state flags, and the modifier keys and mouse buttons held now.

enum TShiftStateFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;
TShiftState GetKeyShiftState();
bool IsPrimaryMouseDown();
bool IsCtrlDown();
