#include "editor/search/RequiredLiteral.h"
#include "editor/search/TextMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct LiteralCase {
    const char* pattern;
    bool matchCase;
    TRequiredLiterals expected;
};

TEST(RequiredLiteralTest, ProvesOnlyWhatEveryMatchContains) {
    const LiteralCase cases[] = {
        {"[0-9]{4}ZQ[a-z]+", true, {"ZQ"}},
        {"ab+cd", true, {"bcd"}},                // a repeated character ends one run and starts the next
        {"abc?", true, {"ab"}},
        {"x\\.y.z\\d", true, {"x.y"}},
        {"\x8A\xBF\x8A\xBF[\x82\xA0-\x82\xF1]", true, {"\x8A\xBF\x8A\xBF"}},
        {"a1234", false, {"a1234"}},             // blind to case: ASCII letters, found in either case
        {"\\d{2}-\\d{2}", false, {"-"}},
        {"abc", false, {"abc"}},
        {"\x8A\xBF", false, {}},                 // ... but no double-byte characters
        {"ab\x82\x60" "cd", false, {"ab"}},
        {"c.*d.*z", false, {"z"}},               // of runs as long, the one seldom in text
        {"t.*e.*s.*t.*z", true, {"z"}},
        {"(t.*e.*s.*t.*z)", true, {"z"}},        // a group holds its runs ...
        {"(ab)c", true, {"abc"}},
        {"((ab)c)d", true, {"abcd"}},
        {"(?:ab)c", true, {"abc"}},
        {"xy(abc)*d", true, {"xy"}},            // ... unless it may be left out
        {"(abc){2}d", false, {"abcd"}},          // a repeated group ends with its own run
        {"x(a(bcd)?)e", true, {"xa"}},
        {"^abc", true, {"abc"}},                 // anchors hold no character
        {"abc$", true, {"abc"}},
        // Alternatives: each must prove something, and the texts are joined with what stands around.
        {"a|bc", true, {"a", "bc"}},
        {"(a|b)c", true, {"ac", "bc"}},
        {"(foo|bar)baz", true, {"barbaz", "foobaz"}},
        {".*(q9|x9)", true, {"q9", "x9"}},
        {"(Foo|bar)\x82\x60", false, {"Foo", "bar"}},
        {"(a|.)bc", true, {"bc"}},
        {"(a|b|c|d|e)(f|g|h|i)", true, {"f", "g", "h", "i"}}, // joined they are too many
        {"a|", true, {}},                        // an empty alternative proves nothing
        {"(a|\\d)", true, {}},
        // Not simple enough to prove anything.
        {"(ab", true, {}},
        {"ab)c", true, {}},
        {"(ab)**", true, {}},
        {"(ab)\\1", true, {}},
        {"(?i)abc", true, {}},
        {"(?<=x)abc", true, {}},
        {"^*abc", true, {}},
        {"a\\nb", true, {}},                     // patterns that may span lines
        {"a\r\nb", true, {}},
        {"\\sabc", true, {}},
        {"a|\\sabc", true, {}},
        {"\\Rabc", true, {}},
        {"[^x]abc", true, {}},
        {"[\\n]abc", true, {}},
        {"\\1abc", true, {}},
        {"abc{", true, {}},
        {"[]a]bc", true, {}},
        {"ab\x8A", true, {}},                    // a lead byte with no trail byte
    };
    for (const LiteralCase& c : cases)
        EXPECT_EQ(RequiredLiterals(c.pattern, c.matchCase), c.expected) << c.pattern;
}

