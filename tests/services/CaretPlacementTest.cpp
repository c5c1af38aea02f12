/*
 * Checks where PositionNearCaret puts a dialog for a caret row 16 high, on the first monitor and
 * on two whose work areas do not start at 0.
 */
#include "services/CaretPlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect kWorkArea(0, 0, 1920, 1040);

TEST(CaretPlacement, ADialogBesideTheCaretStaysInTheWorkArea) {
    struct Case {
        const char* Name;
        QPoint Caret;
        bool Below;
        QRect WorkArea;
        QPoint Expected;
    };
    const QSize Dialog(400, 300);
    // A second monitor to the right of the first, and one below it.
    const QRect RightMonitor(1920, 0, 1920, 1040);
    const QRect LowerMonitor(0, 1080, 1920, 1040);
    // The dialog stands 2 to the right of the caret. Above the row its top is 600 - 16 - 300 =
    // 284; at caret 100 that would be -216, so it goes to 100 + 16 = 116. Pushed in, it keeps 4
    // from the edges: 1920 - 400 - 4 = 1516 and 1040 - 300 - 4 = 736.
    const Case Cases[] = {
        {"above the caret row", {500, 600}, false, kWorkArea, {502, 284}},
        // No room above: the dialog goes below the caret row instead.
        {"no room above", {500, 100}, false, kWorkArea, {502, 116}},
        {"below", {500, 100}, true, kWorkArea, {502, 100}},
        {"pushed in at the bottom right", {1800, 1000}, true, kWorkArea, {1516, 736}},
        {"right monitor, room enough", {2500, 600}, false, RightMonitor, {2502, 284}},
        {"right monitor, pushed in at its right edge", {3700, 600}, false, RightMonitor, {3436, 284}},
        {"lower monitor, room enough", {500, 1700}, true, LowerMonitor, {502, 1700}},
        {"lower monitor, pushed in at its bottom edge", {500, 2050}, true, LowerMonitor, {502, 1816}},
        {"lower monitor, no room above", {500, 1100}, false, LowerMonitor, {502, 1116}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(PositionNearCaret(C.Caret, 16, Dialog, C.WorkArea, C.Below), C.Expected) << C.Name;
}

} // namespace
