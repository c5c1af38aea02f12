#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "tests/encoding/EncodingTestUtils.h"
#include "encoding/JisCodes.h"

#include <gtest/gtest.h>

namespace {

std::string Sjis(const char16_t* text) {
    return WideToSJIS(QStringView(text));
}

TEST(SJISToJIS, EscapesAroundDoubleByteRuns) {
    const struct {
        const char16_t* text;
        bool useJ;
        std::string jis;
    } rows[] = {
        {u"A漢B", true, "A\x1B$B4A\x1B(JB"},
        {u"A漢B", false, "A\x1B$B4A\x1B(BB"},
        {u"A漢", false, "A\x1B$B4A\x1B(B"},
        {u"漢\r\n漢", true, "\x1B$B4A\x1B(J\r\n\x1B$B4A\x1B(J"},
        {u"", true, ""},
        {u"plain", true, "plain"},
    };
    for (const auto& row : rows) {
        std::size_t lost = 9;
        EXPECT_EQ(SJISToJIS(Sjis(row.text), row.useJ, &lost), row.jis)
            << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(lost, 0u);
    }
}

TEST(SJISToJIS, HalfWidthKanaBecomeFullWidthWithMarksMerged) {
    const struct {
        const char16_t* text;
        std::string pairs;
        std::size_t widened;
    } rows[] = {
        {u"ｶﾞ", "%,", 1},    // ガ
        {u"ﾊﾟ", "%Q", 1},    // パ
        {u"ｳﾞ", "%t", 1},    // ヴ
        {u"ｱﾞ", "%\"!+", 2}, // ア and ゛ stay apart
        {u"ﾞ", "!+", 1},     {u"｡｢｣､･ｰ", "!#!V!W!\"!&!<", 6},
    };
    for (const auto& row : rows) {
        // Widened katakana do not come back as they were: each counts as lost.
        std::size_t lost = 0;
        EXPECT_EQ(SJISToJIS(Sjis(row.text), false, &lost), "\x1B$B" + row.pairs + "\x1B(B")
            << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(lost, row.widened);
    }
}

TEST(SJISToJIS, HalfWidthKanaKeepTheFormOfTheirFile) {
    const struct {
        const char16_t* text;
        JisKana kana;
        std::string jis;
    } rows[] = {
        {u"ﾊﾝｶｸ", JisKana::Escape, "\x1B(IJ]68\x1B(B"},
        {u"aｶﾞ漢ｱ\r\n", JisKana::Escape, "a\x1B(I6^\x1B$B4A\x1B(I1\x1B(B\r\n"},
        {u"ﾊﾝｶｸ", JisKana::ShiftOut, "\x0EJ]68\x0F"},
        {u"漢ｱa\r\n", JisKana::ShiftOut, "\x1B$B4A\x1B(B\x0E" "1\x0F" "a\r\n"},
    };
    for (const auto& row : rows) {
        std::size_t lost = 9;
        const std::string jis = SJISToJIS(Sjis(row.text), false, &lost, row.kana);
        EXPECT_EQ(jis, row.jis) << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(FindJisKanaForm(jis), row.kana);
        EXPECT_EQ(JISToSJIS(jis), Sjis(row.text));
    }
    EXPECT_EQ(FindJisKanaForm("\x1B$B4A\x1B(B"), JisKana::FullWidth);
}

TEST(SJISToJIS, KanaTableAgreesWithTheFullWidthForms) {
    // Every half-width katakana on its own converts to the full-width character of its compatibility form.
    for (unsigned c = 0xA1; c <= 0xDF; ++c) {
        const std::string jis = SJISToJIS(std::string(1, char(c)), false);
        ASSERT_EQ(jis.size(), 8u);
        const BytePair sjis =
            JisToSjisPair(static_cast<unsigned char>(jis[3]), static_cast<unsigned char>(jis[4]));
        const QString full = SJISToWide(std::string{char(sjis.first), char(sjis.second)});
        QString expected = SJISToWide(std::string(1, char(c))).normalized(QString::NormalizationForm_KC);
        // The voiced marks stand alone here, as the spacing marks, not the combining ones.
        if (expected == QChar(0x3099) || expected == QChar(0x309A))
            expected = QChar(expected.front().unicode() + 2);
        EXPECT_EQ(full, expected) << std::hex << c;
    }
}

TEST(JISToSJIS, EscapesNulsAndCutOffs) {
    const struct {
        std::string jis;
        std::string sjis;
        std::size_t lost;
    } rows[] = {
        {"A\x1B$B4A\x1B(JB",
         "A\x8A\xBF"
         "B",
         0},
        {Raw("a\0b\x1B$B4\0A\x1B(B"), "ab\x8A\xBF", 0}, // NUL bytes are dropped
        // Half-width katakana announced by ESC ( I or shifted out by SO until SI; NUL keeps the shift.
        {"\x1B$B4A\x1B(IJ]68\x1B(Bx", "\x8A\xBF\xCA\xDD\xB6\xB8x", 0},
        {Raw("a\x0EJ]\0" "6\x0F" "8"), "a\xCA\xDD\xB6" "8", 0},
        {"\x1B$B4A\x1B(X4A", "\x8A\xBF\x8A\xBF", 0}, // an unknown escape leaves the mode
        {"\x1B$B\x1B(Bab", "ab", 0},                    // an empty run
        {"\x1B$(D4A\x1B(Bx", "\x8A\xBFx", 0},           // the four-byte announcement
        {"ab\x1B$", "ab", 1},                           // an escape cut off by the end
        {"ab\x1B", "ab", 1},
        {"\x1B$B4", "", 1}, // a pair cut off by the end
        {"\x1B$B4A4A4", "\x8A\xBF\x8A\xBF", 1},
        {Raw("\x1B$B4A4A4\0A4A\x1B(B"), "\x8A\xBF\x8A\xBF\x8A\xBF\x8A\xBF", 0}, // a NUL amid a run of pairs
    };
    for (const auto& row : rows) {
        std::size_t lost = 9;
        EXPECT_EQ(JISToSJIS(row.jis, &lost), row.sjis) << row.jis;
        EXPECT_EQ(lost, row.lost) << row.jis;
    }
}

TEST(EucConversions, KanaLeadsAndCharactersWithoutAForm) {
    std::size_t lost = 9;
    EXPECT_EQ(EUCToSJIS("\x8E\xB1", &lost), "\xB1");
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(EUCToSJIS("a\xB4\xC1\x80\xFF", &lost), "a\x8A\xBF\x80\xFF");
    EXPECT_EQ(EUCToSJIS("a\xB4", &lost), "a");
    EXPECT_EQ(lost, 1u);
    // A JIS X 0212 character keeps the rest of the text in step.
    EXPECT_EQ(EUCToSJIS("\x8F\xB0\xA1\xB4\xC1", &lost), "?\x8A\xBF");
    EXPECT_EQ(lost, 1u);

    EXPECT_EQ(SJISToEUC(Sjis(u"aｱ漢"), &lost), "a\x8E\xB1\xB4\xC1");
    EXPECT_EQ(lost, 0u);
    // The user-defined area has no JIS form; a lead at the end has no pair.
    SJISToEUC("\xF0\x40", &lost);
    EXPECT_EQ(lost, 1u);
    SJISToJIS("\xF0\x40", true, &lost);
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(SJISToEUC("a\x8A", &lost), "a");
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(SJISToJIS("a\x8A", true, &lost), "a");
    EXPECT_EQ(lost, 1u);
}

TEST(EucConversions, VendorCharactersTakeTheirNecCodesAndComeBack) {
    const struct {
        const char* sjis; // as the codec writes the character
        const char* euc;
    } rows[] = {
        {"\xFB\xFC", "\xFC\xE2"}, // 髙: IBM extension, written as its NEC-selected code EEE0
        {"\xEE\xE0", "\xFC\xE2"}, // the NEC-selected code itself
        {"\xFA\x4A", "\xAD\xB5"}, // Ⅰ: IBM extension, written as its NEC row 13 code 8754
        {"\xFA\x54", "\xA2\xCC"}, // ￢: IBM extension, written as its JIS X 0208 code 81CA
        {"\x87\x40", "\xAD\xA1"}, // ①: NEC row 13
    };
    for (const auto& row : rows) {
        std::size_t lost = 9;
        EXPECT_EQ(SJISToEUC(row.sjis, &lost), row.euc) << row.euc;
        EXPECT_EQ(lost, 0u);
        const std::string back = EUCToSJIS(row.euc);
        EXPECT_EQ(SJISToWide(back), SJISToWide(row.sjis));
        // JIS carries the same pairs without the high bits.
        const std::string jis = SJISToJIS(row.sjis, false, &lost);
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(SJISToWide(JISToSJIS(jis)), SJISToWide(row.sjis));
    }
    // Every character of the IBM extension comes back as itself through EUC-JP.
    for (unsigned code = 0xFA40; code <= 0xFC4B; ++code) {
        const std::string sjis{char(code >> 8), char(code & 0xFF)};
        if (!IsAssignedPair(code >> 8, code & 0xFF))
            continue;
        std::size_t lost = 9;
        const std::string euc = SJISToEUC(sjis, &lost);
        ASSERT_EQ(lost, 0u) << std::hex << code;
        ASSERT_EQ(SJISToWide(EUCToSJIS(euc)), SJISToWide(sjis)) << std::hex << code;
    }
}

TEST(ConvertEncoding, OnlyShiftJisToJisAndEucChangeTheText) {
    const std::string sjis = Sjis(u"漢");
    EXPECT_EQ(ConvertSJISToEncoding(sjis, 6), "\x1B$B4A\x1B(J");
    EXPECT_EQ(ConvertSJISToEncoding(sjis, 7), "\x1B$B4A\x1B(B");
    EXPECT_EQ(ConvertSJISToEncoding(sjis, 8), "\xB4\xC1");
    for (std::uint8_t unchanged : {0, 1, 2, 3, 4, 5, 9, 10, 11, 12})
        EXPECT_EQ(ConvertSJISToEncoding(sjis, unchanged), sjis) << int(unchanged);
    EXPECT_EQ(ConvertEncoding(sjis, 0, 4), sjis);
    EXPECT_EQ(ConvertEncoding(sjis, 1, 4), sjis);
    EXPECT_EQ(ConvertEncoding(sjis, 5, 5), sjis);
    EXPECT_EQ(ConvertEncoding(sjis, 99, 4), sjis);
    EXPECT_EQ(ConvertEncoding(sjis, 5, 0), sjis);
    EXPECT_EQ(ConvertEncoding(sjis, 4, 5), sjis);
}

// Every character of code page 932 that is also a JIS X 0208 character, with ASCII and line ends.
std::string AllJisX0208Text() {
    std::string text = "ASCII line\r\n";
    for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0)
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (HasJisX0208Form(lead, trail))
                text += {char(lead), char(trail)};
        text += "\n";
    }
    return text;
}

