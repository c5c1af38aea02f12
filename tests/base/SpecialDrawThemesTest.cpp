/*
 * Checks that the special theme lookup ignores letter case and turns down other names and the
 * empty one.
 */
#include "base/controls/SpecialDrawThemes.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialDrawThemes, SpecialDrawThemesAreFoundWhateverTheCase) {
    EXPECT_TRUE(IsSpecialDrawTheme("eos"));
    EXPECT_TRUE(IsSpecialDrawTheme("UISTA"));
    EXPECT_FALSE(IsSpecialDrawTheme("Office11Adaptive"));
    EXPECT_FALSE(IsSpecialDrawTheme(""));
}

} // namespace
