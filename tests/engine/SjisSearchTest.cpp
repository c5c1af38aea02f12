// The plain Shift-JIS search: directions, case and width folding, whole words, line ends and blanks
// between characters, and hits that never start or end inside a double-byte character.
#include "platform/Cp932.h"
#include "engine/SjisSearch.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Turns a literal into CP932 bytes, so offsets and lengths in the tables count bytes: "ア" takes
// two and "ｶ" one.
std::string SearchSjis(const char16_t* Text) {
    return cp932::FromUnicode(QString::fromUtf16(Text));
}

// Direction is a single bit. Options without sfrDown search backwards, which is why some cases
// below pass sfrIncludeCRLF or sfrWholeWord alone.
constexpr TSearchOptions kDown = sfrDown;
constexpr TSearchOptions kUp = {};

// One search and its expected outcome. The tables fill the fields by position, so their order must
// stay as it is.
struct Case {
    const char* name;
    std::string text;
    std::string pattern;
    TSearchOptions options;
    // The current hit as Start and Length. A forward search begins at Start + Length; a backward
    // one accepts only hits that end at or before Start.
    TSearchRange from;
    int start; // -1: no hit
    // Bytes covered in the text, which may differ from the pattern's size. It is not compared when
    // no hit is expected.
    int length;
};

void Check(const std::vector<Case>& Cases) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // SearchText writes the hit into the range it is given, so it works on a copy of the
        // constant case.
        TSearchRange range = c.from;
        const bool found = SearchText(c.text, range, c.pattern, c.options);
        // A wrong result leaves Check at once, so the cases after it in the table are not run; the
        // trace names the one that failed.
        ASSERT_EQ(found, c.start >= 0);
        if (found) {
            EXPECT_EQ(range.Start, c.start);
            EXPECT_EQ(range.Length, c.length);
        }
    }
}
} // namespace

// With {0, 5} the search begins at byte 5, so "cdeab" at bytes 2 to 6 of "abcdeabcde" is passed
// over. Backwards from 5 in "abcabc", the hit at 3 would end at 6, so the one at 0 is taken.
// Ranges outside the text and empty patterns give no hit.
TEST(SjisSearch, DirectionsAndStartingPoints) {
    Check({
        {"forwards from a hit begins behind it", "abcdeabcde", "abcde", kDown, {0, 5}, 5, 5},
        {"a hit overlapping the current one is not found", "abcdeabcde", "cdeab", kDown, {0, 5}, -1, 0},
        {"backwards finds only hits ending before Start", "abcabc", "abc", kUp, {5, 0}, 0, 3},
        {"backwards from the end", "abcabc", "abc", kUp, {6, 0}, 3, 3},
        {"a hit at the very start and end of the text", "ab", "ab", kDown, {0, 0}, 0, 2},
        {"backwards reaches the text start", "abxx", "ab", kUp, {4, 0}, 0, 2},
        {"forwards past the end", "abc", "c", kDown, {3, 0}, -1, 0},
        {"negative start", "abc", "a", kDown, {-1, 0}, -1, 0},
        {"start beyond the text", "abc", "a", kUp, {4, 0}, -1, 0},
        {"negative length", "abc", "c", kDown, {0, -1}, -1, 0},
        {"empty search text", "abc", "", kDown, {0, 0}, -1, 0},
        {"empty text", "", "a", kDown, {0, 0}, -1, 0},
        {"pattern longer than the text", "ab", "abc", kDown, {0, 0}, -1, 0},
    });
}

