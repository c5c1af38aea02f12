/*
 * Checks that the chosen quote wraps the text and is doubled inside, other quotes staying single.
 */
#include "base/sjistext/QuoteText.h"

#include <gtest/gtest.h>

namespace {

TEST(QuoteText, WrapsInQuotesAndDoublesTheQuotesInside) {
    EXPECT_EQ(QuoteText("", '"'), "\"\"");
    EXPECT_EQ(QuoteText("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(QuoteText("it's \"x\"", '\''), "'it''s \"x\"'");
}

} // namespace
