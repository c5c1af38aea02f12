#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "tests/encoding/EncodingTestUtils.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The text in an allocation of exactly its size, so that a read past its end is caught.
struct ExactBytes {
    std::unique_ptr<char[]> data;
    std::size_t size;
    explicit ExactBytes(std::string_view bytes)
        : data(new char[bytes.size() ? bytes.size() : 1]), size(bytes.size()) {
        std::copy(bytes.begin(), bytes.end(), data.get());
    }
    std::string_view view() const { return {data.get(), size}; }
};

std::string JisWithJRoman(std::string jis) {
    for (std::size_t at; (at = jis.find("\x1B(B")) != std::string::npos;)
        jis[at + 2] = 'J';
    return jis;
}

constexpr int kAny = -1; // a result this fixture does not pin

struct DetectCase {
    const char* name;
    std::string bytes;
    int japanese; // DetectJapaneseEncoding
    int guess;    // GuessJapaneseEncoding
    int score;    // ScoreEncodings without UTF-7
    int stream;   // DetectStreamEncoding without UTF-7
    bool decided;
    int guessed; // code of GuessStreamEncoding, or the candidates when undecided
    int candidate1, candidate2;
};

std::vector<DetectCase> Cases() {
    const std::string prose(kJapaneseProse);
    const std::string jis = Encoded("ISO-2022-JP", prose);
    return {
        {"ascii", "plain text\r\nline two\r\n", 0, 5, 0, 0, true, 0, 0, 0},
        {"binary", Raw("ab\0cd"), 1, 5, 0, 0, true, 0, 0, 0},
        {"shift-jis", Encoded("CP932", prose), 5, 5, 5, 0, true, 0, 0, 0},
        {"euc-jp", Encoded("EUC-JP", prose), 4, 4, 4, 8, true, 8, 8, 8},
        // ESC ( B announcing the single-byte runs makes the text code 7, which writes it back.
        {"jis (B", jis, 3, 3, 3, 7, true, 7, 7, 7},
        {"jis (J", JisWithJRoman(jis), 2, 3, 2, 6, true, 6, 6, 6},
        {"utf-8", prose, kAny, 10, 10, 10, true, 10, 0, 0},
        // A two-byte sequence first hides UTF-8 from the quick look: the kana count finds it; the
        // run scorer counts only since the last invalid pair (the final "。" and CR), and the user is asked.
        {"utf-8 accent first", "caf\xC3\xA9 " + prose, 0, 10, 10, 10, false, -1, 10, 0},
        // Valid both ways with equal scores, no decisive byte and no EUC hiragana: undetermined.
        {"sjis-euc tie",
         [] {
             std::string s;
             for (int i = 0; i < 10; ++i)
                 s += "\xE0\xA1";
             return s;
         }(),
         99, 5, 5, 0, false, -1, 0, 8},
        {"lead cut off", "abc\x82", 0, 5, 99, 12, true, 0, 0, 0},
    };
}

TEST(EncodingDetect, FixtureTable) {
    for (const DetectCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const ExactBytes exact(c.bytes);
        if (c.japanese != kAny) {
            EXPECT_EQ(DetectJapaneseEncoding(exact.view()), c.japanese);
        }
        EXPECT_EQ(GuessJapaneseEncoding(exact.view()), c.guess);
        EXPECT_EQ(ScoreEncodings(exact.view(), false), c.score);
        auto stream = MemoryStream(c.bytes);
        EXPECT_EQ(DetectStreamEncoding(*stream, false), c.stream);
        EXPECT_EQ(DetectBytesEncoding(c.bytes, false), c.stream);
        bool decided = false;
        std::uint8_t code = 0xEE, candidate1 = 0, candidate2 = 0;
        GuessStreamEncoding(*stream, decided, code, candidate1, candidate2);
        EXPECT_EQ(decided, c.decided);
        if (c.decided) {
            EXPECT_EQ(code, c.guessed);
        } else {
            EXPECT_EQ(code, 0xEE) << "an undecided guess leaves the code alone";
            EXPECT_EQ(candidate1, c.candidate1);
            EXPECT_EQ(candidate2, c.candidate2);
        }
    }
}

TEST(EncodingDetect, ByteOrderMarks) {
    const std::pair<std::string, int> rows[] = {
        {"\xEF\xBB\xBF"
         "abc",
         1},
        {Raw("\xFF\xFE"
             "a\0"),
         2},
        {Raw("\xFE\xFF\0a"), 3},
        {"\xFF\xFE", 2},
        {"\xEF\xBB", -1},
        {"\xFF", -1},
        {"", -1},
        {"ab\xFF\xFE", -1},
    };
    for (const auto& [bytes, expected] : rows) {
        auto stream = MemoryStream(bytes);
        stream->seek(stream->size());
        std::uint8_t code = 0x55;
        EXPECT_EQ(DetectBOM(*stream, code), expected >= 0) << bytes;
        EXPECT_EQ(code, expected >= 0 ? expected : 0x55) << bytes;
        EXPECT_EQ(stream->pos(), 0);
    }
}

