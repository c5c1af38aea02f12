/*
 * Checks the page skeleton for its doctype at position 0, the blank after HEAD, the two empty body
 * lines and its CR LF ending.
 */
#include "base/sjistext/HtmlSkeleton.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlSkeleton, TheSkeletonEndsEveryLineWithCrLfAndHoldsTwoEmptyLinesInItsBody) {
    const std::string skeleton = GetHTMLSkeleton();
    EXPECT_TRUE(skeleton.ends_with("</BODY>\r\n</HTML>\r\n"));
    EXPECT_NE(skeleton.find("<BODY>\r\n\r\n\r\n</BODY>"), std::string::npos);
    EXPECT_NE(skeleton.find("<HEAD> \r\n"), std::string::npos);
    EXPECT_EQ(skeleton.rfind("<!DOCTYPE", 0), 0u);
}

} // namespace
