/*
 * Checks the in-place clean-up of lines before words are counted: addresses shrink to AA, "don't"
 * to "do", colon and slash vanish, and an exclamation mark becomes a blank.
 */
#include "base/sjistext/WordCountLines.h"
#include "tests/base/SjisText.h"

#include <gtest/gtest.h>

namespace {

TEST(WordCountLines, WordCountCleanUps) {
    std::vector<std::string> Lines = {"see http://example.com/a?b=1 now", "ftp://h.example/x, don't", "a:b/c",
                                      Sjis("x! 日本ｱ")};
    PrepareWordCountLines(Lines);
    EXPECT_EQ(Lines[0], "see AA now");
    EXPECT_EQ(Lines[1], "AA do"); // the comma belongs to the address
    EXPECT_EQ(Lines[2], "abc");
    EXPECT_EQ(Lines[3], Sjis("x  日本ｱ"));
}

} // namespace
