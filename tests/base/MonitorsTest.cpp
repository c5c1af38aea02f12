/*
 * Checks index, size and point queries against one or two simulated monitors.
 */
#include "base/windows/Monitors.h"
#include "tests/base/MonitorDesktop.h"

#include <gtest/gtest.h>

namespace {

TEST_F(Desktop, MonitorIndexesAndSizes) {
    UseMonitors(2);
    EXPECT_TRUE(IsMultiMonitor());
    EXPECT_EQ(GetPrimaryMonitorNum(), 0);
    // An index without a monitor, below or above the range, falls back to 0.
    for (auto [Index, Valid] : {std::pair{1, 1}, {0, 0}, {2, 0}, {-1, 0}})
        EXPECT_EQ(ValidMonitorIndex(Index), Valid) << Index;
    EXPECT_EQ(GetMonitorWorkHeight(1), 760);
    EXPECT_EQ(GetMonitorWorkHeight(7), 800) << "no such monitor: the screen's height";
    EXPECT_TRUE(IsPointOnAnyMonitor(1500, 100));
    // Two monitors end at x 2000, so 2500 lies outside both.
    EXPECT_FALSE(IsPointOnAnyMonitor(2500, 100));

    UseMonitors(1);
    EXPECT_EQ(ValidMonitorIndex(0), 0);
    EXPECT_FALSE(IsMultiMonitor());
}

} // namespace
