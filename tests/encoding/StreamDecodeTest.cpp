/*
 * Tests the steps of reading a file into wide text: replace NULs in the stream, skip the
 * byte-order mark, then decode. ReplaceNullChars keeps the stream's position, whereas SkipBOM
 * moves it and works only from the start, so callers rewind in between. Decoding is compared with
 * iconv for ordinary prose and with literal text for damaged input, where the count of lost
 * characters is checked as well.
 */
#include "encoding/StreamDecode.h"
#include "tests/encoding/EncodingTestUtils.h"

#include <gtest/gtest.h>

namespace {

// Skips the mark belonging to `code` before decoding; where there is none the position stays at 0
// and decoding covers all bytes.
QString DecodeWithMark(std::string_view bytes, std::uint8_t code, std::size_t* lost = nullptr) {
    auto stream = MemoryStream(bytes);
    SkipBOM(*stream, code);
    QString text;
    EXPECT_TRUE(DecodeStreamToWide(*stream, code, text, lost));
    return text;
}

TEST(SkipBOM, OnlyAtTheStartAndOnlyForItsOwnCode) {
    const struct {
        std::string bytes;
        std::uint8_t code;
        int length;
    } rows[] = {
        {"\xEF\xBB\xBF"
         "a",
         1, 3},
        {"\xFF\xFE"
         "a",
         2, 2},
        {"\xFE\xFF"
         "a",
         3, 2},
        {"\xEF\xBB\xBF"
         "a",
         10, 0},
        {"\xFF\xFE"
         "a",
         1, 0},
        {"\xFF\xFE"
         "a",
         3, 0},
        {"\xEF\xBB", 1, 0},
        {"\xFE\xFF", 3, 2},
    };
    for (const auto& row : rows) {
        auto stream = MemoryStream(row.bytes);
        // The code is printed as an int, since a std::uint8_t would appear as a raw character.
        EXPECT_EQ(SkipBOM(*stream, row.code), row.length) << row.bytes << int(row.code);
        EXPECT_EQ(stream->pos(), row.length);
    }
    auto moved = MemoryStream("\xEF\xBB\xBF"
                              "a");
    // One byte in, the rest no longer starts with a mark, and the position must stay where the
    // caller left it.
    moved->seek(1);
    EXPECT_EQ(SkipBOM(*moved, 1), 0);
    EXPECT_EQ(moved->pos(), 1);
}

TEST(ReplaceNullChars, BytesAndUnitsAfterTheMark) {
    // In UTF-16 only a whole zero unit is replaced, by a space in the same byte order: 00 00
    // becomes 20 00 for code 2 and 00 20 for code 3. The zero half of 'A' is left alone.
    const struct {
        // A std::string, not a pointer, so that the NULs kept by Raw are not taken for its end.
        std::string bytes;
        std::uint8_t code;
        std::size_t count;
        std::string after;
        QString text;
    } rows[] = {
        {Raw("\xFF\xFE"
             "A\0\0\0B\0"),
         2, 1,
         Raw("\xFF\xFE"
             "A\0 \0B\0"),
         QStringLiteral("A B")},
        {Raw("\xFE\xFF\0A\0\0\0B"), 3, 1, Raw("\xFE\xFF\0A\0 \0B"), QStringLiteral("A B")},
        {Raw("\x82\0A\0"), 0, 2, "\x82 A ", QStringLiteral("\u30FB A ")}, // also right after a lead byte
        {Raw("\xEF\xBB\xBF"
             "a\0b"),
         1, 1,
         "\xEF\xBB\xBF"
         "a b",
         QStringLiteral("a b")},
        {Raw("\xFF\xFE"
             "A\0\0"),
         2, 0,
         Raw("\xFF\xFE"
             "A\0\0"),
         QStringLiteral("A")}, // odd last byte
        {"plain", 0, 0, "plain", QStringLiteral("plain")},
    };
    for (const auto& row : rows) {
        auto stream = MemoryStream(row.bytes);
        // Any position but 0 will do: it shows that the replacement covers the whole stream and
        // then restores the position.
        stream->seek(1);
        EXPECT_EQ(ReplaceNullChars(*stream, row.code), row.count);
        EXPECT_EQ(stream->pos(), 1);
        EXPECT_EQ(stream->data(), Bytes(row.after));
        // Without the rewind SkipBOM would find no mark at position 1 and the text would come out
        // wrong.
        stream->seek(0);
        SkipBOM(*stream, row.code);
        QString text;
        EXPECT_TRUE(DecodeStreamToWide(*stream, row.code, text));
        EXPECT_EQ(text, row.text);
    }
}

TEST(DecodeStreamToWide, AgreesWithIconvForEveryEncoding) {
    const QString prose = QString::fromUtf8(kJapaneseProse);
    const struct {
        std::uint8_t code;
        const char* iconvName;
        std::string mark;
    } rows[] = {
        {0, "CP932", ""},
        {1, "UTF-8", "\xEF\xBB\xBF"},
        {10, "UTF-8", ""},
        {2, "UTF-16LE", "\xFF\xFE"},
        {3, "UTF-16BE", "\xFE\xFF"},
        {6, "ISO-2022-JP", ""},
        {7, "ISO-2022-JP", ""},
        {8, "EUC-JP", ""},
        {9, "EUC-JP", ""},
        {4, "ISO-2022-JP", ""},
        {11, "UTF-7", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.code));
        // Starts at 9 so that a decoder that leaves the count alone fails.
        std::size_t lost = 9;
        // The mark is added by hand because iconv writes none for these encoding names.
        EXPECT_EQ(DecodeWithMark(row.mark + Encoded(row.iconvName, kJapaneseProse), row.code, &lost), prose);
        EXPECT_EQ(lost, 0u);
    }
}

