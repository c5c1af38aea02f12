/*
 * Changes the case of a line's first letter after leading spaces, tabs or full-width blanks; a
 * line that starts with a kanji, holds only blanks or is empty comes back unchanged.
 */
#include "base/sjistext/LineTopCase.h"
#include "tests/base/SjisText.h"

#include <gtest/gtest.h>

namespace {

TEST(LineTopCase, RowTopCase) {
    struct Case {
        std::string Line;
        bool Upper;
        std::string Result;
    };
    const Case Cases[] = {
        {"  abc", true, "  Abc"},
        {"\tabc", true, "\tAbc"},
        {Sjis("　abc"), true, Sjis("　Abc")},
        {"ABC", false, "aBC"},
        {Sjis("日本abc"), true, Sjis("日本abc")},
        {"   ", true, "   "},
        {"", true, ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ChangeRowTopCaseLine(C.Line, C.Upper, 8), C.Result) << C.Line;
}

} // namespace
