/*
 * Runs the built-in search and the Onig search over short texts and pins down where they differ.
 * Both take options and a find text first and are then asked for hits, so each expectation depends
 * on the settings made above it. Places of hits count from 1, and the built-in text searches
 * return 0 when nothing is found. A pattern that does not compile ends differently by path:
 * built-in line hits fall back to plain text, the built-in text search throws, and Onig line hits
 * come back empty.
 */
#include "platform/AWKStr.h"
#include "editor/search/SearchEngines.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchEnginesTest, OptionReductionPerEngine) {
    struct Case {
        TMorvaExSearchOptions given;
        bool onig;
        TMorvaExSearchOptions kept;
    };
    // Without Onig a regular expression keeps moFuzzy but loses moMatchCase and moWholeWord, while
    // plain text keeps those two and loses moFuzzy and moFindArea. With Onig a regular expression
    // gains moEscSeq, and plain text keeps moSelectAreaSearch but loses moFuzzy and moNextEditor.
    const Case cases[] = {
        {moRegexp | moMatchCase, false, moRegexp},
        {moRegexp | moFuzzy | moWholeWord, false, moRegexp | moFuzzy},
        {moMatchCase | moWholeWord | moFindArea | moFuzzy, false, moMatchCase | moWholeWord},
        {moRegexp, true, moRegexp | moEscSeq},
        {moMatchCase | moSelectAreaSearch | moFuzzy | moNextEditor, true, moMatchCase | moSelectAreaSearch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReduceSearchOptions(c.given, c.onig), c.kept) << c.given.toInt() << " " << c.onig;
}

TEST(BuiltInSearchTest, LineHitsPlainAndRegex) {
    TBuiltInSearch s;
    std::vector<TSearchInfo> hits;
    s.SetFindString("ABC");
    EXPECT_EQ(s.CollectLineHits("abc xAbC", false, hits), 2);
    EXPECT_EQ(hits[1].Start, 6);
    EXPECT_EQ(hits[1].MatchText, "AbC");
    // As a regular expression the built-in engine matches letters as written, so "ABC" now has one
    // hit in "abc ABC", where the plain search above was blind to case.
    s.SetOptions(moRegexp);
    EXPECT_EQ(s.CollectLineHits("abc ABC", false, hits), 1);
    s.SetFindString("c$");
    EXPECT_EQ(s.CollectLineHits("abc", true, hits), 1);  // sees the CR LF after the line
    s.SetFindString("(c");                                  // does not compile: searched as plain text
    EXPECT_EQ(s.CollectLineHits("a(c", false, hits), 1);
    // Place 2 belongs to the newest call, so the hits of the calls before it have been replaced,
    // not added to.
    EXPECT_EQ(hits[0].Start, 2);
}

TEST(BuiltInSearchTest, TextSearchesKeepTheLengthLimit) {
    TBuiltInSearch s;
    const std::string longFind(300, 'x');
    s.SetFindString(longFind);
    int len = -1;
    // The 300 characters do stand in the text from place 2, but a find text over the limit is not
    // searched: the result is 0 and the length is set to 0, not left at -1.
    EXPECT_EQ(s.FindInText("a" + longFind, len), 0);
    EXPECT_EQ(len, 0);
    s.SetFindString("ab");
    EXPECT_EQ(s.FindInText("xxAB ab", len), 3);
    EXPECT_EQ(s.FindLastInText("xxAB ab", len), 6);
    EXPECT_EQ(len, 2);
    s.SetOptions(moRegexp);
    s.SetFindString("(a");
    EXPECT_THROW(s.FindInText("a", len), EAWKStrError);
}

TEST(BuiltInSearchTest, CanSearchByRowAndMultiLineFlag) {
    TBuiltInSearch s;
    s.SetOptions(moRegexp);
    EXPECT_TRUE(s.CanSearchByRow("ab"));
    EXPECT_FALSE(s.CanSearchByRow("a\\r\\nb"));
    EXPECT_FALSE(s.MultiLinePattern());
    EXPECT_FALSE(s.CanSearchByRow("a\\\\nb"));
    EXPECT_TRUE(s.MultiLinePattern());
    // Without moRegexp the backslash and the "n" are two plain characters, so the text can be
    // searched row by row.
    s.SetOptions({});
    EXPECT_TRUE(s.CanSearchByRow("a\\nb"));
}

class OnigSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // lib unchecked. The fixture only borrows the pointer and does not free it.
        lib = TOnigLibrary::Get();
        ASSERT_NE(lib, nullptr);
    }
    const TOnigLibrary* lib = nullptr;
};

TEST_F(OnigSearchTest, LineHitsCarryGroupsAndObeyTheArea) {
    TOnigSearch s(*lib);
    s.SetOptions(ReduceSearchOptions(moRegexp | moMatchCase, true));
    s.SetFindString("(a)(x)?b");
    std::vector<TSearchInfo> hits;
    EXPECT_EQ(s.CollectLineHits("ab cab", hits), 2);
    EXPECT_EQ(hits[1].Start, 5);
    // Group 0 is the whole match. The optional group that took no part keeps its slot as an empty
    // string, so group numbers do not shift.
    EXPECT_EQ(hits[1].Groups, (std::vector<std::string>{"ab", "a", ""}));
    s.SetOptions(s.Options() | moSelectAreaSearch);
    // The predicate turns down the hit at the start of the line and lets the one at place 5
    // through.
    EXPECT_EQ(s.CollectLineHits("ab cab", hits, [](int offset) { return offset >= 3; }), 1);
    s.SetFindString("(a");
    // The line holds "(a" literally, so a fallback to plain text would give 1 here.
    EXPECT_EQ(s.CollectLineHits("(a", hits), 0);
    s.SetFindString("a\\nb");
    EXPECT_EQ(s.CollectLineHits("a", hits), 0); // spans lines: the window search takes it
}

// Counts the compilations of the find text.
struct CountingOnigSearch : TOnigSearch {
    using TOnigSearch::TOnigSearch;
    int Compiled = 0;
    std::unique_ptr<TTextMatcher> MakeMatcher() override {
        // Counted before the base call, so that an attempt that fails by throwing is counted too.
        ++Compiled;
        return TOnigSearch::MakeMatcher();
    }
};

TEST_F(OnigSearchTest, PatternCompilesOncePerChangeEvenWhenItFails) {
    CountingOnigSearch s(*lib);
    s.SetOptions(ReduceSearchOptions(moRegexp, true));
    std::vector<TSearchInfo> hits;
    s.SetFindString("(a");
    // Three rows cost one attempt: the failure is remembered until the find text or the options
    // change. Otherwise a bad pattern would be compiled again for each row.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(s.CollectLineHits("(a", hits), 0);
    EXPECT_EQ(s.Compiled, 1);
    s.SetFindString("a");
    EXPECT_EQ(s.CollectLineHits("(a", hits), 1);
    EXPECT_EQ(s.CollectLineHits("aa", hits), 2);
    EXPECT_EQ(s.Compiled, 2);
    s.SetOptions(s.Options() | moMatchCase);
    EXPECT_EQ(s.CollectLineHits("A", hits), 0);
    EXPECT_EQ(s.Compiled, 3);
}

TEST_F(OnigSearchTest, LineHitsEndAtTheLineEvenAfterATrailingLeadByte) {
    TOnigSearch s(*lib);
    s.SetOptions(ReduceSearchOptions(moRegexp, true));
    s.SetFindString("[^0-9]");
    std::vector<TSearchInfo> hits;
    // "\x90" is a lead byte with nothing after it. Read as a two-byte character it would end one
    // byte past the line, so the hit is cut to Length 1.
    ASSERT_EQ(s.CollectLineHits("ab\x90", hits), 3);
    EXPECT_EQ(hits[2].Start, 3);
    EXPECT_EQ(hits[2].Length, 1);
    EXPECT_EQ(hits[2].Groups, (std::vector<std::string>{"\x90"}));
}

