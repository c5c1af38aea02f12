#include "editor/search/LineEndPattern.h"
#include "editor/search/OnigRegex.h"
#include "editor/search/SjisCaseFold.h"
#include "editor/search/TextMatcher.h"

#include <gtest/gtest.h>

namespace {

using TPlaces = std::vector<std::vector<std::pair<int, int>>>;

const TOnigLibrary& Lib() {
    const TOnigLibrary* lib = TOnigLibrary::Get();
    if (!lib)
        throw std::runtime_error("library not loaded");
    return *lib;
}

// Every match of the pattern as the library matches it blind to case, over the text as it stands.
TPlaces LibraryBlindToCase(std::string_view find, std::string_view text) {
    const TLinePattern pattern = CrLfLinePattern(find);
    const TOnigRegex regex(Lib(), pattern.Text, true, false, pattern.CrEndsLines);
    TPlaces places;
    TOnigMatch m;
    for (std::size_t from = 0; from <= text.size() && regex.Search(text, from, text.size(), m);) {
        places.push_back(m.Groups);
        from = std::size_t(m.End());
    }
    return places;
}

TPlaces MatcherPlaces(std::string_view find, std::string_view text, std::vector<std::string>* firstGroups = nullptr) {
    auto matcher = MakeTextMatcher(find, moRegexp, &Lib());
    matcher->SetSubject(text);
    TPlaces places;
    TTextMatch m;
    for (std::size_t from = 0; matcher->FindFrom(from, m); from = m.End) {
        if (firstGroups && places.empty())
            *firstGroups = m.Groups;
        places.push_back({{int(m.Start), int(m.End)}});
    }
    return places;
}

// Beside ASCII letters, full-width, Greek and Cyrillic letters, which the library may or may not
// fold; a double-byte character whose trail byte is an ASCII letter ("\x83\x41", "\x8A\x61") is
// no letter.
const std::string kText = "Zebra zEBRA ZZ az AZ\r\n"
                          "\x82\x60\x82\x81 \x83\x9F\x83\xBF \x84\x40\x84\x70 \x83\x41\x8A\x61 [A-] -a- _^`\r\n"
                          "abcABC aA Aa xyzzy\r\nend";

TEST(SjisCaseFoldTest, FoldedPatternsFindWhatTheLibraryFindsBlindToCase) {
    const char* patterns[] = {
        "z", "Z", "ZZ", "a.*z", "[A-Z]+", "[a-c]+", "[^a]", "[Z-a]", "[a-]", "[-A]", "[^-A]", "\\w+", "(a)\\1",
        "(?<x>A)\\k<x>", "(?<=A)Z", "(?m)a.", "\\bz\\w*", "[[:alpha:]]+", "\\x41", "(?i)z", "(?-i:Z)", "[[:upper:]]",
        "\\p{Upper}", "\x82\x60", "\x82\x81", "[\x82\x60-\x82\x62]", "\x83\x9F", "\x84\x40", "\x84\x70",
        "\x83\x41", "\x8A\x41", "\\\x82\x60", "\\Aze", "end\\z", "(?#A)B", "[_^`]",
    };
    for (const char* find : patterns) {
        std::vector<std::string> groups;
        const TPlaces found = MatcherPlaces(find, kText, &groups);
        const TPlaces expected = LibraryBlindToCase(find, kText);
        ASSERT_EQ(found.size(), expected.size()) << find;
        for (std::size_t n = 0; n < found.size(); ++n)
            EXPECT_EQ(found[n][0], expected[n][0]) << find << " match " << n;
        // the groups are the text's own, with its case
        if (!expected.empty() && expected[0].size() > 1) {
            const auto [begin, end] = expected[0][1];
            EXPECT_EQ(groups[1], kText.substr(begin, end - begin)) << find;
        }
    }
}

TEST(SjisCaseFoldTest, TextKeepsItsLengthAndDoubleByteCharactersWhole) {
    const TSjisCaseFold* fold = TSjisCaseFold::Of(Lib());
    ASSERT_NE(fold, nullptr);
    // a trail byte that is an ASCII letter stays, as does a lead byte at the end
    EXPECT_EQ(fold->Fold("AbZ\x83\x41\x8A\x5A\x82"), "abz\x83\x41\x8A\x5A\x82");
}

TEST(SjisCaseFoldTest, PatternsFoldingWouldChangeAreLeftToTheLibrary) {
    const TSjisCaseFold* fold = TSjisCaseFold::Of(Lib());
    ASSERT_NE(fold, nullptr);
    const struct {
        const char* Find;
        const char* Folded; // nullptr: left to the library
        bool Mentions;
    } cases[] = {
        {"A.*Z", "a.*z", true},
        {"[0-9]{2,}\\d", "[0-9]{2,}\\d", false}, // no letter: the text needs no folding
        {"(.)\\1", "(.)\\1", true},              // a back-reference compares letters blind to case
        {"\\Aab\\Z", "\\Aab\\Z", true},
        {"[A-C]", "[A-Cabc]", true},
        {"[A-]", "[aA-]", true},
        {"(?<Name>X)\\k<Name>", "(?<Name>x)\\k<Name>", true},
        {"(?m:A)", "(?m:a)", true},
        {"(?i)a", nullptr, false},
        {"(?x)a #B", nullptr, false},
        {"\\x41", nullptr, false},
        {"\\101", nullptr, false},
        {"\\p{Lu}", nullptr, false},
        {"\\E", nullptr, false},
        {"[[:lower:]]", nullptr, false},
        {"[a[B]]", nullptr, false},
        {"[-A-]", nullptr, false},
    };
    for (const auto& c : cases) {
        bool mentions = false;
        const std::optional<std::string> folded = fold->FoldPattern(c.Find, true, mentions);
        if (!c.Folded) {
            EXPECT_FALSE(folded) << c.Find;
            continue;
        }
        ASSERT_TRUE(folded) << c.Find;
        EXPECT_EQ(*folded, c.Folded) << c.Find;
        EXPECT_EQ(mentions, c.Mentions) << c.Find;
    }
    bool mentions = false;
    EXPECT_EQ(fold->FoldPattern("(?i)A\\x", false, mentions), "(?i)a\\x"); // plain text is all characters
}

} // namespace
