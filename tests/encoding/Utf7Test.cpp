/*
 * Checks WideToUTF7 and UTF7ToWide against tables of fixed strings, against iconv and against each
 * other. The tables pin down where a base64 run starts and ends, which a round trip alone would
 * not show. The decoder's optional second argument receives a count of input it could not turn
 * into text. Random text then adds combinations the tables leave out.
 */
#include "encoding/Utf7.h"
#include "tests/encoding/EncodingTestUtils.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TEST(Utf7, EncodesRunsAndPlusSigns) {
    // A run carries UTF-16 units high byte first: 65E5 672C is 32 bits, so six base64 characters
    // hold it, the last one filled up with four zero bits, giving ZeVnLA.
    const std::pair<QString, std::string> rows[] = {
        {QStringLiteral("A+B"), "A+-B"},
        {QStringLiteral("日本"), "+ZeVnLA"},    // no "-" at the end of the text
        {QStringLiteral("日本a"), "+ZeVnLA-a"}, // "-" before a base64 character
        {QStringLiteral("日本-"), "+ZeVnLA--"},
        {QStringLiteral("日本."), "+ZeVnLA."},
        {QStringLiteral("日+"), "+ZeUAKw"}, // a plus sign inside a run stays in the run
        {QStringLiteral("~\\"), "+AH4AXA"},
        {QStringLiteral("Hi! #$%&*;<=>@[]^_`{|}\""), "Hi! #$%&*;<=>@[]^_`{|}\""},
        {QString(), ""},
    };
    for (const auto& [text, utf7] : rows) {
        EXPECT_EQ(WideToUTF7(text), utf7) << text.toStdString();
        EXPECT_EQ(UTF7ToWide(utf7), text) << utf7;
    }
}

TEST(Utf7, DecodesLikeTheStandard) {
    const std::pair<std::string, QString> rows[] = {
        {"+-", QStringLiteral("+")},
        {"+ZeVnLA-a", QStringLiteral("日本a")},
        {"+ZeVnLA a", QStringLiteral("日本 a")}, // any other character ends the run and is kept
        {"+ZeVnLA--", QStringLiteral("日本-")},
        {"a+", QStringLiteral("a")},
        {"", QString()},
    };
    for (const auto& [utf7, text] : rows) {
        // Starts at 9 so that the check for 0 fails if the decoder leaves the count unwritten.
        std::size_t lost = 9;
        EXPECT_EQ(UTF7ToWide(utf7, &lost), text) << utf7;
        EXPECT_EQ(lost, 0u) << utf7;
    }
    std::size_t lost = 0;
    // ZeV holds 18 bits: 16 for 65E5, then 01. Leftover bits may only be zero padding, so these
    // count as lost; ZeU would leave 00.
    EXPECT_EQ(UTF7ToWide("+ZeV-x", &lost), QStringLiteral("日x"));
    EXPECT_EQ(lost, 1u) << "bits left over";
    // The count still holds 1 from the call before, so getting 1 and not 2 shows that it is set
    // afresh.
    EXPECT_EQ(UTF7ToWide("a\xE6", &lost), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(lost, 1u);
}

QString SampleWithEveryKindOfCharacter() {
    return QString::fromUtf8(kJapaneseProse) + QStringLiteral("a+b~c\\d ! \"q\" 😀 é\tend");
}

TEST(Utf7, InteroperatesWithIconv) {
    const QString text = SampleWithEveryKindOfCharacter();
    // Only decoded text is compared, since UTF-7 lets encoders differ over which characters they
    // write directly.
    const auto fromIconv = Iconv("UTF-16LE", "UTF-7", Utf16LeBytes(text));
    ASSERT_TRUE(fromIconv);
    EXPECT_EQ(UTF7ToWide(*fromIconv), text);
    const auto decodedByIconv = Iconv("UTF-7", "UTF-16LE", WideToUTF7(text));
    ASSERT_TRUE(decodedByIconv);
    EXPECT_EQ(FromUtf16LeBytes(*decodedByIconv), text);
}

TEST(Utf7, RandomTextComesBackWhole) {
    QRandomGenerator random(20261214);
    for (int round = 0; round < 500; ++round) {
        QString text;
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i) {
            switch (random.bounded(4)) {
            case 0:
                text += QChar(char16_t(random.bounded(0x80)));
                break;
            case 1:
                text += QChar(char16_t(random.bounded(0x3000, 0x3100)));
                break;
            case 2:
                text += QChar(char16_t(random.bounded(0x10000)));
                break; // lone surrogates included
            default:
                text += QStringLiteral("+-");
                break;
            }
        }
        const std::string utf7 = WideToUTF7(text);
        ASSERT_TRUE(std::all_of(utf7.begin(), utf7.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        ASSERT_EQ(UTF7ToWide(utf7), text) << utf7;
    }
}

} // namespace
