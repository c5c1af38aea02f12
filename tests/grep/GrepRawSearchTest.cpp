// The search in a file's own bytes gives the hits of the whole converted text.
#include "grep/GrepFileText.h"
#include "grep/GrepRawSearch.h"
#include "platform/OnigLibrary.h"
#include "editor/search/TextMatcher.h"

#include <QString>
#include <QStringList>
#include <cctype>
#include <gtest/gtest.h>

namespace {

QString Listed(const std::vector<TGrepHit>& Hits) {
    QStringList parts;
    for (const TGrepHit& hit : Hits)
        parts << QString("%1:%2:%3").arg(hit.Row).arg(hit.Col).arg(QString::fromLatin1(QByteArray::fromStdString(hit.LineText).toHex()));
    return parts.join(' ');
}

TEST(GrepRawSearch, FindsWhatTheWholeTextSearchFinds) {
    // Shift-JIS: "ハ" is 83 6E (its trail byte is "n"), full-width letters, every kind of line break,
    // hits at the start and the end.
    const QByteArray sjis("needle\r\nx \x83n" "eedle\rNeEdLe y\n\x82\x8e\x82\x85\x82\x85\x82\x84\x82\x8c\x82\x85\r\n"
                          "a_needle needles\r\n\r\nneedle");
    // UTF-8 with and without a byte-order mark; "é" has no Shift-JIS form and a line of its own.
    const QByteArray utf8 = QString::fromUtf8("あneedle\r\né needle\nＮＥＥＤＬＥ needle\rend").toUtf8();
    const struct {
        QByteArray Bytes;
        std::uint8_t Encoding;
    } files[] = {{sjis, EditorEncoding::ShiftJIS},
                 {utf8, EditorEncoding::UTF8N},
                 {"\xEF\xBB\xBF" + utf8, EditorEncoding::UTF8},
                 {"", EditorEncoding::ShiftJIS}};
    const TMorvaExSearchOptions optionSets[] = {{}, moMatchCase, moWholeWord};
    const TOnigLibrary* engines[] = {TOnigLibrary::Get(), nullptr};
    for (const TOnigLibrary* engine : engines) {
        for (const TMorvaExSearchOptions options : optionSets) {
            const std::optional<TRawLiteral> literal = TRawLiteral::Of("needle", options);
            ASSERT_TRUE(literal.has_value());
            for (const auto& file : files) {
                TGrepFileText text;
                ASSERT_TRUE(DecodeGrepFile({file.Bytes, file.Encoding, file.Encoding, {}}, text));
                const auto whole = MakeTextMatcher("needle", options, engine);
                const auto raw = MakeTextMatcher("needle", options, engine);
                std::vector<TGrepHit> hits;
                ASSERT_TRUE(SearchRawLines(file.Bytes, file.Encoding, *literal, *raw, {}, hits));
                EXPECT_EQ(Listed(hits), Listed(FindAllHitsIn(*whole, text.Text)))
                    << file.Bytes.toHex().toStdString() << " options " << int(options) << " onig " << (engine != nullptr);
            }
        }
    }
}

TEST(GrepRawSearch, AppliesOnlyWhereTheBytesTellTheTruth) {
    for (const char* find : {"", "a b", "a?", "n.", "\x82\xa0"})
        EXPECT_FALSE(TRawLiteral::Of(find, {}).has_value()) << find;
    EXPECT_FALSE(TRawLiteral::Of("abc", moRegexp).has_value());
    const std::optional<TRawLiteral> literal = TRawLiteral::Of("ab1", {});
    ASSERT_TRUE(literal.has_value());
    const auto matcher = MakeTextMatcher("ab1", {}, TOnigLibrary::Get());
    std::vector<TGrepHit> hits;
    // UTF-16, NUL bytes and lines too long for a row need the whole conversion.
    EXPECT_FALSE(SearchRawLines(QByteArray("a\0b\0" "1\0", 6), EditorEncoding::UTF16LE, *literal, *matcher, {}, hits));
    EXPECT_FALSE(SearchRawLines(QByteArray("ab1\0", 4), EditorEncoding::ShiftJIS, *literal, *matcher, {}, hits));
    EXPECT_FALSE(SearchRawLines(QByteArray(0x8000, 'x') + "ab1", EditorEncoding::ShiftJIS, *literal, *matcher, {}, hits));
}

TEST(GrepRawSearch, NearFormsOfLettersAreFound) {
    // "é" converts to "e" and "ｎ" (full width) stays double-byte: a search for "cafe" meets the first.
    const QByteArray utf8 = QString::fromUtf8("caf\u00e9 x\ncafe\nｃａｆｅ\n\u00c7AFE").toUtf8();
    for (const TMorvaExSearchOptions options : {TMorvaExSearchOptions(), TMorvaExSearchOptions(moMatchCase)}) {
        const std::optional<TRawLiteral> literal = TRawLiteral::Of("cafe", options);
        ASSERT_TRUE(literal.has_value());
        TGrepFileText text;
        ASSERT_TRUE(DecodeGrepFile({utf8, EditorEncoding::UTF8N, EditorEncoding::UTF8N, {}}, text));
        const auto whole = MakeTextMatcher("cafe", options, TOnigLibrary::Get());
        const auto raw = MakeTextMatcher("cafe", options, TOnigLibrary::Get());
        std::vector<TGrepHit> hits;
        ASSERT_TRUE(SearchRawLines(utf8, EditorEncoding::UTF8N, *literal, *raw, {}, hits));
        const std::vector<TGrepHit> expected = FindAllHitsIn(*whole, text.Text);
        EXPECT_EQ(Listed(hits), Listed(expected));
        EXPECT_GE(expected.size(), 2u);
    }
}

TEST(GrepRawSearch, LongFilesKeepTheirRowsAndNearForms) {
    // Line breaks of every kind, near forms, stray bytes and hits at every place among eight bytes,
    // behind long runs of ASCII and of Japanese text: the rows and hits of the whole conversion.
    const QString pieces[] = {QStringLiteral("needle"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                              QStringLiteral("\n"), QStringLiteral("日本語の文字"), QStringLiteral("x"),
                              QStringLiteral("n\u00e9edle"), QStringLiteral("plain ascii words ")};
    QString text;
    for (int n = 0; n < 600; ++n)
        text += pieces[(n * 7 + n / 8) % 8];
    const QByteArray utf8 = text.toUtf8();
    // A byte that is no UTF-8 leaves its line to the whole conversion too.
    const QByteArray stray = utf8.left(utf8.size() / 2) + "\xBFneedle" + utf8.mid(utf8.size() / 2);
    const QByteArray sjis = QByteArray::fromStdString(WideToSJIS(QString(text).replace(u'\u00e9', u'e')));
    const struct {
        QByteArray Bytes;
        std::uint8_t Encoding;
    } files[] = {{utf8, EditorEncoding::UTF8N}, {stray, EditorEncoding::UTF8N}, {sjis, EditorEncoding::ShiftJIS}};
    for (const auto& file : files) {
        const std::optional<TRawLiteral> literal = TRawLiteral::Of("needle", {});
        ASSERT_TRUE(literal.has_value());
        TGrepFileText whole;
        ASSERT_TRUE(DecodeGrepFile({file.Bytes, file.Encoding, file.Encoding, {}}, whole));
        const auto wholeMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        const auto rawMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        std::vector<TGrepHit> hits;
        ASSERT_TRUE(SearchRawLines(file.Bytes, file.Encoding, *literal, *rawMatcher, {}, hits));
        const std::vector<TGrepHit> expected = FindAllHitsIn(*wholeMatcher, whole.Text);
        EXPECT_EQ(Listed(hits), Listed(expected)) << int(file.Encoding);
        EXPECT_GT(expected.size(), 50u);
    }
}

TEST(GrepRawSearch, RowsCountedAcrossLongStretchesOfBreaks) {
    // Thousands of short lines before the hit, so that every byte lane of the break count fills.
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        const QByteArray sjis = QByteArray("x").append(lineBreak).repeated(5000) + "a needle\r\nneedle";
        const std::optional<TRawLiteral> literal = TRawLiteral::Of("needle", {});
        ASSERT_TRUE(literal.has_value());
        TGrepFileText whole;
        ASSERT_TRUE(DecodeGrepFile({sjis, EditorEncoding::ShiftJIS, EditorEncoding::ShiftJIS, {}}, whole));
        const auto wholeMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        const auto rawMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        std::vector<TGrepHit> hits;
        ASSERT_TRUE(SearchRawLines(sjis, EditorEncoding::ShiftJIS, *literal, *rawMatcher, {}, hits));
        EXPECT_EQ(Listed(hits), Listed(FindAllHitsIn(*wholeMatcher, whole.Text)));
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].Row, 5000);
        EXPECT_EQ(hits[1].Row, 5001);
    }
}

