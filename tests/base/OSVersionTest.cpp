/*
 * Checks the version tests on both sides of their thresholds: 5.1, 6.0 and 6.1. The major number
 * decides first, so 10.0 passes all three although its minor number is 0.
 */
#include "base/system/OSVersion.h"

#include <gtest/gtest.h>

TEST(OSVersion, VersionTests) {
    struct Case {
        TOSVersion Version;
        bool XP, Vista, Seven;
    } Cases[] = {
        {{5, 0}, false, false, false}, {{5, 1}, true, false, false}, {{6, 0}, true, true, false},
        {{6, 1}, true, true, true},    {{6, 2}, true, true, true},    {{10, 0}, true, true, true},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(IsXPOrLater(C.Version), C.XP) << C.Version.Major << '.' << C.Version.Minor;
        EXPECT_EQ(IsVistaOrLater(C.Version), C.Vista) << C.Version.Major << '.' << C.Version.Minor;
        EXPECT_EQ(IsWindows7OrLater(C.Version), C.Seven) << C.Version.Major << '.' << C.Version.Minor;
    }
    // Called without a version, the tests must report at least Windows 7.
    EXPECT_TRUE(IsVistaOrLater() && IsWindows7OrLater());
}