TEST(DecodeStreamToWide, EdgesOfEachCode) {
    const std::string jis = Encoded("ISO-2022-JP", "漢字");
    // Automatic detection for the codes without a conversion of their own, none for Shift-JIS.
    EXPECT_EQ(DecodeWithMark(jis, 4), QStringLiteral("漢字"));
    // ISO-2022-JP is pure ASCII bytes, escapes included, so as Shift-JIS it decodes to those same
    // characters.
    EXPECT_EQ(DecodeWithMark(jis, 0), QString::fromLatin1(jis));
    std::size_t lost = 0;
    // Three bytes follow the mark: 41 00 makes 'A', and the lone 42 has no partner.
    EXPECT_EQ(DecodeWithMark(Raw("\xFF\xFE"
                                 "A\0B"),
                             2, &lost),
              QStringLiteral("A"));
    EXPECT_EQ(lost, 1u) << "the odd last byte";
    EXPECT_EQ(DecodeWithMark("a\xFF"
                             "b",
                             10, &lost),
              QStringLiteral("a\uFFFDb"));
    // Still 1 although the call before also reported 1, so the count starts afresh with each call.
    EXPECT_EQ(lost, 1u);
    // 85 40 is an unassigned pair: it becomes one U+30FB and counts as one loss, not two.
    EXPECT_EQ(DecodeWithMark("\x93\xFA\x85\x40", 0, &lost), QStringLiteral("日\u30FB"));
    EXPECT_EQ(lost, 1u);
    // A mark the caller did not skip stays in the text of UTF-8 without a mark.
    EXPECT_EQ(DecodeWithMark("\xEF\xBB\xBF"
                             "a",
                             10),
              QStringLiteral("\uFEFFa"));
    // UTF-7 and the byte encodings read from the start whatever the position.
    auto stream = MemoryStream("a+ZeVnLA-");
    // Position 3 lies inside the base64 run, so a decoder starting there could not give the
    // expected text.
    stream->seek(3);
    QString text;
    EXPECT_TRUE(DecodeStreamToWide(*stream, 11, text));
    EXPECT_EQ(text, QStringLiteral("a日本"));
    // Filled beforehand to show that an empty stream clears the text and still counts as success.
    QString empty = QStringLiteral("old");
    auto nothing = MemoryStream("");
    EXPECT_TRUE(DecodeStreamToWide(*nothing, 0, empty));
    EXPECT_TRUE(empty.isEmpty());
}

TEST(HasCharsWithoutAnsiForm, FindsCharactersOutsideShiftJis) {
    // The half-width katakana is included because Shift-JIS has a single byte for it.
    EXPECT_FALSE(HasCharsWithoutAnsiForm(u"日本語ｱ abc"));
    EXPECT_FALSE(HasCharsWithoutAnsiForm(u""));
    // No look-alikes here: "café" would be written "cafe", so it has a character without a form.
    EXPECT_TRUE(HasCharsWithoutAnsiForm(u"café"));
    EXPECT_TRUE(HasCharsWithoutAnsiForm(u"\u00A5"));
    // The emoji takes two UTF-16 units, so the search must also cope with surrogates.
    EXPECT_TRUE(HasCharsWithoutAnsiForm(QStringLiteral("x😀")));
}

} // namespace
