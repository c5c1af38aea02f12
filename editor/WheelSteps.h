#pragma once
// How many rows one wheel notch scrolls.

// Rows one wheel notch scrolls: Mode 1 FixedRows; mode 2 a part of the fully visible rows by
// PageStep (0 half, 1 one, 2 one and a half, 3 two pages); else the desktop's setting.
int GetWheelStep(int Mode, int FixedRows, int PageStep, int VisibleRows, int SystemLines);
