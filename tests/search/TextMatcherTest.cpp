/*
 * Runs the text matchers of both engines through the same factory and the same replace helpers. A
 * matcher is made from a find text and options, is given a subject, and is then asked for one
 * match after another, each search starting at the end of the last match. The parameterised tests
 * hold what both engines must agree on, and the tests after them cover what belongs to one engine,
 * such as groups in the replacement, the retry limit and fuzzy matching. Offsets here count from
 * 0.
 */
#include "editor/search/AWKStrEx.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

enum class Engine { BuiltIn, Onig };

std::unique_ptr<TTextMatcher> Make(Engine e, std::string_view find, TMorvaExSearchOptions options) {
    if (e == Engine::Onig) {
        const TOnigLibrary* lib = TOnigLibrary::Get();
        if (!lib)
            throw std::runtime_error("library not loaded");
        return MakeTextMatcher(find, options, lib);
    }
    // The built-in matcher has no factory of its own: it is what MakeTextMatcher returns for the
    // library pointer that Get() gives while loading is made to fail. The test thus takes the same
    // path as a machine without the library.
    TOnigLibrary::ForceLoadFailure(true);
    auto m = MakeTextMatcher(find, options, TOnigLibrary::Get());
    TOnigLibrary::ForceLoadFailure(false);
    return m;
}

class TextMatcherTest : public ::testing::TestWithParam<Engine> {};

// One replacement with "X": expected is the whole text afterwards, and count is the number of
// hits, which tells a text left alone from one replaced by itself.
struct ReplaceCase {
    const char* find;
    TMorvaExSearchOptions options;
    std::string text;
    std::string expected;
    int count;
};

// Cases where both dialects agree.
const ReplaceCase kReplaceCases[] = {
    {"abc", {}, "xABC abc", "xX X", 2},                      // blind to case
    {"abc", moMatchCase, "xABC abc", "xABC X", 1},
    {"abc", moWholeWord, "xabc abc", "xabc X", 1},
    {"a+b", moRegexp, "caaab ab", "cX X", 2},
    {"^a", moRegexp, "aaa", "Xaa", 1},                       // anchors see the text, not each rest
    {"a$", moRegexp, "aa\naa", "aX\naX", 2},
    {"", moRegexp, "baac", "baac", 0},                       // empty matches are no hits ...
    {"^", moRegexp, "ba\r\nc", "ba\r\nc", 0},
    {"$", moRegexp, "ba\r\nc", "ba\r\nc", 0},
    {"\\b", moRegexp, "ab cd", "ab cd", 0},
    {"a*", moRegexp, "baac", "bXc", 1},                      // ... and never loop
    {"a\\r\\nb", moRegexp, "xa\r\nby", "xXy", 1},            // across a line break
    {"\\", {}, "\x83\x5C\\", "\x83\x5CX", 1},                // whole characters only
    {"@", {}, "\x8A\x40@", "\x8A\x40X", 1},
    {"\x8A\xBF+", moRegexp, "\x8A\xBF\x8A\xBF" "a", "Xa", 1},
};

TEST_P(TextMatcherTest, ReplaceAllTable) {
    for (const auto& c : kReplaceCases) {
        // A new matcher for each row, as find text and options are fixed when it is made. For "a*"
        // on "baac" the empty match before "b" is passed over, "aa" becomes "X", and the empty
        // matches after it are not counted.
        auto m = Make(GetParam(), c.find, c.options);
        std::string result;
        EXPECT_EQ(ReplaceAllInText(*m, c.text, "X", result), c.count) << c.find;
        EXPECT_EQ(result, c.expected) << c.find;
    }
}

TEST_P(TextMatcherTest, FindFirstAndLast) {
    auto m = Make(GetParam(), "ab", {});
    const std::string text = "xx ab AB ab";
    m->SetSubject(text);
    TTextMatch hit;
    ASSERT_TRUE(m->FindFrom(0, hit));
    EXPECT_EQ(hit.Start, 3u);
    ASSERT_TRUE(FindLastIn(*m, text, hit));
    EXPECT_EQ(hit.Start, 9u);
    // The text to search is the argument, not the subject set above, which does hold "ab".
    EXPECT_FALSE(FindLastIn(*m, "xyz", hit));
}

