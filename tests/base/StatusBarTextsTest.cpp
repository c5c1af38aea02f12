#include "base/StatusBarTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusBarTexts, TheItemsEndWithNumLockAndTheBlankLabelIsThreeFullWidthSpaces) {
    EXPECT_STREQ(kStatusBarItems.back().Control, "TBXLabelNum");
    EXPECT_EQ(BlankLabelText(), QString::fromUtf8("\u3000\u3000\u3000"));
}

} // namespace