TEST_F(OnigSearchTest, WindowSearchAcrossLineBreaks) {
    TOnigSearch s(*lib);
    s.SetOptions(ReduceSearchOptions(moRegexp, true));
    s.SetFindString("a\\r\\nb");
    ASSERT_TRUE(s.IsMultiLinePattern());
    TSearchInfo hit;
    const std::string window = "xa\r\nby\r\nza\r\nb";
    ASSERT_TRUE(s.FindInWindow(window, 0, hit));
    EXPECT_EQ(hit.Start, 2);
    EXPECT_EQ(hit.Length, 4);
    // The start offset counts from 0 while Start counts from 1: the second "a" stands at offset 9,
    // so a search from 10 has already passed it.
    EXPECT_FALSE(s.FindInWindow(window, 10, hit));

    // "\r" and "\n" alone each stand for a whole break, as the window's lines end in CR LF.
    const struct {
        const char* Find;
        int Start, Length;
    } single[] = {{"a\\r", 2, 3}, {"\\nb", 3, 3}, {"a\\n", 2, 3}, {"\\rb", 3, 3}};
    for (const auto& c : single) {
        s.SetFindString(c.Find);
        ASSERT_TRUE(s.IsMultiLinePattern()) << c.Find;
        // Cleared so that a search that fails cannot pass the comparison with the numbers of the
        // hit before.
        hit = {};
        EXPECT_EQ(s.FindInWindow(window, 0, hit), c.Length > 0) << c.Find;
        EXPECT_EQ(std::make_pair(hit.Start, hit.Length), std::make_pair(c.Start, c.Length)) << c.Find;
    }

    // Anchors and "." inside a window behave at each of its breaks as at a line's end.
    s.SetFindString("a$\\r\\n^b.");
    ASSERT_TRUE(s.FindInWindow(window, 0, hit));
    EXPECT_EQ(hit.Start, 2);
    EXPECT_EQ(hit.Length, 5);
    EXPECT_FALSE(s.FindInWindow(window, 3, hit)) << "the last b ends the window: no character after it";
}

TEST_F(OnigSearchTest, ReplaceInLineUsesEachHitsGroups) {
    TOnigSearch s(*lib);
    s.SetOptions(ReduceSearchOptions(moRegexp | moMatchCase, true));
    s.SetFindString("(\\d+)");
    TReplaceInfo info;
    info.ReplaceText = "<\\1>";
    EXPECT_EQ(s.ReplaceInLine("a1 b22", info), 2);
    EXPECT_EQ(info.LineText, "a<1> b<22>");
    EXPECT_FALSE(info.LostLineBreak);
    s.SetFindString("z");
    // With no hit LineText still receives the line, so the result of the call before does not
    // linger.
    EXPECT_EQ(s.ReplaceInLine("abc", info), 0);
    EXPECT_EQ(info.LineText, "abc");
}

TEST_F(OnigSearchTest, HighlightIsPlainBlindToCaseAndWholeWords) {
    TOnigSearch s(*lib);
    std::vector<TSearchInfo> hits;
    // The dot is a plain character here; read as a regular expression, "f.o" would match "Foo".
    EXPECT_EQ(s.CollectHighlightHits("Foo food foo.", "f.o", hits), 0);
    EXPECT_EQ(s.CollectHighlightHits("Foo food foo.", "foo", hits), 2);
    EXPECT_EQ(hits[1].Start, 10);
    // the kept matcher follows a new highlight text
    EXPECT_EQ(s.CollectHighlightHits("Foo food foo.", "food", hits), 1);
    EXPECT_EQ(hits[0].Start, 5);
}

TEST_F(OnigSearchTest, SettingsAndLibraryTexts) {
    TOnigSearch s(*lib);
    // Zero is not kept as a count but becomes 5, while 2 is taken as given.
    s.SetFindLineFeedCount(0);
    EXPECT_EQ(s.FindLineFeedCount(), 5);
    s.SetFindLineFeedCount(2);
    EXPECT_EQ(s.FindLineFeedCount(), 2);
    EXPECT_FALSE(s.Version().empty());
    EXPECT_FALSE(s.Notice().empty());
}

} // namespace