// Keeps the characters that iconv converts to the same JIS X 0208 pair that the pair transform
// gives (code page 932 and JIS part ways on a few symbols, such as the wave dash); returns how many
// it dropped.
std::size_t KeepCharactersIconvMapsAlike(std::string& sjis, const char* target) {
    std::string kept;
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < sjis.size();) {
        const std::size_t width = static_cast<unsigned char>(sjis[i]) >= 0x80 ? 2 : 1;
        const std::string ch = sjis.substr(i, width);
        i += width;
        const auto theirs = Iconv("CP932", target, ch);
        if (theirs && *theirs == ConvertEncoding(ch, 5, std::string(target) == "EUC-JP" ? 4 : 3))
            kept += ch;
        else
            ++dropped;
    }
    sjis = kept;
    return dropped;
}

TEST(IconvAgreement, JisAndEucOfEveryJisX0208Character) {
    for (const char* target : {"EUC-JP", "ISO-2022-JP"}) {
        SCOPED_TRACE(target);
        std::string sjis = AllJisX0208Text();
        // Only the handful of symbols that the two mappings assign differently may drop out.
        EXPECT_LE(KeepCharactersIconvMapsAlike(sjis, target), 10u);
        ASSERT_GT(sjis.size(), 13000u);
        const bool euc = std::string(target) == "EUC-JP";
        std::size_t lost = 9;
        const std::string ours = euc ? SJISToEUC(sjis, &lost) : SJISToJIS(sjis, false, &lost);
        EXPECT_EQ(lost, 0u);
        const auto theirs = Iconv("CP932", target, sjis);
        ASSERT_TRUE(theirs);
        EXPECT_TRUE(ours == *theirs);
        EXPECT_TRUE((euc ? EUCToSJIS(*theirs) : JISToSJIS(*theirs)) == sjis);
    }
    // The six symbols EUC-JP-MS maps as code page 932 does are not dropped there.
    const std::string all = AllJisX0208Text();
    EXPECT_TRUE(SJISToEUC(all) == Iconv("CP932", "EUC-JP-MS", all));
}

