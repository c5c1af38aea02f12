/*
 * Checks the start delay for drag settings 0 to 3, and that 7 gives 300.
 */
#include "services/DragDelay.h"

#include <gtest/gtest.h>

namespace {

TEST(DragDelay, DragDelayTable) {
    const std::pair<int, int> Delays[] = {{0, 100}, {1, 300}, {2, 700}, {3, 0}, {7, 300}};
    for (const auto& [Setting, Delay] : Delays)
        EXPECT_EQ(GetDragStartDelay(Setting), Delay) << Setting;
}

} // namespace
