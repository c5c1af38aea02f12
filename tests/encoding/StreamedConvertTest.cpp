// Converters writing to a streaming ByteWriter, and the table-driven Shift-JIS <-> UTF-8 paths:
// each must give byte for byte what its whole-text or wide-text counterpart gives.
#include "encoding/ByteWriter.h"
#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "tests/encoding/EncodingTestUtils.h"
#include "encoding/SjisUtf8.h"
#include "encoding/Utf7.h"

#include <QStringDecoder>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Conversion = std::function<void(ByteWriter&)>;

// What `convert` writes to a streaming writer, gathered from the pieces its sink receives.
std::string Streamed(const Conversion& convert) {
    std::string gathered;
    ByteWriter out([&gathered](std::string_view piece) {
        gathered.append(piece);
        return true;
    });
    convert(out);
    EXPECT_TRUE(out.Flush());
    return gathered;
}

std::string Utf8Of(const QString& text) {
    return text.toUtf8().toStdString();
}

std::string Collected(const Conversion& convert) {
    ByteWriter out(0);
    convert(out);
    return out.Finish();
}

// Copies of `fixture` up to `atLeast` bytes, each followed by one more ASCII byte than the last (up
// to six), so that the writer's buffer fills at ever different points of the fixture.
std::string Repeated(std::string_view fixture, std::size_t atLeast) {
    std::string text;
    for (std::size_t copy = 0; text.size() < atLeast; ++copy) {
        text += fixture;
        text.append(copy % 7, 'a');
    }
    return text;
}

