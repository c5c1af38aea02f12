#include "editor/WheelSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(WheelSteps, WheelStepByMode) {
    // Page mode with 25 fully visible rows: half, one, one and a half and two pages.
    const int Pages[][2] = {{0, 12}, {1, 25}, {2, 37}, {3, 50}, {9, 12}};
    for (const auto& [Step, Rows] : Pages)
        EXPECT_EQ(GetWheelStep(2, 3, Step, 25, 7), Rows) << Step;
    EXPECT_EQ(GetWheelStep(1, 3, 1, 25, 7), 3);
    EXPECT_EQ(GetWheelStep(0, 3, 1, 25, 7), 7);
}

} // namespace