TEST(EncodingDetect, MarkDecidesEvenWhenTheBodyLooksLikeUtf8) {
    auto stream = MemoryStream("\xFF\xFE" + std::string(kJapaneseProse));
    bool decided = false;
    std::uint8_t code = 0, c1 = 0, c2 = 0;
    GuessStreamEncoding(*stream, decided, code, c1, c2);
    EXPECT_TRUE(decided);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(DetectStreamEncoding(*stream, true), 2);
    EXPECT_EQ(DetectBytesEncoding("\xFF\xFE" + std::string(kJapaneseProse), true), 2);
}

TEST(EncodingDetect, LooksLikeUtf8OnlyForAThreeByteFirstCharacter) {
    const std::pair<std::string, bool> rows[] = {
        {"abc \xE6\x97\xA5", true},      {"\xE0\xA0\x80", true},      {"\xE0\x80\x80", false},
        {"\xC3\xA9\xE6\x97\xA5", false}, {"\xF0\x9F\x98\x80", false}, {"plain", false},
        {"ab\xE6\x97", false},           {"\xE6\x97x", false},
    };
    for (const auto& [bytes, expected] : rows) {
        auto stream = MemoryStream(bytes);
        QByteArray window;
        EXPECT_EQ(LooksLikeUTF8(*stream, window), expected) << bytes;
        EXPECT_EQ(window, Bytes(bytes));
    }
}

TEST(EncodingDetect, Utf7RunsWhenAskedFor) {
    // Two well-ended runs settle it at once, one only at the end of the window; "+-" is a run too.
    EXPECT_EQ(ScoreEncodings("Hi +ZeVnLA- and +ZeVnLA- here", true), 11);
    EXPECT_EQ(ScoreEncodings("Hi +ZeVnLA- there", true), 11);
    EXPECT_EQ(ScoreEncodings("a +- b +- c", true), 11);
    EXPECT_EQ(ScoreEncodings("Hi +ZeVnLA- there", false), 0);
    EXPECT_EQ(ScoreEncodings("plain text", true), 0);
    // A run whose bits do not end on a unit, and a character outside the direct set, kill the chain.
    EXPECT_EQ(ScoreEncodings("Hi +ZeVn- there", true), 0);
    EXPECT_EQ(ScoreEncodings("Hi! +ZeVnLA- there", true), 0);
    auto stream = MemoryStream("Hi +ZeVnLA- there");
    EXPECT_EQ(DetectStreamEncoding(*stream, true), 11);
    EXPECT_EQ(DetectJapaneseEncoding("Hi +ZeVnLA- there"), 11);
}

TEST(EncodingDetect, JisEscapesEndTheScoreAtOnce) {
    EXPECT_EQ(ScoreEncodings("abc\x1B$Bxyz", true), 2);
    EXPECT_EQ(ScoreEncodings("abc\x1B(I", false), 2);
    // The kind follows the announcements of single-byte runs; a tie is ESC ( J.
    EXPECT_EQ(ScoreEncodings("\x1B$B4A\x1B(Bx\x1B$B4A\x1B(J", false), 2);
    EXPECT_EQ(ScoreEncodings("\x1B$B4A\x1B(Bx\x1B$B4A\x1B(B", false), 3);
    // Cut off by the end: no escape.
    EXPECT_EQ(ScoreEncodings("abc\x1B$", false), 0);
    EXPECT_EQ(ScoreEncodings("\xE6\x97\xA5\x1B$B", false), 10) << "after a high byte escapes no longer count";
}

TEST(EncodingDetect, OnlyTheWindowCounts) {
    // A Shift-JIS lead in the window's last byte may take a trail of 80-FC from just past the window,
    // but not one of 40-7E; and nothing past the window decides anything else.
    std::string text(kDetectionWindow - 1, 'a');
    EXPECT_EQ(DetectJapaneseEncoding(text + "\x82\xA0"), 5);
    EXPECT_EQ(DetectJapaneseEncoding(text + "\x82\x40"), 0);
    EXPECT_EQ(DetectJapaneseEncoding(text + "a" + Encoded("EUC-JP", kJapaneseProse)), 0);
    EXPECT_EQ(GuessJapaneseEncoding(text + "a" + Encoded("EUC-JP", kJapaneseProse)), 5);
    EXPECT_EQ(ScoreEncodings(text + "a" + Encoded("EUC-JP", kJapaneseProse), false), 0);
}

TEST(EncodingDetect, ConvertToSJISAutoFollowsTheDetector) {
    const std::string sjis = Encoded("CP932", kJapaneseProse);
    EXPECT_EQ(ConvertToSJISAuto(Encoded("ISO-2022-JP", kJapaneseProse)), sjis);
    EXPECT_EQ(ConvertToSJISAuto(Encoded("EUC-JP", kJapaneseProse)), sjis);
    EXPECT_EQ(ConvertToSJISAuto(sjis), sjis);
    EXPECT_EQ(ConvertToSJISAuto("plain ascii"), "plain ascii");
    EXPECT_EQ(ConvertToSJISAuto("Hi +ZeVnLA- there"), "");
}

} // namespace
