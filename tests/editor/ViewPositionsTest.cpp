/*
 * Checks that column 72 of 80 stays unscrolled, while 73 scrolls by 33.
 */
#include "editor/ViewPositions.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewPositions, CompareViewScrollsOnlyPastNineTenths) {
    EXPECT_EQ(CompareViewLeftColumn(72, 80), 0);
    EXPECT_EQ(CompareViewLeftColumn(73, 80), 33);
}

} // namespace