TEST(SjisSearch, HitsStayOnCharacterBoundaries) {
    const std::string a = SearchSjis(u"ア"); // 83 41: its trail byte is "A"
    const std::string so = SearchSjis(u"ソ"); // 83 5C: its trail byte is the backslash
    // A match on equal bytes is not enough. "亜亜" is 88 9F 88 9F and holds 9F 88 at byte 1, but
    // that is the end of one character and the start of the next. In the last case 0D cannot be a
    // trail byte, so 83 counts as a character of one byte and the hit starts at 1.
    Check({
        {"a letter is not found in a trail byte", a, "A", kDown, {0, 0}, -1, 0},
        {"nor case-blind", a, "a", kDown, {0, 0}, -1, 0},
        {"nor backwards", a, "A", kUp, {2, 0}, -1, 0},
        {"the letter after the character is found", a + "A", "A", kDown, {0, 0}, 2, 1},
        {"a start on a trail byte moves to the next character", a + "A", "A", kDown, {1, 0}, 2, 1},
        {"a backslash in a trail byte", so + "\\", "\\", kDown, {0, 0}, 2, 1},
        {"a trail byte with the next lead byte", SearchSjis(u"亜亜"), "\x9F\x88", kDown, {0, 0}, -1, 0},
        {"a pattern ending in a lone lead byte does not end inside a character", a, "\x83", kDown, {0, 0}, -1, 0},
        {"a broken lead byte before a line end stays alone", "\x83\r\nA", "\r\nA", sfrDown | sfrMatchCase, {0, 0}, 1,
         3},
    });
}

TEST(SjisSearch, CaseFoldingWorksBothWays) {
    struct Pair {
        std::string small;
        std::string capital;
    };
    // Folding is not a fixed step within one lead byte: the roman numerals have their small forms
    // under EE and their capitals under 87.
    const std::vector<Pair> pairs = {
        {"abc", "ABC"},
        {SearchSjis(u"ａｚ"), SearchSjis(u"ＡＺ")},
        {SearchSjis(u"αω"), SearchSjis(u"ΑΩ")},
        {SearchSjis(u"аёя"), SearchSjis(u"АЁЯ")},
        {"\xEE\xEF\xEE\xF8", "\x87\x54\x87\x5D"}, // roman numerals one and ten
    };
    for (const Pair& p : pairs) {
        const std::string& small = p.small;
        const std::string& capital = p.capital;
        SCOPED_TRACE(cp932::ToUnicode(small).toStdString());
        TSearchRange range;
        // The "x" moves the hit to byte 1, so the expected Start differs from that of a fresh
        // range.
        EXPECT_TRUE(SearchText("x" + capital, range, small, kDown));
        EXPECT_EQ(range.Start, 1);
        // The range now holds the last hit; without a reset the next search would begin behind it
        // and find nothing.
        range = {};
        EXPECT_TRUE(SearchText("x" + small, range, capital, kDown));
        range = {};
        EXPECT_FALSE(SearchText("x" + small, range, capital, sfrDown | sfrMatchCase));
    }
}

// A pattern found byte for byte is looked for sixteen places at a time: a hit is found at every offset,
// on either side of such a stretch, and places that only look alike are passed over.
TEST(SjisSearch, ByteForBytePatternsAtEveryOffset) {
    const std::string ya = SearchSjis(u"ャ");  // 83 62: its trail byte is "b"
    const std::string ii = SearchSjis(u"ィ");  // 83 42: the same bytes as "ャ" up to case
    // The lookalike agrees with the pattern in part but must not count as a hit. It is empty for
    // the pattern of one byte.
    struct Pattern {
        const char* name;
        std::string pattern, hit, lookalike;
        TSearchOptions options;
    };
    const std::vector<Pattern> patterns = {
        {"Japanese, case kept", SearchSjis(u"存在しない語句"), SearchSjis(u"存在しない語句"), SearchSjis(u"存在しなかった語句"),
         sfrDown | sfrMatchCase},
        {"letters, either case", "NoWhere", "nOwHERE", "NoWhen", kDown},
        {"one byte", "Q", "q", "", kDown},
        {"a trail byte that looks like a letter", ya + "z", ya + "Z", ii + "z", kDown},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        // Forty offsets move the hit through more than two stretches of sixteen bytes, so it also
        // lies across their borders.
        for (std::size_t offset = 0; offset < 40; ++offset) {
            SCOPED_TRACE(offset);
            // The lookalike comes first, so a search that accepted it would report 0. With
            // "NoWhen" and offset 20 the true hit starts at 26.
            const std::string before = p.lookalike + std::string(offset, '-');
            // The tail runs from 0 to 18 bytes. The hit is thus at the very end of the text at
            // offsets 0, 19 and 38, and has more than sixteen bytes after it at others.
            const std::string text = before + p.hit + std::string(offset % 19, '-');
            TSearchRange range;
            ASSERT_TRUE(SearchText(text, range, p.pattern, p.options));
            EXPECT_EQ(range.Start, int(before.size()));
            EXPECT_EQ(range.Length, int(p.hit.size()));
            range = {};
            // Without the hit nothing may be found, so neither the lookalike nor the dashes match
            // on their own.
            EXPECT_FALSE(SearchText(before, range, p.pattern, p.options));
        }
    }
}

