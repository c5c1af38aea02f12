#pragma once
// A desktop of monitors side by side, the first one primary, each with a 40-pixel taskbar.
#include "base/windows/Monitors.h"
#include "base/windows/OwnWindowPlacement.h"

#include <gtest/gtest.h>

class Desktop : public testing::Test {
protected:
    void UseMonitors(int Count) {
        std::vector<TMonitor> All;
        for (int I = 0; I < Count; ++I)
            All.push_back({QRect(I * 1000, 0, 1000, 800), QRect(I * 1000, 0, 1000, 760), I == 0});
        SetMonitorSource([All] { return All; });
    }
    void TearDown() override {
        SetMonitorSource(nullptr);
        SetPlacesOwnWindows(std::nullopt);
    }
};
