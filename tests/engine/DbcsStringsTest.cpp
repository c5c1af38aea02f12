// Qt first: its keyword macros must not change what the helpers do.
#include <QObject>

#include "engine/DbcsStrings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// "あ" is 0x82 0xA0; 0x83 0x41 is "ア", whose trail byte is 'A'.
const std::string kA = "\x82\xA0";
const std::string kKatakanaA = "\x83\x41";
const std::string kIdeographicSpace = "\x81\x40";

TEST(DbcsStrings, LeadAndTrailPositionsFollowTheCharacters) {
    const std::string s = "x" + kKatakanaA + kKatakanaA + "y"; // x, lead, 'A', lead, 'A', y
    struct Case { int index; bool lead; bool trail; };
    const std::vector<Case> cases = {
        {0, false, false}, {1, false, false}, {2, true, false}, {3, false, true},
        {4, true, false},  {5, false, true},  {6, false, false}, {7, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeadByteAt(s, c.index), c.lead) << c.index;
        EXPECT_EQ(IsTrailByteAt(s, c.index), c.trail) << c.index;
    }
    // A trail byte that is itself in the lead range is still a trail byte: 0x88 0x9F "亜"-like pair.
    const std::string twoLeads = "\x88\x9F\x88\x9F";
    EXPECT_TRUE(IsTrailByteAt(twoLeads, 2));
    EXPECT_TRUE(IsLeadByteAt(twoLeads, 3));
}

TEST(DbcsStrings, DbcsContainsMatchesOnlyAtCharacterStarts) {
    EXPECT_FALSE(DBCSContains("A", kKatakanaA));
    EXPECT_TRUE(DBCSContains("A", kKatakanaA + "A"));
    EXPECT_TRUE(DBCSContains(kKatakanaA, "x" + kKatakanaA));
    EXPECT_FALSE(DBCSContains("", "abc"));
    EXPECT_FALSE(DBCSContains("abcd", "abc"));
    // A pair straddling two characters is not found: trail of one plus lead of the next.
    const std::string text = kA + kKatakanaA;
    EXPECT_FALSE(DBCSContains(text.substr(1, 2), text));
}

TEST(DbcsStrings, SmallHelpers) {
    EXPECT_EQ(CharCountUpTo("a,b,c", ',', 3), 1);
    EXPECT_EQ(CharCountUpTo("a,b,c", ',', 100), 2);
    EXPECT_EQ(CharCountUpTo("a,b,c", ',', -1), 0);
    EXPECT_EQ(GetCharAt("abc", 1), 'a');
    EXPECT_EQ(GetCharAt("abc", 3), 'c');
    EXPECT_EQ(GetCharAt("abc", 0), '\0');
    EXPECT_EQ(GetCharAt("abc", 4), '\0');
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntMin(-3, 2), -3);
}

TEST(DbcsStrings, BlankPrefixWidthCountsIdeographicSpacesTwice) {
    EXPECT_EQ(BlankPrefixWidth(kIdeographicSpace + "  x"), 4);
    EXPECT_EQ(BlankPrefixWidth(""), -1);
    EXPECT_EQ(BlankPrefixWidth("x"), 0);
    EXPECT_EQ(BlankPrefixWidth("\tx"), 0); // a tab is not a blank here
    EXPECT_EQ(BlankPrefixWidth("   "), 3);
}

TEST(DbcsStrings, TrimLeftBlanksRemovesControlsSpacesAndIdeographicSpaces) {
    EXPECT_EQ(TrimLeftBlanks("\t " + kIdeographicSpace + "\r" + kA + " "), kA + " ");
    EXPECT_EQ(TrimLeftBlanks("   "), "");
    // 0x81 0x41 is not an ideographic space and stays.
    EXPECT_EQ(TrimLeftBlanks(" \x81\x41"), "\x81\x41");
}

// A recording list with the operations TextToStrings uses.
struct RecordingLines {
    std::vector<std::string> items;
    int updates = 0;
    int depth = 0;
    void BeginUpdate() { ++depth; }
    void EndUpdate() { --depth; ++updates; }
    void Clear() { items.clear(); }
    void Add(const std::string& s) { EXPECT_EQ(depth, 1); items.push_back(s); }
    int Count() const { return static_cast<int>(items.size()); }
    void Put(int i, const std::string& s) { items.at(static_cast<std::size_t>(i)) = s; }
};

TEST(DbcsStrings, TextToStringsSplitsAtEveryLineEnd) {
    struct Case { std::string text; std::vector<std::string> lines; };
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\rb\n", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        RecordingLines lines;
        lines.items = {"old"};
        TextToStrings(c.text, lines);
        EXPECT_EQ(lines.items, c.lines) << c.text;
        EXPECT_EQ(lines.updates, 1);
        EXPECT_EQ(lines.depth, 0);
    }
}

} // namespace