TEST(GrepRawSearch, AHitLineStartsAfterTheLastBreakWhereverItFalls) {
    // The break before the hit's line at every distance up to three blocks back from the hit, after
    // long stretches without one and after a run of breaks; each line is the whole search's.
    const auto matcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
    const std::optional<TRawLiteral> literal = TRawLiteral::Of("needle", {});
    ASSERT_TRUE(literal.has_value());
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        for (int before = 0; before < 50; ++before) {
            const QByteArray sjis = QByteArray(70, 'x') + lineBreak + QByteArray(lineBreak).repeated(3) +
                                    QByteArray(before, 'y') + "needle" + lineBreak + "z needle";
            TGrepFileText whole;
            ASSERT_TRUE(DecodeGrepFile({sjis, EditorEncoding::ShiftJIS, EditorEncoding::ShiftJIS, {}}, whole));
            std::vector<TGrepHit> hits;
            ASSERT_TRUE(SearchRawLines(sjis, EditorEncoding::ShiftJIS, *literal, *matcher, {}, hits));
            EXPECT_EQ(Listed(hits), Listed(FindAllHitsIn(*matcher, whole.Text))) << before;
            ASSERT_EQ(hits.size(), 2u);
            EXPECT_EQ(hits[0].LineText, std::string(before, 'y') + "needle") << before;
        }
    }
}

