// The block paths of the EUC-JP, JIS and UTF-8 converters beside the character-by-character paths
// they stand in for: every JIS X 0208 pair, every byte from 80 up followed by odd bytes, broken
// sequences, CR LF and NUL, at ever different places around the blocks' edges.
#include "encoding/ByteWriter.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "tests/encoding/EncodingTestUtils.h"
#include "encoding/SjisUtf8.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

constexpr std::size_t kBlock = 64;

// Bytes that follow a lead byte in the tables below: ASCII, line ends and NUL, and the edges of the
// ranges the converters tell apart.
constexpr unsigned char kFollowers[] = {0x00, 0x0A, 0x0D, 0x41, 0x7F, 0x80, 0x8E, 0x8F, 0x9F,
                                        0xA0, 0xA1, 0xBF, 0xC0, 0xE3, 0xFE, 0xFF};

// EUC-JP double-byte text with an ASCII byte or two at least every 19 bytes: `length` bytes of it,
// from the pair `seed` on, its gaps cycling through a letter, CR LF, LF and NUL.
std::string EucFiller(std::size_t length, unsigned seed) {
    static const std::string_view gaps[] = {"x", "\r\n", "\n", std::string_view("\0", 1)};
    std::string text;
    for (unsigned pair = seed; text.size() < length; ++pair) {
        if (pair % 9 == 8)
            text += gaps[pair / 9 % 4];
        else
            text += {char(0xA1 + pair % 94), char(0xA1 + pair * 7 % 94)};
    }
    text.resize(length);
    return text;
}

// EUC-JP cut just after each 7-bit byte that neither a pair nor a three-byte character (8F) can have
// taken as its second byte, so that each piece starts at a character as the whole text's conversion
// meets it. Pieces shorter than a block go character by character.
std::vector<std::string_view> EucPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        const bool cut = at == text.size() || (static_cast<unsigned char>(text[at - 1]) < 0x80 &&
                                               (at < 2 || static_cast<unsigned char>(text[at - 2]) != 0x8F));
        if (cut) {
            pieces.push_back(text.substr(from, at - from));
            from = at;
        }
    }
    return pieces;
}

// EUCToSJIS and EUCToSJISInPlace on the whole text against EUCToSJIS piece by piece.
void ExpectEucAsPieceByPiece(const std::string& text) {
    std::string expected;
    std::size_t expectedLost = 0;
    for (const std::string_view piece : EucPieces(text)) {
        ASSERT_LT(piece.size(), kBlock) << "the fixture needs an ASCII byte more often";
        std::size_t lost = 0;
        expected += EUCToSJIS(piece, &lost);
        expectedLost += lost;
    }
    std::size_t lost = 0, inPlaceLost = 0;
    EXPECT_TRUE(EUCToSJIS(text, &lost) == expected);
    EXPECT_EQ(lost, expectedLost);
    std::string inPlace = text;
    EUCToSJISInPlace(inPlace, &inPlaceLost);
    EXPECT_TRUE(inPlace == expected);
    EXPECT_EQ(inPlaceLost, expectedLost);
}

TEST(EucBlocks, EveryJisX0208PairAsCharacterByCharacter) {
    // Runs of 8 pairs between gaps of one or two bytes, so the pairs meet the blocks' edges at both
    // parities, and a pair's lead byte ends a block.
    for (const std::string_view start : {"", "a"}) {
        std::string text(start);
        for (unsigned lead = 0xA1; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
                text += {char(lead), char(trail)};
                if (trail % 8 == 0)
                    text += trail % 16 == 0 ? "\r\n" : "z";
            }
        }
        SCOPED_TRACE(start);
        ExpectEucAsPieceByPiece(text);
    }
    // A run of pairs alone, longer than a block, against each pair converted alone.
    std::string run, expected;
    for (unsigned code = 0; code < 200; ++code) {
        const std::string pair = {char(0xA1 + code % 94), char(0xB0 + code % 79)};
        run += pair;
        expected += EUCToSJIS(pair);
    }
    EXPECT_EQ(EUCToSJIS(run), expected);
}

TEST(EucBlocks, EveryByteFromEightyUpWithOddFollowersAsCharacterByCharacter) {
    // Each case in double-byte text whose length before it changes from case to case, so that it
    // falls at every place of a block; a lead byte cut off by the end of the text last.
    std::string text;
    unsigned seed = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (const unsigned char follower : kFollowers) {
            text += {char(lead), char(follower), char(0xA1)};
            text += EucFiller(1 + seed % 71, seed) + "\n";
            ++seed;
        }
    }
    ExpectEucAsPieceByPiece(text + "\xB0");
}

