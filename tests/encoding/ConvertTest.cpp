#include "EncodingCodes.h"
#include "EncodingConvert.h"
#include "EncodingTestUtils.h"
#include "JisCodes.h"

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
    const std::pair<const char16_t*, std::string> rows[] = {
        {u"ｶﾞ", "%,"},    // ガ
        {u"ﾊﾟ", "%Q"},    // パ
        {u"ｳﾞ", "%t"},    // ヴ
        {u"ｱﾞ", "%\"!+"}, // ア and ゛ stay apart
        {u"ﾞ", "!+"},     {u"｡｢｣､･ｰ", "!#!V!W!\"!&!<"},
    };
    for (const auto& [text, pairs] : rows)
        EXPECT_EQ(SJISToJIS(Sjis(text), false), "\x1B$B" + pairs + "\x1B(B")
            << QString::fromUtf16(text).toStdString();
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
        {"\x1B$B4A\x1B(I4A", "\x8A\xBF\x8A\xBF", 0},    // an unknown escape leaves the mode
        {"\x1B$B\x1B(Bab", "ab", 0},                    // an empty run
        {"\x1B$(D4A\x1B(Bx", "\x8A\xBFx", 0},           // the four-byte announcement
        {"ab\x1B$", "ab", 1},                           // an escape cut off by the end
        {"ab\x1B", "ab", 1},
        {"\x1B$B4", "", 1}, // a pair cut off by the end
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
    // NEC row 13 and the IBM extension have no JIS X 0208 form; a lead at the end has no pair.
    for (const char16_t* vendor : {u"①", u"髙"}) {
        SJISToEUC(Sjis(vendor), &lost);
        EXPECT_EQ(lost, 1u);
        SJISToJIS(Sjis(vendor), true, &lost);
        EXPECT_EQ(lost, 1u);
    }
    EXPECT_EQ(SJISToEUC("a\x8A", &lost), "a");
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(SJISToJIS("a\x8A", true, &lost), "a");
    EXPECT_EQ(lost, 1u);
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
