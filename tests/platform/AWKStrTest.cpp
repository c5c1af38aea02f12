#include "platform/AWKStr.h"
#include "platform/OnigLibrary.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    std::string text;
    int pos;
    int len;
};

// "\x83\x5C" is a katakana whose trail byte is a backslash; "\x82\xA0" a hiragana.
const MatchCase kMatches[] = {
    {"abc", "xxabcx", 3, 3},
    {"a.c", "abc", 1, 3},
    {"ab*", "xabbbc", 2, 4},          // longest
    {"a|ab", "ab", 1, 2},             // leftmost-longest, not first alternative
    {"(ab)+", "ababa", 1, 4},
    {"[0-9]{2,3}", "a12345", 2, 3},
    {"[^a-z]", "abC", 3, 1},
    {"^b", "ab\r\nb", 5, 1},          // line start after LF
    {"^b", "ab\rb", 4, 1},            // ... and after a lone CR
    {"^\n", "a\r\nb", 0, 0},           // but not between CR and LF
    {"a$", "ab\r\na\r\n", 5, 1},      // line end before CR
    {"\\bcat\\b", "concat cat", 8, 3},
    {"\\\\", "\x83\x5C\\", 3, 1},     // never the trail byte of a double-byte character
    {"@", "\x8A\x40@", 3, 1},
    {".", "\x8A\xBFx", 1, 2},         // a double-byte character is one character
    {"a\\tb", "a\tb", 1, 3},
    {"x*", "abc", 1, 0},              // empty match at the start
    {"ABC", "abc", 0, 0},             // as written without the dictionary
    {"z", "abc", 0, 0},
};

TEST(AWKStrTest, FirstMatchTable) {
    for (const auto& c : kMatches) {
        TAWKStr m;
        m.SetRegExp(c.pattern);
        int len = -1;
        EXPECT_EQ(m.Match(c.text, len), c.pos) << c.pattern;
        EXPECT_EQ(len, c.len) << c.pattern;
    }
}

TEST(AWKStrTest, InvalidPatternRaisesAndKeepsThePrevious) {
    TAWKStr m;
    m.SetRegExp("b");
    for (const char* bad : {"(a", "a)", "[ab", "*a", "a{3,2}", "^*"})
        EXPECT_THROW(m.SetRegExp(bad), EAWKStrError) << bad;
    // too deep or too large to compile safely
    for (const std::string& huge : {std::string(100000, '('), "a" + std::string(100000, '*'), std::string("(a{1000}){1000}")})
        EXPECT_THROW(m.SetRegExp(huge), EAWKStrError) << huge.substr(0, 16);
    EXPECT_EQ(m.RegExp(), "b");
    int len = 0;
    EXPECT_EQ(m.Match("ab", len), 2);
}

TEST(AWKStrTest, FuzzyDictionaryFoldsCaseWidthAndKana) {
    TAWKStr m;
    m.SetRegExp("abc\x83\x41"); // abc + full-width katakana a
    int len = 0;
    EXPECT_EQ(m.Match("ABC\x82\xA0", len), 0);
    m.SetUseFuzzyCharDic(true);
    EXPECT_EQ(m.Match("ABC\x82\xA0", len), 1);           // upper case, hiragana
    EXPECT_EQ(len, 5);
    EXPECT_EQ(m.Match("\x82\x60" "bc\xB1", len), 1);      // full-width A, half-width katakana
    EXPECT_EQ(len, 5);
    EXPECT_EQ(FuzzyFold(0x8250), '1');                   // full-width digit one
}

// Alternatives of plain words step over the characters that begin none of them; a match under way,
// a double-byte character whose trail byte begins a word and a folded first character must still count.
TEST(AWKStrTest, WordAlternativesFindTheSameMatchesWhenSkipping) {
    struct Case {
        bool fuzzy;
        const char* pattern;
        std::string text;
        std::size_t from;
        bool found;
        std::size_t start, end;
    };
    const Case cases[] = {
        {false, "ab|x", "zzab", 0, true, 2, 4},          // 'b' begins no word but continues one
        {false, "abc|bd", "zabd", 0, true, 2, 4},
        {false, "P|Q", "\x83\x50P", 0, true, 2, 3},     // the katakana's trail byte is 'P'
        {false, "ab|c", "xxc", 0, true, 2, 3},           // at the very end
        {false, "ab|c", "xxa", 0, false, 0, 0},          // a start cut off by the end
        {false, "ab|c", "cxab", 1, true, 2, 4},
        {true, "COMMIT|OPEN", "  \x82\x62ommit;", 0, true, 2, 9}, // full-width C, lower case
        {true, "COMMIT|OPEN", "\x82\xA0\x82\xA2 x", 0, false, 0, 0},
        // A first character whose next one begins no word with it is stepped over as well.
        {false, "ab|ac", "aaab", 0, true, 2, 4},
        {false, "ab|ac", "xa", 0, false, 0, 0},           // a first character at the very end
        {false, "ab|ac", "a\x83\x62" "ab", 0, true, 3, 5},   // the next character's trail byte is 'b'
        {false, "ab*c", "zabbc", 0, true, 1, 5},          // the second character may be either
        {false, "ab*c", "zac", 0, true, 1, 3},
        {true, "ROLLBACK|OPEN", "error open", 0, true, 6, 10}, // "ro" begins a word that fails
        {true, "OPEN", "\x82\x6E\x82\x6F" "en", 0, true, 0, 6}, // full-width O and P
    };
    for (const Case& c : cases) {
        TAWKStr m;
        m.SetUseFuzzyCharDic(c.fuzzy);
        m.SetRegExp(c.pattern);
        std::size_t start = 0, end = 0;
        ASSERT_EQ(m.MatchFrom(c.text, c.from, start, end), c.found) << c.pattern << " in " << c.text;
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.pattern << " in " << c.text;
            EXPECT_EQ(end, c.end) << c.pattern << " in " << c.text;
        }
    }
}

TEST(AWKStrTest, PathologicalPatternRunsInLinearTime) {
    TAWKStr m;
    m.SetRegExp("(a*)*(a|b)*c");
    const std::string text(200000, 'a');
    int len = 0;
    EXPECT_EQ(m.Match(text, len), 0);
}

TEST(OnigLibraryTest, LoadsWithEverySymbolOrReportsMissing) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    ASSERT_NE(lib, nullptr) << "libonig.so.5 is a build dependency";
    EXPECT_NE(lib->SyntaxRuby, nullptr);
    EXPECT_STRNE(lib->Version(), "");
    TOnigLibrary::ForceLoadFailure(true);
    EXPECT_EQ(TOnigLibrary::Get(), nullptr);
    TOnigLibrary::ForceLoadFailure(false);
    EXPECT_EQ(TOnigLibrary::Get(), lib);
}

} // namespace
