/*
 * Pins the separator strings character by character; each doubled backslash in a literal is one
 * backslash.
 */
#include "base/store/TextSeparators.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSeparators, SeparatorsAreTheStoredOnes) {
    EXPECT_STREQ(kHistoryJoin, ">\\<");
    EXPECT_STREQ(kHandOverEnd, "*?\\?*");
    EXPECT_STREQ(kJumpFieldSeparator, "->\\<-");
    EXPECT_STREQ(kQuoteStandIn, "-<\\>-");
}

} // namespace