TEST(LenientUtf8, DecodesWhateverItGets) {
    const std::pair<std::string, QString> rows[] = {
        {"A\x80"
         "B",
         QStringLiteral("A B")},
        {"\xE6\x97\xA5\xC3\xA9", QStringLiteral("日é")},
        {"\xF0\x9F\x98\x80x", QStringLiteral("\u3000x")},
        {"\xF8\x80\x80\x80\x80x", QStringLiteral("\u3000x")},
        {"\xEF\xBB\xBF"
         "a",
         QStringLiteral("a")},
        {"a\xE6\x97", QStringLiteral("a ")}, // cut off by the end
        {"a\xFC\x80", QStringLiteral("a\u3000")},
        {Raw("a\0b"), QString::fromUtf16(u"a\0b", 3)}, // text after a NUL is kept
    };
    for (const auto& [bytes, wide] : rows)
        EXPECT_EQ(UTF8ToWideLenient(bytes), wide) << bytes;
    std::size_t lost = 9;
    // e acute has only a look-alike, which counts as lost too.
    EXPECT_EQ(UTF8ToSJISLenient("\xE6\x97\xA5\x80\xF0\x9F\x98\x80\xC3\xA9", &lost), "\x93\xFA \x81\x40" "e");
    EXPECT_EQ(lost, 3u);
}