// Lengths are those of the text as it stands, not of the folded form. "ｶﾞ" is two single bytes and
// matches the two bytes of "ガ", while "AB" finds "ａｂ" with a length of 4. A kana and its mark that
// combine are one unit, so neither part is a hit alone.
TEST(SjisSearch, WidthFolding) {
    // Setting this option makes half-width and full-width forms equal; the case with kDown alone
    // shows that they differ without it.
    const TSearchOptions wide = sfrDown | sfrNoMatchZenkaku;
    const std::string ka = SearchSjis(u"ｶ");
    Check({
        {"half-width ka with the voiced mark is ga", "x" + SearchSjis(u"ｶﾞ"), SearchSjis(u"ガ"), wide, {0, 0}, 1, 2},
        {"and the search text may be half-width too", SearchSjis(u"ガ"), SearchSjis(u"ｶﾞ"), wide, {0, 0}, 0, 2},
        {"u with the voiced mark is vu", SearchSjis(u"ｳﾞ"), SearchSjis(u"ヴ"), wide, {0, 0}, 0, 2},
        {"ka with the semi-voiced mark is two characters", SearchSjis(u"ｶﾟ"), SearchSjis(u"カ゜"), wide, {0, 0}, 0, 2},
        {"and never pa-like", SearchSjis(u"ｶﾟ"), SearchSjis(u"ガ"), wide, {0, 0}, -1, 0},
        {"ha with the semi-voiced mark is pa", SearchSjis(u"ﾊﾟ"), SearchSjis(u"パ"), wide, {0, 0}, 0, 2},
        {"a combined kana is not taken apart", SearchSjis(u"ｶﾞ"), SearchSjis(u"カ"), wide, {0, 0}, -1, 0},
        {"nor is its mark a hit of its own", SearchSjis(u"ｶﾞ"), SearchSjis(u"゛"), wide, {0, 0}, -1, 0},
        {"half-width letters are full-width ones, case-blind", "xabc", SearchSjis(u"ＡＢＣ"), wide, {0, 0}, 1, 3},
        {"case kept", "xabc", SearchSjis(u"ＡＢＣ"), wide | sfrMatchCase, {0, 0}, -1, 0},
        {"full-width text, half-width search text", SearchSjis(u"ａｂ"), "AB", wide, {0, 0}, 0, 4},
        {"without the option widths differ", ka, SearchSjis(u"カ"), kDown, {0, 0}, -1, 0},
        {"backwards a combined kana counts as one character", SearchSjis(u"ｶﾞxｶﾞ"), SearchSjis(u"ガ"),
         sfrNoMatchZenkaku, {5, 0}, 3, 2},
    });
}

