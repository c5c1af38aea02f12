/*
 * Picks the wheel step from the settings, without state of its own.
 */
#include "editor/WheelSteps.h"

int GetWheelStep(int Mode, int FixedRows, int PageStep, int VisibleRows, int SystemLines) {
    if (Mode == 1)
        return FixedRows;
    if (Mode != 2)
        return SystemLines;
    // Rounds down: 25 rows give 12, so PageStep 2 scrolls 37.
    const int Half = VisibleRows / 2;
    switch (PageStep) {
    case 1:
        return VisibleRows;
    case 2:
        return VisibleRows + Half;
    case 3:
        return 2 * VisibleRows;
    default:
        return Half;
    }
}
