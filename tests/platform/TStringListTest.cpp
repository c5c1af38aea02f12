/*
 * Exercises the byte-string list TStringList and its QString counterpart TTntStringList: comma
 * text and line text read and written, sorted lookup with duplicates, name=value lines, change
 * notification, attached objects and index errors. Tables of cases drive much of it, pairing an
 * input with the exact result expected. The overloaded Fill and Items convert between either kind
 * of list and a plain vector of strings, so one table can serve both. Shift-JIS characters come in
 * where treating a trail byte as ASCII would split, quote or fold them wrongly.
 */
#include "platform/TStringList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines Items(const TStringList& List) {
    Lines items;
    for (int i = 0; i < List.Count(); ++i)
        items.push_back(List.Get(i));
    return items;
}

// Converts to UTF-8, so wide items compare with the same expected lines as the byte list's.
Lines Items(const TTntStringList& List) {
    Lines items;
    for (int i = 0; i < List.Count(); ++i)
        items.push_back(List.Get(i).toStdString());
    return items;
}

void Fill(TStringList& List, const Lines& Values) {
    for (const auto& v : Values)
        List.Add(v);
}

// Reads the values as UTF-8, so the Shift-JIS constants below must not go through this overload.
void Fill(TTntStringList& List, const Lines& Values) {
    for (const auto& v : Values)
        List.Add(QString::fromStdString(v));
}

// Shift-JIS: "ア" is 0x83 0x41 and "ャ" is 0x83 0x61, trail bytes that look like "A" and "a";
// "ソ" is 0x83 0x5C, whose trail byte looks like a backslash.
const std::string kSjisA = "\x83\x41";
const std::string kSjisSmallYa = "\x83\x61";
const std::string kSjisSo = "\x83\x5C";

struct ParseCase {
    // Ends at the first NUL, so text with a NUL inside cannot be a case here and needs its own
    // std::string with a length.
    const char* text;
    Lines items;
};

// Parses each case's text into a byte list and into a wide list, both holding an old line before, and
// expects the case's items in both.
template <class Parse> void ExpectParsedIntoBoth(const std::vector<ParseCase>& Cases, Parse ParseInto) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.text);
        TStringList bytes;
        bytes.Add("old");
        ParseInto(bytes, std::string(c.text));
        EXPECT_EQ(Items(bytes), c.items);
        TTntStringList wide;
        wide.Add(QStringLiteral("old"));
        ParseInto(wide, QString::fromLatin1(c.text));
        EXPECT_EQ(Items(wide), c.items);
    }
}

TEST(StringListCommaText, ReadsItemsAsTheCommaTextRulesSay) {
    // A comma at the very end opens one more empty item, but a blank after it takes that item
    // away: "a," gives two items, "a, " one. A closing quote ends its item even with no separator
    // behind it, so "ab"cd gives ab and cd.
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"  a ,  b  ", {"a", "b"}},
        {"a\tb\r\nc", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {",", {"", ""}},
        {"\"\"", {""}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"C:\\Program Files\\x\" d", {"C:\\Program Files\\x", "d"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"\"unterminated text", {"unterminated text"}},
        {"\"a\"\"", {"a\""}},
        {"ColorA = F0FBFF", {"ColorA", "=", "F0FBFF"}},
    };
    ExpectParsedIntoBoth(cases, [](auto& List, const auto& Text) { List.SetCommaText(Text); });
}