TEST_P(TextMatcherTest, ReplaceByLinesEndsEveryLineWithCrLf) {
    auto m = Make(GetParam(), "a", moMatchCase);
    std::string result;
    EXPECT_EQ(ReplaceAllByLines(*m, "ab\r\nb\naa", "X", result), 3);
    // The lone LF comes out as CR LF, and the last line gains a break it did not have. The hits
    // add up over the lines: one, none and two.
    EXPECT_EQ(result, "Xb\r\nb\r\nXX\r\n");
}

// Line anchors and "." at every line break as at the end of one line, whichever breaks the text has.
TEST_P(TextMatcherTest, LineEndsAndDotsAtEveryKindOfBreak) {
    struct Case {
        const char* find;
        int count;
    } const cases[] = {
        {"ab$", 2}, {"b$", 3}, {"^ab", 2}, {"b.", 1}, {"^b$", 1}, {"[$.]", 2}, {"\\.", 1},
    };
    for (const char* br : {"\r\n", "\n"}) {
        // Five lines: "ab", "abc", "b", "xab" and "$.". So "b$" has three hits, at the ends of the
        // first, third and fourth, while "b." has only the "bc" of the second, as a dot takes
        // neither CR nor LF.
        const std::string text = std::string("ab") + br + "abc" + br + "b" + br + "xab" + br + "$." + br;
        for (const Case& c : cases) {
            auto m = Make(GetParam(), c.find, moRegexp);
            std::string result;
            EXPECT_EQ(ReplaceAllInText(*m, text, "X", result), c.count) << c.find << (br[0] == '\r' ? " CR LF" : " LF");
            EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 5) << c.find; // every break kept
        }
    }
}

TEST_P(TextMatcherTest, InvalidPatternRaises) {
    // The pattern is compiled while the matcher is made, so the error comes before there is a
    // subject. The type is left open because two engines stand behind the call.
    EXPECT_ANY_THROW(Make(GetParam(), "(a", moRegexp));
}

// The last argument names the runs after their engine, so a failure shows which one broke the
// agreement.
INSTANTIATE_TEST_SUITE_P(Engines, TextMatcherTest, ::testing::Values(Engine::BuiltIn, Engine::Onig),
                         [](const auto& info) { return info.param == Engine::Onig ? "Onig" : "BuiltIn"; });

TEST(OnigMatcherTest, BackReferencesAndGroups) {
    auto m = Make(Engine::Onig, "(ab)c", moRegexp);
    std::string result;
    EXPECT_EQ(ReplaceAllInText(*m, "abc-abc", "\\1-\\0", result), 2);
    // Each "abc" becomes group 1, a hyphen and the whole match, "ab-abc", and the hyphen between
    // the two hits stays.
    EXPECT_EQ(result, "ab-abc-ab-abc");
    // each hit uses its own groups, and group text is not expanded again
    auto swap = Make(Engine::Onig, "(\\w)=(\\S+)", moRegexp);
    EXPECT_EQ(ReplaceAllInText(*swap, "a=\\1 b=2", "\\2=\\1", result), 2);
    EXPECT_EQ(result, "\\1=a 2=b");
}

TEST_P(TextMatcherTest, PlacesOnlySearchFindsTheSameMatchesWithoutGroups) {
    const std::string text = "(ab)c abc-ABC xabc\nabcab";
    for (const auto& [find, options] : std::vector<std::pair<const char*, TMorvaExSearchOptions>>{
             {"abc", {}}, {"abc", moWholeWord}, {"(a)(b)c", moRegexp}, {"c$", moRegexp | moMatchCase}}) {
        // Two matchers, so that a search for places cannot lean on anything a full search has left
        // behind.
        auto full = Make(GetParam(), find, options);
        auto places = Make(GetParam(), find, options);
        full->SetSubject(text);
        places->SetSubject(text);
        TTextMatch a, b;
        int found = 0;
        std::size_t from = 0;
        // Both searches start from the same offset each time. After the last match the offset is
        // its end, where the search for places must find nothing more either.
        for (; full->FindFrom(from, a); from = a.End, ++found) {
            ASSERT_TRUE(places->FindPlaceFrom(from, b)) << find;
            EXPECT_EQ(std::pair(b.Start, b.End), std::pair(a.Start, a.End)) << find;
            EXPECT_TRUE(b.Groups.empty()) << find;
        }
        // Without this a pattern that never matched would skip the loop and prove nothing.
        EXPECT_GT(found, 0) << find;
        EXPECT_FALSE(places->FindPlaceFrom(from, b)) << find;
    }
}