TEST(JisRuns, EveryJisPairAsCharacterByCharacter) {
    // Every pair of printable bytes in a double-byte run, now and then a pair with a NUL inside, a
    // line end or DEL taken as a pair, or a switch to ASCII and back, at ever different distances; each
    // piece converted on its own after the announcement of double bytes.
    static const std::string_view breaks[] = {std::string_view("0\0!", 3), "\r\n", "\x7F!", "\x1B(Bab\r\n\x1B$B",
                                              "\x1B$B"};
    std::vector<std::string> pieces;
    for (unsigned row = 0x21; row <= 0x7E; ++row) {
        for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
            pieces.push_back({char(row), char(cell)});
            if ((row * 94 + cell) % 23 == 0)
                pieces.emplace_back(breaks[(row + cell) % std::size(breaks)]);
        }
    }
    std::string text = "\x1B$B", expected;
    std::size_t expectedLost = 0;
    for (const std::string& piece : pieces) {
        std::size_t lost = 0;
        expected += JISToSJIS("\x1B$B" + piece, &lost);
        expectedLost += lost;
        text += piece;
    }
    std::size_t lost = 0;
    EXPECT_TRUE(JISToSJIS(text, &lost) == expected);
    EXPECT_EQ(lost, expectedLost);
}

// UTF-8 that takes the block path: kana and kanji, with ASCII, CR LF and NUL between them.
std::string Utf8Filler(std::size_t characters, unsigned seed) {
    static const std::string_view parts[] = {"日", "本", "語", "の", "文", "章", "カ", "ナ", "。",
                                             "a", "\r\n", std::string_view("\0", 1), "漢", "字"};
    std::string text;
    for (std::size_t i = 0; i < characters; ++i)
        text += parts[(seed + i * 5) % std::size(parts)];
    return text;
}

// UTF8ToSJIS against the character-by-character way through wide text.
void ExpectUtf8AsThroughWide(const std::string& text) {
    ByteWriter out(0);
    UTF8ToSJIS(text, out);
    EXPECT_EQ(out.Finish(), Utf8ThroughWide(text)) << QByteArray::fromStdString(text).toHex().toStdString();
    // In place, as far as the text is well formed.
    std::string inPlace = text;
    std::size_t converted = 0, lost = 0, wideLost = 0;
    if (UTF8ToSJISInPlace(inPlace, 0, converted, lost)) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString wide = decoder(Bytes(text));
        EXPECT_EQ(inPlace, WideToSJIS(wide, &wideLost));
        EXPECT_EQ(lost, wideLost);
    }
}

TEST(Utf8Blocks, EveryByteFromEightyUpWithOddFollowersAsThroughWide) {
    // After a malformed sequence the rest of a text goes another way, so each case has a text of its
    // own, the case at places around the first block's end.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (const unsigned char follower : kFollowers) {
            for (const std::size_t before : {19u, 20u, 21u, 22u}) {
                const std::string filler = Utf8Filler(before, lead + follower);
                ExpectUtf8AsThroughWide(filler + std::string{char(lead), char(follower), '\x80'} + filler);
            }
        }
    }
}

TEST(Utf8Blocks, WellFormedSequencesAtEveryPlaceOfABlockAsThroughWide) {
    // Every three-byte lead with the edges of its second byte's range (overlong forms and surrogates
    // included), two- and four-byte sequences, and sequences cut off by a line end, each after 0 to
    // 70 bytes of ASCII, and of mixed text.
    std::vector<std::string> cases = {"\xC3\xA9", "\xF0\x9F\x98\x80", "\xE6\x97\r\n", "\xE6\n", "\xEF\xBB\xBF"};
    for (unsigned lead = 0xE0; lead <= 0xEF; ++lead)
        for (const unsigned char second : {0x80, 0x9F, 0xA0, 0xBF})
            cases.push_back({char(lead), char(second), char(0x80 + lead % 64)});
    for (const std::string& sequence : cases) {
        for (std::size_t length = 0; length <= 70; ++length) {
            const std::string mixed = std::string(length % 3, 'b') + Utf8Filler(length / 3, unsigned(length));
            for (const std::string& before : {std::string(length, 'b'), mixed})
                ExpectUtf8AsThroughWide(before + sequence + Utf8Filler(40, 3));
        }
    }
}

} // namespace
