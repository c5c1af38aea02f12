/*
 * Checks how backslash escapes in find and replace texts are read: expanded to characters,
 * replaced by a hit's groups, or rewritten so that each line break is CR LF. The scan goes by
 * whole double-byte characters, and an escape it does not know stays as written.
 */
#include "editor/search/SearchEscapes.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchEscapesTest, ExpandEscapesTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\\tb", "a\tb"},         {"\\r\\n", "\r\n"},     {"\\\\", "\\"},
        {"\\q", "\\q"},            {"end\\", "end\\"},     {"\\\x83\x5C", "\\\x83\x5C"},
        {"\x83\x5Cn", "\x83\x5Cn"}, // the trail byte of a katakana is no backslash
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ExpandEscapes(in), out) << in;
}

TEST(SearchEscapesTest, BackReferencesExpandOnceInOnePass) {
    const std::vector<std::string> groups{"abc", "ab"};
    EXPECT_EQ(ExpandEscapes("\\1-\\0", &groups), "ab-abc");
    const std::vector<std::string> tricky{"x\\1", "\\0"};
    EXPECT_EQ(ExpandEscapes("\\1\\0", &tricky), "\\0x\\1");  // inserted text stays as it is
    EXPECT_EQ(ExpandEscapes("\\\\1", &groups), "\\1");        // an escaped backslash is no reference
    std::vector<std::string> eleven(11);
    eleven[1] = "one";
    eleven[10] = "ten";
    EXPECT_EQ(ExpandEscapes("\\10", &eleven), "ten");
    // The longest number that names a group wins: with eleven groups "\10" is group 10, with two
    // it is group 1 followed by a "0".
    EXPECT_EQ(ExpandEscapes("\\10", &groups), "ab0");
    EXPECT_EQ(ExpandEscapes("\\5", &groups), "\\5");
}

TEST(SearchEscapesTest, LineBreakEscapesBecomeCrLf) {
    EXPECT_EQ(ExpandLineBreakEscapes("a\\nb"), "a\\r\\nb");
    EXPECT_EQ(ExpandLineBreakEscapes("\\r\\n"), "\\r\\n");
    // A "\r\n" pair counts as one break, but two "\r" are two breaks. The result is still escapes,
    // not control characters.
    EXPECT_EQ(ExpandLineBreakEscapes("\\r\\r"), "\\r\\n\\r\\n");
    EXPECT_EQ(ExpandLineBreakEscapes("\\t\\"), "\\t\\");
    EXPECT_TRUE(IsMultiLinePattern("a\\nb"));
    EXPECT_FALSE(IsMultiLinePattern("a\\\\nb"));
    EXPECT_FALSE(IsMultiLinePattern("\x83\x5Cn"));
}

} // namespace
