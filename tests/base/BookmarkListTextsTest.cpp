/*
 * Checks which mark bits make a bookmark row count as listed, which number text the bits give, and
 * that a text is padded or cut to five characters.
 */
#include "base/messages/BookmarkListTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(BookmarkListTexts, RowMarkTexts) {
    const auto Set = [](std::initializer_list<int> Bits) {
        unsigned Marks = 0;
        for (const int Bit : Bits)
            Marks |= 1u << Bit;
        return Marks;
    };
    EXPECT_TRUE(IsListedMarkSet(Set({0})));
    EXPECT_TRUE(IsListedMarkSet(Set({10, 11})));
    EXPECT_TRUE(IsListedMarkSet(Set({3, 10})));
    // Bit 10 fails alone yet passes together with 3 or 11.
    for (const int Alone : {10, 11, 12, 13, 15})
        EXPECT_FALSE(IsListedMarkSet(Set({Alone}))) << Alone;
    EXPECT_TRUE(IsListedMarkSet(Set({14})));
    // With two numbers set, the lower one is shown.
    EXPECT_EQ(BookmarkNumberText(Set({3, 7})), QStringLiteral("3"));
    EXPECT_EQ(BookmarkNumberText(Set({10, 12})), QString());
    EXPECT_EQ(PadTo5(QStringLiteral("ab")), QStringLiteral("ab   "));
    EXPECT_EQ(PadTo5(QStringLiteral("abcdefg")), QStringLiteral("abcde"));
}

} // namespace