TEST(LineEnds, FirstBreakDecides) {
    const std::pair<std::string, int> detect[] = {
        {"a\nb\r\n", 3}, {"a\r\nb\n", 1}, {"a\rb\n", 2}, {"a\r", 2}, {"abc", 0}, {"", 0},
    };
    for (const auto& [text, code] : detect)
        EXPECT_EQ(DetectLineEnd(text), code) << text;

    EXPECT_EQ(ConvertLineEnds("a\nb\r\nc\rd", 2), "a\rb\rc\rd");
    EXPECT_EQ(ConvertLineEnds("a\r\nb\nc\r", 3), "a\nb\nc\n");
    EXPECT_EQ(ConvertLineEnds("a\rb\nc", 1), "a\r\nb\r\nc");
    // The first break already matches, or there is none: unchanged, mixed ends and all.
    EXPECT_EQ(ConvertLineEnds("a\rb\nc", 2), "a\rb\nc");
    EXPECT_EQ(ConvertLineEnds("abc", 1), "abc");
    // A NUL does not cut the text short.
    EXPECT_EQ(ConvertLineEnds(Raw("a\0b\nc"), 1), Raw("a\0b\r\nc"));
}

TEST(SwapUTF16Bytes, SwapsWholeUnitsOnly) {
    std::string bytes = "abcde";
    SwapUTF16Bytes(bytes);
    EXPECT_EQ(bytes, "badce");
    SwapUTF16Bytes(bytes, 2);
    EXPECT_EQ(bytes, "abdce");
    SwapUTF16Bytes(bytes, 100);
    EXPECT_EQ(bytes, "bacde");
}

} // namespace