// A list holding one empty string has to be written as two quotes, because empty text reads back
// as no items. Among several items an empty one needs no quotes, as in a,,b.
TEST(StringListCommaText, WritesQuotesOnlyWhereNeededAndReadsBackTheSameList) {
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"\"\"", {""}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"\"a b\"", {"a b"}},
        {"\"a,b\"", {"a,b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"tab\there\"", {"tab\there"}},
        {"\"line\r\nend\"", {"line\r\nend"}},
        {"\" \",x", {" ", "x"}},
        {".sql,.txt", {".sql", ".txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList bytes;
        Fill(bytes, c.items);
        EXPECT_EQ(bytes.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(bytes.CommaText());
        EXPECT_EQ(Items(back), c.items);

        TTntStringList wide;
        Fill(wide, c.items);
        EXPECT_EQ(wide.CommaText(), QString::fromLatin1(c.text));
    }
}

TEST(StringListCommaText, ShiftJisAndWideItemsSurviveUnquoted) {
    TStringList bytes;
    // The blank only separates on input; CommaText writes a comma in its place.
    bytes.SetCommaText(kSjisSo + "," + kSjisA + " x");
    EXPECT_EQ(Items(bytes), (Lines{kSjisSo, kSjisA, "x"}));
    EXPECT_EQ(bytes.CommaText(), kSjisSo + "," + kSjisA + ",x");

    TTntStringList wide;
    wide.Add(QStringLiteral("日本語"));
    wide.Add(QStringLiteral("全角\u3000空白")); // an ideographic space is not a blank here
    wide.Add(QStringLiteral("a b"));
    EXPECT_EQ(wide.CommaText(), QStringLiteral("日本語,全角\u3000空白,\"a b\""));
    TTntStringList back;
    back.SetCommaText(wide.CommaText());
    EXPECT_EQ(Items(back), Items(wide));
}

TEST(StringListText, SplitsAtCrLfOrCrLfAndWritesCrLfAfterEveryLine) {
    // A break closes a line instead of opening the next, so "a\r\n" is one line. CR LF counts once
    // but LF CR counts twice, which is why "a\n\rb" has an empty line in the middle.
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
    };
    ExpectParsedIntoBoth(cases, [](auto& List, const auto& Text) { List.SetText(Text); });

    TStringList list;
    EXPECT_EQ(list.Text(), "");
    Fill(list, {"a", "", kSjisSo});
    EXPECT_EQ(list.Text(), "a\r\n\r\n" + kSjisSo + "\r\n");
    // A NUL byte is text like any other.
    list.SetText(std::string("a\0b\nc", 5));
    EXPECT_EQ(Items(list), (Lines{std::string("a\0b", 3), "c"}));
}

TEST(StringListSorted, AddFollowsTheDuplicatesMode) {
    struct Case {
        TDuplicates mode;
        Lines after;
    };
    const std::vector<Case> cases = {
        {dupIgnore, {"a", "b", "C"}},
        {dupAccept, {"A", "a", "b", "c", "C"}},
        {dupError, {"a", "b", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.mode);
        EXPECT_EQ(list.Add("b"), 0);
        EXPECT_EQ(list.Add("a"), 0);
        EXPECT_EQ(list.Add("C"), 2);
        if (c.mode == dupError) {
            EXPECT_THROW(list.Add("A"), EStringListError);
            EXPECT_THROW(list.Add("c"), EStringListError);
        } else {
            // An equal string goes in front of the one already there when duplicates are accepted:
            // A takes index 0 before a, giving A, a, b, C, and c then takes 3 before C. When they
            // are ignored, Add returns the index of the existing string, 0 for a and 2 for C.
            EXPECT_EQ(list.Add("A"), 0);
            EXPECT_EQ(list.Add("c"), c.mode == dupIgnore ? 2 : 3);
        }
        EXPECT_EQ(Items(list), c.after);
        EXPECT_EQ(list.IndexOf("B"), c.mode == dupAccept ? 2 : 1);
        EXPECT_EQ(list.IndexOf("d"), -1);
    }
}

TEST(StringListSorted, FindGivesTheInsertPlaceAndCaseSensitivityReorders) {
    TStringList list;
    Fill(list, {"b", "a", "C", "_"});
    list.SetSorted(true);
    // The underscore (0x5F) lies between A (0x41) and a (0x61), so its first place shows that the
    // case-blind order compares letters as lower case.
    EXPECT_EQ(Items(list), (Lines{"_", "a", "b", "C"}));
    int index = -1;
    EXPECT_TRUE(list.Find("c", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(list.Find("bb", index));
    // A failed Find in a sorted list leaves the insert place: bb belongs after b at 2 and before C
    // at 3.
    EXPECT_EQ(index, 3);

    // Case-sensitive order is byte order: the list is sorted again, so lookups stay right.
    list.SetCaseSensitive(true);
    EXPECT_EQ(Items(list), (Lines{"C", "_", "a", "b"}));
    EXPECT_EQ(list.IndexOf("c"), -1);
    EXPECT_EQ(list.IndexOf("C"), 0);
    EXPECT_EQ(list.Add("c"), 4);

    // Changing in place or at a chosen position is refused in a sorted list.
    EXPECT_THROW(list.Put(0, "z"), EStringListError);
    EXPECT_THROW(list.Insert(0, "z"), EStringListError);
    EXPECT_EQ(list.Count(), 5);

    // Unsorted: Find searches every string.
    TStringList plain;
    Fill(plain, {"x", "B", "a"});
    EXPECT_TRUE(plain.Find("b", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(plain.Find("c", index));
    // Without sorting, the place after a failed search is the end, here the count of 3.
    EXPECT_EQ(index, 3);
}

TEST(StringListCompare, CaseBlindByteTextFoldsAsciiOnlyNeverTrailBytes) {
    struct Case {
        std::string a, b;
        int expected;
    };
    const std::vector<Case> cases = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"_", "a", -1},
        {kSjisA, kSjisSmallYa, -1}, // trail 0x41 against 0x61: not folded
        {kSjisA + "X", kSjisA + "x", 0},
        {"\x82\xA0", "a", 1}, // bytes compare unsigned
        {"\xE0", "\xE0", 0},  // a lead byte at the very end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(CompareListText(c.a, c.b, false), c.expected);
        // Swapping the arguments must flip the sign, otherwise the order could not serve for
        // sorting.
        EXPECT_EQ(CompareListText(c.b, c.a, false), -c.expected);
        // The fold is equal exactly when the comparison is.
        EXPECT_EQ(FoldListText(c.a) == FoldListText(c.b), c.expected == 0);
    }

    TStringList words;
    words.SetSorted(true);
    Fill(words, {kSjisA, kSjisSmallYa, "Ab", "aB"});
    // Without SetDuplicates the sorted list drops aB as a repeat of Ab, yet keeps both Shift-JIS
    // strings, whose trail bytes differ just as A and a do.
    EXPECT_EQ(Items(words), (Lines{"Ab", kSjisA, kSjisSmallYa}));
    EXPECT_EQ(words.IndexOf(kSjisSmallYa), 2);

    TTntStringList wide;
    Fill(wide, {"Straße", "ÄBC"});
    // The wide list folds case beyond ASCII, so ä finds Ä, unlike the byte list.
    EXPECT_EQ(wide.IndexOf(QStringLiteral("äbc")), 1);
    wide.SetCaseSensitive(true);
    EXPECT_EQ(wide.IndexOf(QStringLiteral("äbc")), -1);
}

TEST(StringListValues, NameValueLinesReadSetAndDelete) {
    TStringList list;
    // The value starts after the first equals sign, so c=x=y has the value x=y. A line without the
    // sign has an empty name from Names, but looking up the empty name finds "=empty name" and
    // passes over it.
    Fill(list, {"a=1", "b=2", "noequals", "c=x=y", "=empty name"});

    EXPECT_EQ(list.Values("A"), "1");
    EXPECT_EQ(list.Values("c"), "x=y");
    EXPECT_EQ(list.Values("noequals"), "");
    EXPECT_EQ(list.Values(""), "empty name");
    EXPECT_EQ(list.Names(3), "c");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.ValueFromIndex(2), "");
    EXPECT_EQ(list.ValueFromIndex(3), "x=y");
    EXPECT_EQ(list.IndexOfName("B"), 1);
    EXPECT_EQ(list.IndexOfName("z"), -1);

    // SetValue rewrites an existing line where it stands and appends an unknown name. An empty
    // value deletes the line, and for an unknown name it adds nothing.
    list.SetValue("a", "9");
    list.SetValue("d", "4");
    list.SetValue("b", "");
    list.SetValue("zz", "");
    EXPECT_EQ(Items(list), (Lines{"a=9", "noequals", "c=x=y", "=empty name", "d=4"}));

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.Values("A"), "");
    EXPECT_EQ(list.Values("a"), "9");

    // In a sorted list a new name is added at its place.
    TStringList sorted;
    sorted.SetSorted(true);
    Fill(sorted, {"m=1", "x=2"});
    sorted.SetValue("b", "3");
    EXPECT_EQ(Items(sorted), (Lines{"b=3", "m=1", "x=2"}));
}

TEST(StringListUpdates, OnChangeFiresPerChangeOrOncePerOutermostUpdate) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&] { ++changes; };

    list.Add("a");
    list.Insert(0, "b");
    list.Put(0, "c");
    list.Delete(0);
    EXPECT_EQ(changes, 4);

    changes = 0;
    // Only the outermost EndUpdate reports, once for everything in between, including the bulk
    // change made by SetCommaText.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("x");
    list.SetCommaText("p,q,r");
    list.EndUpdate();
    EXPECT_EQ(changes, 0);
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
    list.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(list.UpdateCount(), 0);

    changes = 0;
    list.SetText("1\r\n2\r\n3");
    EXPECT_EQ(changes, 1);

    // A refused duplicate in the middle of a bulk change still closes the update.
    TStringList strict;
    strict.SetSorted(true);
    strict.SetDuplicates(dupError);
    strict.OnChange = [&] { ++changes; };
    changes = 0;
    // A equals a without regard to case, so the third item raises after two were added. Those two
    // stay, and the single notification tells of them.
    EXPECT_THROW(strict.SetCommaText("a,b,A"), EStringListError);
    EXPECT_EQ(strict.UpdateCount(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Items(strict), (Lines{"a", "b"}));
}

TEST(StringListObjects, ObjectsTravelWithTheirStrings) {
    // The list is given addresses of local variables, so this relies on it storing the pointers
    // without ever deleting them.
    int one = 1, two = 2, three = 3;
    TTntStringList list;
    list.AddObject(QStringLiteral("b"), &two);
    list.AddObject(QStringLiteral("a"), &one);
    list.Add(QStringLiteral("c"));
    EXPECT_EQ(list.Objects(2), nullptr);

    list.SetSorted(true);
    EXPECT_EQ(Items(list), (Lines{"a", "b", "c"}));
    EXPECT_EQ(list.Objects(0), &one);
    EXPECT_EQ(list.Objects(1), &two);
    // An ignored duplicate leaves the object already there.
    EXPECT_EQ(list.AddObject(QStringLiteral("A"), &three), 0);
    EXPECT_EQ(list.Objects(0), &one);

    TTntStringList copy;
    copy.Add(QStringLiteral("old"));
    copy.Assign(list);
    EXPECT_EQ(Items(copy), (Lines{"a", "b", "c"}));
    EXPECT_EQ(copy.Objects(1), &two);
    // Assigning a list to itself must not empty it before its items are read.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 3);
}

TEST(StringListErrors, IndexOutsideTheListRaisesAndChangesNothing) {
    TStringList list;
    Fill(list, {"a", "b"});
    EXPECT_THROW(list.Get(-1), EStringListError);
    EXPECT_THROW(list.Get(2), EStringListError);
    EXPECT_THROW(list.Put(2, "x"), EStringListError);
    EXPECT_THROW(list.Delete(2), EStringListError);
    // Insert accepts one index more than the other calls: 2, the count, appends, as done below,
    // while 3 is refused.
    EXPECT_THROW(list.Insert(3, "x"), EStringListError);
    EXPECT_THROW(list.Objects(5), EStringListError);
    EXPECT_THROW(list.Names(2), EStringListError);
    EXPECT_EQ(Items(list), (Lines{"a", "b"}));
    list.Insert(2, "c");
    EXPECT_EQ(list.Get(2), "c");

    // EXPECT_THROW checks the type alone; catching the error here lets the message be compared,
    // down to the refused index at its end.
    try {
        list.Get(7);
        FAIL() << "no error raised";
    } catch (const EStringListError& e) {
        EXPECT_EQ(std::string(e.what()), "リストのインデックスが範囲を超えています (7)");
    }
}

} // namespace