TEST(OnigMatcherTest, PathologicalPatternStopsAtTheRetryLimit) {
    std::string result;
    for (const TMorvaExSearchOptions options : {moRegexp | moMatchCase, TMorvaExSearchOptions(moRegexp)}) {
        // one match attempt that runs away
        auto m = Make(Engine::Onig, "(a|aa)+$", options);
        // The "$" cannot hold before "!", so the engine would go on to try every split of the 60
        // letters into ones and twos, over two trillion of them. Giving up must raise an error, as
        // a plain "not found" would be wrong for a search left unfinished.
        EXPECT_THROW(ReplaceAllInText(*m, "(" + std::string(60, 'a') + "!)", "X", result), EOnigRetryLimit);
        // every attempt just below the match budget, at each of thousands of start positions
        auto wide = Make(Engine::Onig, "a{0,2000}a{0,2000}[^a]", options);
        // With no character other than "a" in the text, a start far from the end can try 2001
        // times 2001 pairs of lengths, about four million, before it fails. The limit therefore
        // has to cover the search as a whole, not just one attempt.
        EXPECT_THROW(ReplaceAllInText(*wide, std::string(6000, 'a'), "X", result), EOnigRetryLimit);
    }
    // while a plain class over a long text finds its match far in
    auto plain = Make(Engine::Onig, "[^a-z]", moRegexp | moMatchCase);
    // Two million starts that each fail at once must not use up the limit: length alone is no
    // reason to stop.
    EXPECT_EQ(ReplaceAllInText(*plain, std::string(2'000'000, 'q') + "!", "X", result), 1);
    EXPECT_EQ(result.substr(result.size() - 2), "qX");
}

// Blind to case (how the Find dialog and the grep window open) a pattern with "." over long lines
// of letters costs what it costs with case: lines of 10,000 and 100,000 letters holding one "Z" at
// their start, middle or end give each line's match, none gives up, and the short lines' hits stay.
TEST(OnigMatcherTest, LongLinesBlindToCaseGiveEveryMatch) {
    std::string text;
    std::vector<std::string> lines;
    // A fixed seed and unsigned arithmetic that wraps give the same lines on every run.
    std::uint32_t seed = 7;
    for (const std::size_t length : {10'000u, 100'000u}) {
        for (const std::size_t z : {std::size_t(0), length / 2, length - 1}) {
            std::string line(length, 'a');
            for (char& c : line) {
                seed = seed * 1103515245u + 12345u;
                c = char('a' + (seed >> 16) % 25); // no "z"
            }
            // The only "Z" is a capital, so the patterns, which have a small "z", match these
            // lines only when blind to case.
            line[z] = 'Z';
            lines.push_back(line);
        }
    }
    lines.push_back("Cdz tEsTz");
    for (const std::string& line : lines)
        text += line + "\r\n";
    // A line matches when the pattern's letters stand in order before its last "z".
    const auto inOrderBeforeZ = [](const std::string& line, std::string_view letters) {
        // Takes the earliest place for each letter, which leaves the most room for the rest. For
        // "cd" in "Cdz tEsTz" the offset goes from 0 to 1 to 2, and the last "z" is at 8, so the
        // line matches. Every line must hold a "z": without one find_last_of returns npos and the
        // comparison would be true.
        std::size_t at = 0;
        for (const char c : letters) {
            at = line.find_first_of(std::string{c, char(c - 32)}, at);
            if (at == std::string::npos)
                return false;
            ++at;
        }
        return at <= line.find_last_of("zZ");
    };
    for (const auto& [find, letters] : std::vector<std::pair<const char*, const char*>>{
             {"c.*d.*z", "cd"}, {"t.*e.*s.*t.*z", "test"}, {"a.*z", "a"}}) {
        int expected = 0;
        // Counting lines is counting hits: ".*" runs on to the last "z" of its line and does not
        // cross the break, so a line gives one match at most.
        for (const std::string& line : lines)
            expected += inOrderBeforeZ(line, letters) ? 1 : 0;
        // Of the six long lines the two that start with "Z" cannot match, which leaves four. The
        // short line adds a fifth for "cd" and "test" but has no "a".
        ASSERT_GE(expected, 4) << find;
        auto m = Make(Engine::Onig, find, moRegexp);
        std::string result;
        EXPECT_EQ(ReplaceAllInText(*m, text, "X", result), expected) << find;
        EXPECT_EQ(ReplaceAllByLines(*m, text, "X", result), expected) << find;
    }
}

