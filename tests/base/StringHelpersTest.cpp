// Text helpers on Shift-JIS bytes and wide text.
#include "base/store/HtmlColors.h"
#include "base/store/StoredValues.h"
#include "base/system/StringHelpers.h"

#include <gtest/gtest.h>

#include <array>

namespace {

const std::string IdeoSpace = "\x81\x40";  // the full-width space in Shift-JIS

// Text mixes both kinds of blank: two full-width spaces enclose " abc \t", so a trim has to remove
// either kind in whatever order they come, not one kind and then the other.
TEST(StringHelpers, FullWidthTrims) {
    const std::string Text = IdeoSpace + " abc \t" + IdeoSpace;
    EXPECT_EQ(TrimFullWidth(Text), "abc");
    EXPECT_EQ(TrimLeftFullWidth(Text), "abc \t" + IdeoSpace);
    EXPECT_EQ(TrimRightFullWidth(Text), IdeoSpace + " abc");
    EXPECT_EQ(LeftTrimSpaces(" \tx "), "x ");
    EXPECT_EQ(RightTrimSpaces(" x\t "), " x");
    // The text has 10 bytes: two for each full-width space and six between them. Three remain
    // after trimming.
    EXPECT_EQ(TrimmedLength(Text), 3);
    EXPECT_EQ(TrimFullWidth("\r\n" + IdeoSpace + IdeoSpace + "\n"), "");

    // "ａ" is 0x82 0x81: its second byte and the "@" after it are no full-width space.
    EXPECT_EQ(TrimRightFullWidth("\x82\x81@"), "\x82\x81@");
    // Codes that several characters share (0xED/0xEE against 0xFA-0xFC) keep their bytes.
    EXPECT_EQ(TrimFullWidth(" \xed\x40\xfa\x5c "), "\xed\x40\xfa\x5c");

    const QString Wide = QString::fromUtf8("\u3000 abc \t\u3000");
    EXPECT_EQ(TrimFullWidthW(Wide), "abc");
    EXPECT_EQ(TrimLeftFullWidthW(Wide), QString::fromUtf8("abc \t\u3000"));
    EXPECT_EQ(TrimRightFullWidthW(Wide), QString::fromUtf8("\u3000 abc"));
}

TEST(StringHelpers, EndsAndEmptiness) {
    // "@" is 0x40, the second byte of the full-width space. It counts only behind a first byte
    // 0x81.
    EXPECT_FALSE(EndsWithSpace("@"));
    EXPECT_TRUE(EndsWithSpace("abc" + IdeoSpace));
    EXPECT_TRUE(EndsWithSpace("abc\t"));
    EXPECT_FALSE(EndsWithSpace(""));
    // The last two bytes, 0x81 0x40, look like a full-width space, but 0x81 ends the character
    // before. Looking only at the tail cannot tell; character borders have to be followed from the
    // start.
    EXPECT_FALSE(EndsWithSpace("\x82\x81@"));

    // Only the run at the end goes, whatever its order of \r and \n; the break between the two
    // lines stays.
    EXPECT_EQ(RemoveTrailingLineBreaks("a\r\nb\r\n\n\r"), "a\r\nb");
    EXPECT_TRUE(IsNotEmpty(" "));
    EXPECT_FALSE(IsNotBlank(" \t\r\n"));
    EXPECT_TRUE(IsNotBlank(" x "));
    EXPECT_FALSE(IsNotBlankW(" \t"));
    // Unlike the trims, the blank test treats a full-width space as content.
    EXPECT_TRUE(IsNotBlankW(QString::fromUtf8("\u3000")));
}

TEST(StringHelpers, FirstToken) {
    struct Case {
        const char* Text;
        const char* Token;
        int End;
    };
    // End counts from the first non-blank character. In "  'a b' c" the closing quote is at 4 from
    // there and belongs to the token. With no terminator End is the length, as in "abc" with 3.
    // Either quote mark closes a token opened by the other.
    const Case Cases[] = {
        {"  'a b' c", "'a b'", 4}, {"abc def", "abc ", 3}, {"abc", "abc", 3},
        {"\"x 'y", "\"x '", 3},   {"  ", "", 0},         {"'open", "'open", 5},
    };
    for (const Case& C : Cases) {
        // Every expected End is 0 or more, so -1 shows up if the call leaves it unset.
        int End = -1;
        EXPECT_EQ(GetFirstToken(C.Text, End), C.Token) << C.Text;
        EXPECT_EQ(End, C.End) << C.Text;
    }
}

TEST(StringHelpers, SplitAtTheFirstSeparator) {
    // A separator that is empty or does not occur leaves the whole text in Before and After empty.
    // The literals are split behind \x5c because the following "a" would otherwise be read as
    // another hex digit.
    const struct {
        const char* Separator;
        const char* Text;
        const char* Before;
        const char* After;
    } Cases[] = {
        {"=", "key=v=w", "key", "v=w"},
        {"=", "none", "none", ""},
        {"::", "a::b::c", "a", "b::c"},
        {"", "abc", "abc", ""},
        // "\" as the second byte of "表" is no separator.
        {"\\", "\x95\x5c" "a\\b", "\x95\x5c" "a", "b"},
    };
    for (const auto& C : Cases) {
        std::string After, Before;
        // The part after the separator is the first output, the reverse of the order in Case data.
        SplitAt(C.Separator, C.Text, After, Before);
        EXPECT_EQ(Before, C.Before) << C.Text;
        EXPECT_EQ(After, C.After) << C.Text;
        QString WAfter, WBefore;
        SplitAtW(LocaleSJISToWide(C.Separator), LocaleSJISToWide(C.Text), WAfter, WBefore);
        EXPECT_EQ(WBefore, LocaleSJISToWide(C.Before)) << C.Text;
        EXPECT_EQ(WAfter, LocaleSJISToWide(C.After)) << C.Text;
    }
}

TEST(StringHelpers, TextInArrayIgnoresCaseOfSingleByteLetters) {
    const std::array<std::string, 3> Texts = {"Alpha", "\x82\x60x" /* "Ａx" */, "beta"};
    EXPECT_EQ(IndexOfTextInArray("BETA", Texts), 2);
    // 0x60 belongs to a double-byte character and must match exactly; only the single-byte x after
    // it is folded.
    EXPECT_EQ(IndexOfTextInArray("\x82\x60X", Texts), 1);
    EXPECT_EQ(IndexOfTextInArray("gamma", Texts), -1);
    EXPECT_TRUE(IsTextInArray("alpha", Texts));
    // The second byte of "ヂ" (0x83 0x61) is not a letter to fold: it is not "ア" (0x83 0x41).
    const std::array<std::string, 1> Kana = {"\x83\x41"};
    EXPECT_FALSE(IsTextInArray("\x83\x61", Kana));
}

TEST(StringHelpers, CharacterCountsAndMachineDependentCodes) {
    // A \r\n pair counts as nothing, which leaves "a" and one double-byte character.
    EXPECT_EQ(CountChars("a\r\n\x88\x9f"), 2);
    // The middle \r\n counts as nothing, while the lone \r and the lone \n count one each.
    EXPECT_EQ(CountChars("\r\r\n\n"), 2);
    EXPECT_EQ(CountChars("\x88"), 1);
    EXPECT_EQ(CountChars(""), 0);

    // The position is a byte position starting at 1, so 0 lies outside the text and gives false. A
    // first byte without its second gives false too.
    EXPECT_TRUE(IsMachineDependentChar("\x87\x40", 1));
    EXPECT_FALSE(IsMachineDependentChar("\x88\x9f", 1));
    EXPECT_TRUE(IsMachineDependentChar("a\xed\x40", 2));
    EXPECT_TRUE(IsMachineDependentChar("\xfa\x40", 1));
    EXPECT_FALSE(IsMachineDependentChar("\xea\xa0", 1));
    EXPECT_FALSE(IsMachineDependentChar("\x87", 1));
    EXPECT_FALSE(IsMachineDependentChar("\x87\x40", 0));
}

TEST(StringHelpers, AmpersandsColoursAndClamps) {
    EXPECT_EQ(EscapeAmpersandsW("a&b"), "a&&b");
    EXPECT_EQ(EscapeAmpersandsW("a&"), "a&");
    EXPECT_EQ(EscapeAmpersandsW("a&&b"), "a&&&b");

    EXPECT_EQ(ColorToHtml(0x0000FF), "#FF0000");
    // Red sits in the lowest byte: 0x123456 has red 56, green 34 and blue 12, which HTML writes in
    // the order 563412.
    EXPECT_EQ(ColorToHtml(0x123456), "#563412");
    // The highest byte is ignored; only the lower three make up the colour.
    EXPECT_EQ(ColorToHtml(int(0xFF00000F)), "#0F0000");
    EXPECT_EQ(HtmlToColor("#FF0000"), 255);
    EXPECT_EQ(HtmlToColor("563412"), 0x123456);
    EXPECT_EQ(HtmlToColor("#abcdef"), 0xEFCDAB);
    EXPECT_EQ(HtmlToColor("12345"), 0);
    EXPECT_EQ(HtmlToColor("GG0000"), 255);
    EXPECT_EQ(HexByteToInt(""), 0);
    EXPECT_EQ(HexByteToInt("1f"), 31);
    EXPECT_EQ(HexByteToInt("1g"), -1);
    EXPECT_EQ(HexByteToInt("123456789"), -1);

    EXPECT_EQ(ClampHighLow(50, 10, 20), 20);
    EXPECT_EQ(ClampLowHigh(5, 20, 10), 10);
    EXPECT_EQ(ClampLowHigh(15, 10, 20), 15);
    EXPECT_EQ(GreaterOf(-1, 2), 2);
    EXPECT_EQ(LesserOf(-1, 2), -1);
}

TEST(StringHelpers, ConversionsAndFixedValues) {
    EXPECT_EQ(LocaleSJISToWide("\x93\xfa\x96\x7b"), QString::fromUtf8("日本"));
    // The accented letter has no Shift-JIS code and becomes a question mark.
    EXPECT_EQ(WideToLocaleSJIS(QString::fromUtf8("日本\u00e9")), "\x93\xfa\x96\x7b?");

    QChar Key = u'\r';
    SuppressEnterKey(Key);
    EXPECT_TRUE(Key.isNull());
    Key = u'a';
    SuppressEnterKey(Key);
    EXPECT_EQ(Key, u'a');

    // Style 4 is stored as 99 and read back as 4; values outside the known ones become 0 in both
    // directions, so a stored 4 reads as 0.
    const int Styles[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 99}, {5, 0}, {-1, 0}};
    for (const auto& Pair : Styles)
        EXPECT_EQ(ExitStyleToStored(Pair[0]), Pair[1]) << Pair[0];
    const int Stored[][2] = {{1, 1}, {3, 3}, {99, 4}, {4, 0}, {0, 0}, {100, 0}};
    for (const auto& Pair : Stored)
        EXPECT_EQ(StoredToExitStyle(Pair[0]), Pair[1]) << Pair[0];
    EXPECT_EQ(GetSearchNextTabLabel(), QString::fromUtf8("次のタブを続けて検索"));
    EXPECT_EQ(GetReplaceNextTabLabel(), QString::fromUtf8("次のタブを続けて置換"));
    EXPECT_STREQ(BrowserDdeServices[1], "netscape");
}

} // namespace