// Skipped characters count in the length, so "ab" covers all 5 bytes of "a \r\nb". They are
// skipped only between two matched characters: with "\r\nab" the hit starts at 2. Each option
// admits its own kind, and a gap that mixes blanks and line ends needs both.
TEST(SjisSearch, LineEndsAndBlanksBetweenCharacters) {
    Check({
        {"a line end between the letters", "a\r\nb", "ab", sfrDown | sfrIncludeCRLF, {0, 0}, 0, 4},
        {"not without the option", "a\r\nb", "ab", kDown, {0, 0}, -1, 0},
        {"never before the first character", "\r\nab", "ab", sfrDown | sfrIncludeCRLF, {0, 0}, 2, 2},
        {"an ideographic space", SearchSjis(u"a　b"), "ab", sfrDown | sfrIncludeSpace, {0, 0}, 0, 4},
        {"tabs and spaces", "a \tb", "ab", sfrDown | sfrIncludeSpace, {0, 0}, 0, 4},
        {"blanks are no line ends", "a \r\nb", "ab", sfrDown | sfrIncludeCRLF, {0, 0}, -1, 0},
        {"both", "a \r\nb", "ab", sfrDown | sfrIncludeCRLF | sfrIncludeSpace, {0, 0}, 0, 5},
        {"backwards", "xa\r\nb", "ab", sfrIncludeCRLF, {5, 0}, 1, 4},
    });
}

// A hit with a word character beside it is passed over and the search goes on, from 0 to 7 in
// "foobar foo". Before the hit the neighbouring byte decides, even if it is a trail byte: "ソ" ends
// in 5C, the backslash, and so separates words, while "漢" does not.
TEST(SjisSearch, WholeWords) {
    const TSearchOptions word = sfrDown | sfrWholeWord;
    Check({
        {"the underscore separates words", "foo_bar", "foo", word, {0, 0}, 0, 3},
        {"a following letter does not", "foobar foo", "foo", word, {0, 0}, 7, 3},
        {"a preceding letter does not", "xfoo foo", "foo", word, {0, 0}, 5, 3},
        {"the end of a word at the text's end is tested too", "barfoo", "foo", word, {0, 0}, -1, 0},
        {"and so is the start backwards", "foobar", "foo", sfrWholeWord, {6, 0}, -1, 0},
        {"a whole word at the text's start backwards", "foo bar", "foo", sfrWholeWord, {7, 0}, 0, 3},
        {"a double-byte character is a word character", SearchSjis(u"漢foo"), "foo", word, {0, 0}, -1, 0},
        {"unless its trail byte is a delimiter", SearchSjis(u"ソfoo"), "foo", word, {0, 0}, 2, 3},
        {"as after a full-width space", SearchSjis(u"\u3000foo"), "foo", word, {0, 0}, 2, 3},
        {"and after the long vowel mark", SearchSjis(u"ーfoo"), "foo", word, {0, 0}, 2, 3},
        {"a double-byte word between blanks", SearchSjis(u"ア 漢字 "), SearchSjis(u"漢字"), word, {0, 0}, 3, 4},
        {"without the option any place", "xfoox", "foo", kDown, {0, 0}, 1, 3},
    });
}

TEST(SjisSearchTables, FullWidthFormsAgreeWithTheCodec) {
    // The full-width forms block holds the ASCII letters, digits and signs in order; the few signs the
    // table maps to other look-alikes are listed.
    const std::vector<std::pair<char, char16_t>> chosen = {
        {' ', u'\u3000'}, {'"', u'\u201D'}, {'\'', u'\u2019'}, {'\\', u'\uFFE5'}, {'~', u'\uFFE3'}};
    for (int b = 0x20; b <= 0x7E; ++b) {
        // The block runs parallel to ASCII: "A" is 0x41, 0x20 above "!", which gives 0xFF21. The
        // space has no place in it and takes its value from the list above.
        char16_t expected = static_cast<char16_t>(0xFF01 + (b - 0x21));
        for (const auto& [c, u] : chosen)
            if (c == b)
                expected = u;
        // Table entries are two-byte codes with the lead byte in the high half, hence the split
        // before decoding.
        const std::uint16_t code = ZenkakuTable[static_cast<std::size_t>(b)];
        EXPECT_EQ(cp932::DecodePair(static_cast<unsigned char>(code >> 8), code & 0xFF), expected) << b;
    }
    // Half-width kana: their compatibility forms, except the separate sound marks and the middle dot.
    for (int b = 0xA1; b <= 0xDD; ++b) {
        // The table sends the middle dot to 0x8144 rather than to its compatibility form, so it is
        // compared by itself below.
        if (b == 0xA5)
            continue;
        const QString wide = cp932::ToUnicode(std::string(1, static_cast<char>(b))).normalized(QString::NormalizationForm_KC);
        const std::uint16_t code = ZenkakuTable[static_cast<std::size_t>(b)];
        EXPECT_EQ(QString(QChar(cp932::DecodePair(static_cast<unsigned char>(code >> 8), code & 0xFF))), wide) << b;
    }
    // The sound marks are outside the loop because normalization turns them into combining marks,
    // while the table holds the separate ones. The last two lines show bytes without a full-width
    // form, which map to themselves.
    EXPECT_EQ(ZenkakuTable[0xA5], 0x8144);
    EXPECT_EQ(ZenkakuTable[0xDE], 0x814A);
    EXPECT_EQ(ZenkakuTable[0xDF], 0x814B);
    EXPECT_EQ(ZenkakuTable[0x0D], 0x0D);
    EXPECT_EQ(ZenkakuTable[0xFD], 0xFD);
}

