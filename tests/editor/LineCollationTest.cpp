#include "encoding/EncodingCodes.h"
#include "editor/LineCollation.h"

#include <QCollator>
#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

int Sign(int Value) { return (Value > 0) - (Value < 0); }

// The line sort's keys order every pair of lines as the toolkit's Japanese collator does, letters
// without case: kana of both kinds and widths, long vowel marks, full-width and half-width letters
// and digits, accents, symbols, blanks, tabs, NUL-free control bytes, kanji, empty lines, prefixes.
TEST(LineCollation, KeysOrderLinesAsTheJapaneseCollatorDoes) {
    const std::vector<QString> lines = {
        QString(), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("a"), QStringLiteral("A"),
        QStringLiteral("ab"), QStringLiteral("aB"), QStringLiteral("Ab "), QStringLiteral("b"), QStringLiteral("Z"),
        QStringLiteral("ａ"), QStringLiteral("Ａ"), QStringLiteral("１"), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("2"), QStringLiteral("é"), QStringLiteral("e"), QStringLiteral("E"), QStringLiteral("e\u0301"),
        QStringLiteral("あ"), QStringLiteral("ア"), QStringLiteral("ｱ"), QStringLiteral("ぁ"), QStringLiteral("か"),
        QStringLiteral("が"), QStringLiteral("カー"), QStringLiteral("かあ"), QStringLiteral("ｶｰ"), QStringLiteral("漢字"),
        QStringLiteral("漢"), QStringLiteral("東京"), QStringLiteral("京都"), QStringLiteral("-"), QStringLiteral("－"),
        QStringLiteral("_x"), QStringLiteral("!"), QStringLiteral("\u3000"), QStringLiteral("①"), QStringLiteral("Ⅰ"),
        QStringLiteral("¥"), QStringLiteral("\\"), QStringLiteral("a\u0001"), QStringLiteral("~"), QStringLiteral("ヴ"),
    };
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    TLineCollator lineCollator;
    std::vector<std::string> keys;
    for (const QString& line : lines) {
        // Each line as the editor holds it: Shift-JIS.
        std::string key;
        lineCollator.AppendKey(WideToSJIS(line), key);
        ASSERT_FALSE(key.empty());
        EXPECT_EQ(key.back(), '\0');
        keys.push_back(key);
    }
    for (std::size_t a = 0; a < lines.size(); ++a)
        for (std::size_t b = 0; b < lines.size(); ++b) {
            const QString wideA = SJISToWide(WideToSJIS(lines[a])), wideB = SJISToWide(WideToSJIS(lines[b]));
            EXPECT_EQ(Sign(CompareCollationKeys(keys[a].c_str(), keys[b].c_str())), Sign(collator.compare(wideA, wideB)))
                << lines[a].toStdString() << " / " << lines[b].toStdString();
        }
}

// A long line's key is whole (the same when made again) and orders the line after the short line it
// begins with.
TEST(LineCollation, ALongLinesKeyIsWholeAndOrdersAfterTheLineItBeginsWith) {
    TLineCollator collator;
    const std::string shortLine = "\x82\xA0\x82\xA2"; // あい
    std::string longLine;
    for (int k = 0; k < 2000; ++k)
        longLine += shortLine;
    std::string keys;
    collator.AppendKey(longLine, keys);
    const std::size_t second = keys.size();
    collator.AppendKey(shortLine, keys);
    EXPECT_EQ(std::strlen(keys.c_str()) + 1, second);
    EXPECT_GT(CompareCollationKeys(keys.c_str(), keys.c_str() + second), 0);
    std::string again;
    collator.AppendKey(longLine, again);
    EXPECT_EQ(again, keys.substr(0, second));
}

} // namespace