TEST(OnigMatcherTest, MatchesAtATrailingLeadByteStayInsideTheText) {
    std::string result;
    auto m = Make(Engine::Onig, "[^0-9]", moRegexp | moMatchCase);
    EXPECT_EQ(ReplaceAllInText(*m, "\x90", "X", result), 1);
    EXPECT_EQ(result, "X");
    EXPECT_EQ(ReplaceAllInText(*m, "1a\x90", "<\\0>", result), 2);
    // The match on the lone lead byte is one byte long, so "\0" puts back that byte and nothing
    // from beyond the text.
    EXPECT_EQ(result, "1<a><\x90>");
}

TEST(OnigMatcherTest, EndOfStringAnchorAndDotAllAtLineBreaks) {
    const std::string text = "ab\r\nxab\r\nb";
    const struct {
        const char* find;
        int count;
    } cases[] = {{"ab\\Z", 2}, {"b\\Z", 3}, {"(?m)b.", 2}, {"(?#$.)b", 3}, {"\x83\x5C|b$", 3}};
    for (const auto& c : cases) {
        auto m = Make(Engine::Onig, c.find, moRegexp);
        std::string result;
        EXPECT_EQ(ReplaceAllInText(*m, text, "X", result), c.count) << c.find;
    }
}

TEST(BuiltInMatcherTest, FuzzyAndCaseAsTheEngineDoes) {
    std::string result;
    auto asWritten = Make(Engine::BuiltIn, "ABC", moRegexp);
    EXPECT_EQ(ReplaceAllInText(*asWritten, "abc ABC", "X", result), 1);
    auto fuzzy = Make(Engine::BuiltIn, "abc\x83\x41", moRegexp | moFuzzy);
    // One pattern finds both spellings: the first differs in case and in the bytes of its last
    // character, the second has a double-byte first letter and a single-byte last character.
    EXPECT_EQ(ReplaceAllInText(*fuzzy, "ABC\x82\xA0 \x82\x60" "bc\xB1", "X", result), 2);
    EXPECT_EQ(result, "X X");
}

TEST(AWKStrExTest, CollectHitsStepsPastEmptyMatchesAndKeepsLineText) {
    TAWKStrEx m;
    m.SetRegExp("b*");
    std::vector<TSearchInfo> hits;
    // The second text is the one searched, and the place found there is cut from the first, hence
    // "BB" for a match on "bb". The two must therefore agree byte for byte in length up to the end
    // of the line.
    EXPECT_EQ(m.CollectHits("aBB\x8A\xBF" "bb", "abb\x8A\xBF" "bb", hits), 2);
    EXPECT_EQ(hits[0].Start, 2);
    EXPECT_EQ(hits[0].MatchText, "BB");
    EXPECT_EQ(hits[1].Start, 6);
    EXPECT_EQ(hits[1].Length, 2);
    hits.clear();
    m.SetRegExp("a$");
    EXPECT_EQ(m.CollectHits("xa", "xa\r\n", hits), 1); // "$" sees the line break appended
}

} // namespace