TEST(SjisSearchTables, CombiningPairsAreTheKanaThatComposeInCp932) {
    // Tries each kana with both marks, so pairs that must not combine are tested as well.
    for (int kana = 0xA6; kana <= 0xDD; ++kana)
        for (const int mark : {0xDE, 0xDF}) {
            const std::string pair{static_cast<char>(kana), static_cast<char>(mark)};
            const QString composed = cp932::ToUnicode(pair).normalized(QString::NormalizationForm_KC);
            // One composed character is not enough; it must also have a two-byte code. "ｶﾞ"
            // becomes "ガ" and passes, whereas Unicode also composes "ワ" with the voiced mark, a
            // character that CP932 does not hold.
            const bool composes = composed.size() == 1 && cp932::EncodeChar(composed.at(0).unicode()) > 0xFF;
            SCOPED_TRACE(kana * 256 + mark);
            ASSERT_EQ(IsCombiningPair(static_cast<unsigned char>(kana), static_cast<unsigned char>(mark)), composes);
            if (composes) {
                EXPECT_EQ(cp932::ToUnicode(ToZenkaku(pair)), composed);
            }
        }
}

TEST(SjisSearchTables, DoubleByteCapitalsAgreeWithUnicode) {
    for (const int lead : {0x82, 0x83, 0x84, 0xEE})
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char16_t ch = cp932::DecodePair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            // Codes without a character have no capital to compare.
            if (ch == cp932::kReplacementChar)
                continue;
            const char16_t upper = QChar(ch).toUpper().unicode();
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            // A character without another capital must keep its very code. Encoding it anew could
            // give a different one, since CP932 holds some characters twice. For "ａ", 0x8281
            // becomes 0x8260.
            EXPECT_EQ(DbcsUpper(code), upper == ch ? code : cp932::EncodeChar(upper)) << std::hex << code;
        }
}

TEST(SjisSearchTables, ToZenkakuConvertsEveryHalfWidthCharacter) {
    // Double-byte characters pass through unchanged, and "ｶﾟ", which does not combine, becomes two
    // characters.
    EXPECT_EQ(ToZenkaku(SearchSjis(u"aｶﾞ漢ﾊﾟｶﾟ ｰ")), SearchSjis(u"ａガ漢パカ゜　ー"));
    EXPECT_EQ(ToZenkaku("\x83"), "\x83"); // a lead byte at the end stays itself
    // Two JIS rows share a lead byte: for row 0x24, (0x24 - 0x21) / 2 + 0x81 is 0x82, and in even
    // rows the trail is the cell plus 0x7E, here 0xA0. Row 0x74 gives 0xAA, which falls among the
    // half-width kana and moves up by 0x40 to 0xEA.
    EXPECT_EQ(JisToSJis(0x2422), 0x82A0); // あ
    EXPECT_EQ(JisToSJis(0x3021), 0x889F); // 亜
    EXPECT_EQ(JisToSJis(0x7426), 0xEAA4); // the last JIS X 0208 code
}
