/*
 * Pins shared constants and texts to exact values, so that an edit to a separator, the HTML
 * skeleton or a built-in name fails here.
 */
#include "base/SharedTexts.h"

#include <gtest/gtest.h>

namespace {

// An empty name is no theme, so it counts as not special.
TEST(SharedTexts, SpecialDrawThemesAreFoundWhateverTheCase) {
    EXPECT_TRUE(IsSpecialDrawTheme("eos"));
    EXPECT_TRUE(IsSpecialDrawTheme("UISTA"));
    EXPECT_FALSE(IsSpecialDrawTheme("Office11Adaptive"));
    EXPECT_FALSE(IsSpecialDrawTheme(""));
}

TEST(SharedTexts, TheSkeletonEndsEveryLineWithCrLfAndHoldsTwoEmptyLinesInItsBody) {
    const std::string skeleton = GetHTMLSkeleton();
    EXPECT_TRUE(skeleton.ends_with("</BODY>\r\n</HTML>\r\n"));
    // The first CR LF ends the BODY line; the two after it are the empty lines.
    EXPECT_NE(skeleton.find("<BODY>\r\n\r\n\r\n</BODY>"), std::string::npos);
    EXPECT_NE(skeleton.find("<HEAD> \r\n"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(skeleton.rfind("<!DOCTYPE", 0), 0u);
}

TEST(SharedTexts, SeparatorsAndListsAreTheStoredOnes) {
    EXPECT_STREQ(kHistoryJoin, ">\\<");
    EXPECT_STREQ(kHandOverEnd, "*?\\?*");
    EXPECT_STREQ(kJumpFieldSeparator, "->\\<-");
    EXPECT_STREQ(kQuoteStandIn, "-<\\>-");
    EXPECT_EQ(BuiltInSchemeNames().size(), 20);
    EXPECT_EQ(BuiltInSchemeNames().at(4), QString::fromUtf8("C/C++用強調ファイル"));
    EXPECT_STREQ(kStatusBarItems.back().Control, "TBXLabelNum");
    EXPECT_EQ(BlankLabelText(), QString::fromUtf8("\u3000\u3000\u3000"));
    EXPECT_TRUE(GetImportFilter().endsWith("*.eml"));
}

} // namespace