TEST(RequiredLiteralTest, LiteralEndsEveryMatchOnlyAsThePatternsLastAtom) {
    const struct {
        const char* Pattern;
        bool Ends;
    } cases[] = {
        {"c.*d.*z", true}, {"x*zz", true}, {"ab.*z+", false}, {"(a)z", false}, {"a(z)", false},
        {"az.*b", false},  {"\\.z", false}, // an escaped character is refused, not read
        {"abc.*x|abc", false},              // the last alternative's run ends only its own matches
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndsEveryMatch(c.Pattern, RequiredLiterals(c.Pattern, true).front()), c.Ends) << c.Pattern;
    // Blind to case, "z" is the literal of z.*\x84z, whose last byte is a trail byte: a match ends with
    // the double-byte character, which may be another case form with another trail byte.
    EXPECT_EQ(RequiredLiterals("z.*\x84z", false), TRequiredLiterals{"z"});
    EXPECT_FALSE(EndsEveryMatch("z.*\x84z", "z"));
}

TEST(RequiredLiteralTest, FindLiteralFindsTheFirstWholeOccurrence) {
    constexpr auto npos = std::string_view::npos;
    const struct {
        std::string_view text, literal;
        std::size_t from, expected;
    } cases[] = {
        {"xZQ ZZQ", "ZQ", 0, 1},     {"xZQ ZZQ", "ZQ", 2, 5},   {"aZb aZc aZb", "aZb", 1, 8},
        {"ab", "abc", 0, npos},      {"abc", "c", 3, npos},     {"Q", "ZQ", 0, npos},
        {"ZQ", "ZQ", 0, 0},          {"abc", "", 0, npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLiteral(c.text, c.literal, c.from), c.expected) << c.text << " / " << c.literal;
    // Blind to case only ASCII letters fold: "@" is no "`", nor "[" a "{".
    const struct {
        std::string_view text, literal;
        std::size_t expected;
    } folded[] = {{"xzq ZQ", "Zq", 1}, {"`a @A", "@a", 3}, {"{z [Z", "[z", 3}, {"zq", "ZQX", npos}};
    for (const auto& c : folded)
        EXPECT_EQ(FindLiteral(c.text, c.literal, 0, true), c.expected) << c.text << " / " << c.literal;
    // Sixteen places are looked at at once: a literal at every offset of longer texts, behind places
    // that share only its first or only its last byte.
    for (const std::string_view literal : {std::string_view("ZQXJW"), std::string_view("Z"), std::string_view("ZW")}) {
        for (std::size_t offset = 0; offset < 40; ++offset) {
            const std::string before = "ZQXJ ZQXJZ QXJW" + std::string(offset, 'x');
            const std::string text = before + std::string(literal) + std::string(offset % 17, 'y');
            const std::size_t expected = literal.size() == 1 ? 0 : before.size();
            EXPECT_EQ(FindLiteral(text, literal, 0), expected) << literal << " at " << offset;
            EXPECT_EQ(FindLiteral(text, literal, expected + 1), text.find(literal, expected + 1)) << literal;
        }
    }
}

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

// Every match of the library over the whole text, with no prefilter, the pattern's line ends read as
// the matcher reads them.
Spans PlainMatches(const TOnigLibrary& lib, std::string_view pattern, bool matchCase, std::string_view text) {
    const TLinePattern lines = CrLfLinePattern(pattern);
    TOnigRegex regex(lib, lines.Text, true, matchCase, lines.CrEndsLines);
    Spans spans;
    TOnigMatch m;
    for (std::size_t from = 0; regex.Search(text, from, text.size(), m); from = m.End())
        spans.emplace_back(m.Begin(), m.End());
    return spans;
}

Spans MatcherMatches(TTextMatcher& matcher, std::string_view text) {
    matcher.SetSubject(text);
    Spans spans;
    TTextMatch m;
    for (std::size_t from = 0; matcher.FindFrom(from, m); from = m.End)
        spans.emplace_back(m.Start, m.End);
    return spans;
}

TEST(RequiredLiteralTest, PrefilteredSearchFindsWhatThePlainSearchFinds) {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        GTEST_SKIP() << "the regular-expression library is not installed";
    const std::pair<const char*, bool> patterns[] = {
        {"[0-9]{4}ZQ[a-z]+", true}, {"ZQ", true},        {"Q[a-z]*", true},  {".ZQ", true},
        {"\\d+ZQ", true},           {"a.c", true},       {"\\d{2}-\\d{2}", false},
        {"\x8A\xBF" "b", true},     {"\\w*\x8A\xBF", true},   {"zq", false},      {"[0-9]+Zq[a-z]", false},
        {"c.*d.*z", false},         {"(t.*e.*s.*t.*z)", true}, {"(t.*e.*s.*t.*z)", false},
        {"(\\d+)(ZQ)([a-z]*)", true}, {"x(ab)*c", true},
        // Alternatives, anchors, and the figures' patterns, with case and blind to it; blind to
        // case, a full-width letter is found in its other case by the line folded.
        {"(q9|x9)", true},          {".*(q9|x9)", true}, {"(foo|bar)baz", true}, {"(foo|bar)baz", false},
        {"[0-9]{3}-[0-9]{4}", true}, {"a.*z", false},     {"^ZQ", true},          {"ZQ$", false},
        {"^(ab|cd)$", false},       {"(ZQ|\x8A\xBF)b", true}, {"(\x82\x60|b)c", false}, {"\x82\x60.*q", false},
        {"(q|x)9|Z\\d", true},
    };
    const char* texts[] = {
        "1234ZQabc\n9999ZQ\nZQxyz 0000ZQq\r\n12ZQab",
        "ZQ at the start, 5678ZQz at the end: 1234ZQz",
        "0000\x83ZQa\n1111ZQb",                          // "ZQ" inside a double-byte character first
        "12zQa 34ZqB\nzq\r\n\x82\x79Q 5ZQz",            // a full-width "Ｚ" does not fold to "z"
        "abcd\nCD z\nc\x83ZdZ",
        "abc\nac\r\na\x8A\xBF" "c a-c\n12-34 5-67\n99-00",
        "\x8A\xBF" "b\n\x83\x8A\xBF" "b x\x8A\xBF",      // the pattern's bytes straddling a character
        "a test of z\nt-e-s-t\nzz test Z xabababc xc\r\nTESTZ",
        "c\x83\nd z\x83\nq\nzq c\x83",                // an LF the library takes as a trail byte
        "no line break and no literal",
        "",
        "x\x83q9 x9\x83\nq9\r\n\x83x9 \x82q9",            // "q9" and "x9" as trail and lead bytes
        "FOObaz fooBAZ\rBarBaz\nbarbaz foobaz\r\n\x83" "foobaz", // lines ending at CR too
        "tel 555-1234 5556-7890\n55-1234 123-45678\r\n",
        "ab\ncd\nabcd\n\nZQ\rZQ\r\nxZQ ZQ",
        "\x82\x81" "c \x82\x60" "c bc Bc\n\x82\x81 q \x82\x60\nQ",     // full-width "ａ" and "Ａ"
    };
    // Long lines, with a hit at either end only.
    const std::string longLine = "q9 a " + std::string(20000, 'x') + " foobaz \x82\x60 Z1 x9 z\n";
    for (const auto& [pattern, matchCase] : patterns) {
        ASSERT_FALSE(RequiredLiterals(pattern, matchCase).empty()) << pattern;
        const TMorvaExSearchOptions options = matchCase ? moRegexp | moMatchCase : TMorvaExSearchOptions(moRegexp);
        auto matcher = MakeTextMatcher(pattern, options, lib);
        for (const char* text : texts)
            EXPECT_EQ(MatcherMatches(*matcher, text), PlainMatches(*lib, pattern, matchCase, text))
                << pattern << " in " << text;
        for (const std::string& text : {longLine, longLine + longLine, "\n" + longLine + "q9"})
            EXPECT_EQ(MatcherMatches(*matcher, text), PlainMatches(*lib, pattern, matchCase, text))
                << pattern << " in a long line";
    }
}

} // namespace