TEST(GrepRawSearch, OddCharactersAtEveryPlaceOfABlock) {
    // A near form ("é" makes "needle") or a sequence that is no well-formed character, behind runs of
    // ASCII of every length up to two blocks and then Japanese text, so that it falls on every place
    // of a block and of a three-byte character that a block edge cuts.
    const QByteArray odd[] = {QString::fromUtf8("\u00e9").toUtf8(), "\xBF", "\xE3\x81", "\xE0\x80\x80",
                              "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xC1\xA5"};
    const QByteArray japanese = QString::fromUtf8("日本語の文字列です。検索").toUtf8();
    for (const QByteArray& sequence : odd) {
        QByteArray utf8;
        for (int ascii = 0; ascii < 70; ++ascii)
            utf8 += QByteArray(ascii, 'x') + japanese + "n" + sequence + "edle " + japanese + "\r\n";
        const std::optional<TRawLiteral> literal = TRawLiteral::Of("needle", {});
        ASSERT_TRUE(literal.has_value());
        TGrepFileText whole;
        ASSERT_TRUE(DecodeGrepFile({utf8, EditorEncoding::UTF8N, EditorEncoding::UTF8N, {}}, whole));
        const auto wholeMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        const auto rawMatcher = MakeTextMatcher("needle", {}, TOnigLibrary::Get());
        std::vector<TGrepHit> hits;
        ASSERT_TRUE(SearchRawLines(utf8, EditorEncoding::UTF8N, *literal, *rawMatcher, {}, hits));
        const std::vector<TGrepHit> expected = FindAllHitsIn(*wholeMatcher, whole.Text);
        EXPECT_EQ(Listed(hits), Listed(expected)) << sequence.toHex().toStdString();
        if (sequence.startsWith("\xC3")) {
            EXPECT_EQ(expected.size(), 70u);
        }
    }
}

} // namespace