TEST(StreamedOutput, ByteConvertersGiveWhatTheyCollect) {
    // Prose, a run of double-byte characters longer than the room the writer offers at a time, and
    // the odd sequences of each encoding.
    std::string prose(kJapaneseProse);
    for (int i = 0; i < 5000; ++i)
        prose += "日本語の文章";
    const std::string sjis = Encoded("CP932", prose) + "\xB6\xDE\xCA\xDF\x87\x40\xF0\x40\x82";
    const std::string jis = Encoded("ISO-2022-JP", prose) + Raw("\x1B$B0\0!\x1B(J\0x\x1B$(D0!\x1B$B4");
    const std::string euc = Encoded("EUC-JP", prose) + "\x8E\xB1\x8F\xB0\xA1\xFF\x80\xB0";
    const struct {
        const char* name;
        std::string text;
        std::function<std::string(std::string_view, std::size_t*)> whole;
        std::function<void(std::string_view, ByteWriter&, std::size_t*)> streamed;
    } rows[] = {
        {"SJISToJIS", sjis, [](auto t, auto l) { return SJISToJIS(t, true, l); },
         [](auto t, auto& o, auto l) { SJISToJIS(t, true, o, l); }},
        {"SJISToEUC", sjis, [](auto t, auto l) { return SJISToEUC(t, l); },
         [](auto t, auto& o, auto l) { SJISToEUC(t, o, l); }},
        {"JISToSJIS", jis, [](auto t, auto l) { return JISToSJIS(t, l); },
         [](auto t, auto& o, auto l) { JISToSJIS(t, o, l); }},
        {"EUCToSJIS", euc, [](auto t, auto l) { return EUCToSJIS(t, l); },
         [](auto t, auto& o, auto l) { EUCToSJIS(t, o, l); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = Repeated(row.text, 400'000);
        std::size_t wholeLost = 0, streamedLost = 0;
        const std::string whole = row.whole(text, &wholeLost);
        ASSERT_GT(whole.size(), 300'000u);
        EXPECT_TRUE(Streamed([&](ByteWriter& out) { row.streamed(text, out, &streamedLost); }) == whole);
        EXPECT_EQ(streamedLost, wholeLost);
    }
    const QString wide = SJISToWide(Repeated(sjis, 200'000));
    EXPECT_TRUE(Streamed([&](ByteWriter& out) { WideToUTF7(wide, out); }) == WideToUTF7(wide));
}

TEST(StreamedOutput, StopsDeliveringOnceTheSinkRefuses) {
    int deliveries = 0;
    ByteWriter out([&deliveries](std::string_view) {
        ++deliveries;
        return false;
    });
    SJISToEUC(Repeated(Encoded("CP932", kJapaneseProse), 600'000), out);
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(deliveries, 1);
}

TEST(SJISToUTF8, EveryByteWithEveryFollowerAsTheWidePath) {
    // Each byte from 80 up before each possible next byte, then a kanji and a line end; and each
    // alone at the end.
    std::string text = "ASCII \\ ~\n";
    for (unsigned first = 0x80; first < 0x100; ++first)
        for (unsigned second = 0; second < 0x100; ++second)
            text += {char(first), char(second), '\x93', '\xFA', '\n'};
    EXPECT_TRUE(Streamed([&](ByteWriter& out) { SJISToUTF8(text, out); }) == Utf8Of(SJISToWide(text)));
    for (unsigned last = 0x80; last < 0x100; ++last) {
        const std::string tail = {'x', char(last)};
        EXPECT_EQ(Collected([&](ByteWriter& out) { SJISToUTF8(tail, out); }), Utf8Of(SJISToWide(tail)))
            << last;
    }
    EXPECT_EQ(Collected([&](ByteWriter& out) { SJISToUTF8("a\x93\xFA\xB1\x82\n", out); }),
              "a\xE6\x97\xA5\xEF\xBD\xB1\xE3\x83\xBB\n");
}

TEST(UTF8ToSJIS, EveryCharacterAsTheWidePath) {
    QString all;
    for (char32_t ch = 1; ch < 0x10000; ++ch)
        if (ch < 0xD800 || ch > 0xDFFF)
            all += QChar(char16_t(ch));
    all += QString::fromUcs4(U"\U0001F600\U0010FFFF");
    const QByteArray utf8 = all.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    EXPECT_TRUE(Streamed([&](ByteWriter& out) { UTF8ToSJIS(bytes, out); }) == WideToSJIS(all));
}

TEST(UTF8ToSJIS, MalformedTextAsQtDecodesIt) {
    const struct {
        std::string utf8, sjis;
    } rows[] = {
        {"\xEF\xBB\xBF" "a", "?a"},                      // a byte-order mark is a character here
        {"\xE6\x97\xA5\xC0\x80\xE6\x9C\xAC", "\x93\xFA??\x96\x7B"}, // overlong NUL
        {"\xE0\x80\x80\xE0\xA0\x80", "????"},       // overlong, then U+0800, which has no code
        {"\xED\xA0\x80\xED\xB0\x80", "??????"},          // surrogates written as characters
        {"\xF0\x9F\x98\x80" "b", "?b"},                  // a supplementary character is one '?'
        {"\xF4\x90\x80\x80\xF8\x88\x80\x80\x80", "?????????"},
        {"\x80x\xBF", "?x?"},                            // stray continuation bytes
        {"\xE6\x97\n\xE6", "??\n"},                      // cut off before a line end, and at the end
        {"\xC3\xA9\xEF\xBD\xB1", "e\xB1"},               // a look-alike; half-width katakana
        {"\xE2\x80\xBB\xE2\x9C\x93", "\x81\xA6?"},       // reference mark; a check mark has no code
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Collected([&](ByteWriter& out) { UTF8ToSJIS(row.utf8, out); }), row.sjis) << row.utf8;
        EXPECT_EQ(Utf8ThroughWide(row.utf8), row.sjis) << row.utf8;
    }
    // After a malformed byte the rest is decoded in pieces; a long text puts characters of every
    // length across their edges.
    const std::string text = "\xFF" + Repeated("日本語\xF0\x9F\x98\x80\xC3\xA9\n\xE6", 300'000);
    EXPECT_TRUE(Streamed([&](ByteWriter& out) { UTF8ToSJIS(text, out); }) == Utf8ThroughWide(text));
}

} // namespace
