// The CP932 encoder in both of its mappings against the public best-fit table of code page 932
// (data/cp932-bestfit.txt: the table's numbers with its comments dropped), over every UTF-16 unit.
// The table's WCTABLE section is what the system's converter writes with no flags; the exact
// mapping keeps only the entries whose code reads back as the same character.
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct BestFitTable {
    std::map<int, char16_t> decoded; // code -> character (single bytes and pairs)
    std::map<char16_t, int> encoded; // character -> code (the WCTABLE)
};

BestFitTable ReadTable() {
    BestFitTable table;
    QFile file(QStringLiteral(CP932_BESTFIT_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    QTextStream in(&file);
    QString section;
    int lead = 0;
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        if (!words[0].startsWith(QLatin1String("0x"))) {
            section = words[0];
            lead = words.size() > 2 ? words[2].toInt(nullptr, 16) : 0;
            continue;
        }
        const int first = words[0].toInt(nullptr, 16), second = words[1].toInt(nullptr, 16);
        if (section == QLatin1String("WCTABLE"))
            table.encoded[char16_t(first)] = second;
        else
            table.decoded[lead << 8 | first] = char16_t(second);
    }
    return table;
}

std::string CodeBytes(int code) {
    return code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
}

std::string HexValue(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", unsigned(value));
    return text;
}

TEST(Cp932BestFit, EveryUnitEncodesAsTheTableSaysInBothMappings) {
    const BestFitTable table = ReadTable();
    ASSERT_EQ(table.encoded.size(), 9486u) << "the table was not read";

    QString all;
    std::string bestFitText, exactText;
    std::size_t withoutOwnCode = 0;
    std::string mismatches;
    for (int u = 0; u < 0x10000; ++u) {
        const auto unit = char16_t(u);
        const auto entry = table.encoded.find(unit);
        const int bestFit = entry == table.encoded.end() ? -1 : entry->second;
        const auto back = table.decoded.find(bestFit);
        const int exact = back != table.decoded.end() && back->second == unit ? bestFit : -1;
        if (cp932::EncodeChar(unit) != exact || cp932::EncodeCharBestFit(unit) != bestFit)
            mismatches += " U+" + HexValue(u);
        if (u >= 0xD800 && u <= 0xDFFF)
            continue; // a lone surrogate is no character: covered by the codec's own tests
        all += QChar(unit);
        bestFitText += bestFit < 0 ? std::string(1, cp932::kDefaultChar) : CodeBytes(bestFit);
        exactText += exact < 0 ? std::string(1, cp932::kDefaultChar) : CodeBytes(exact);
        withoutOwnCode += exact < 0;
    }
    EXPECT_EQ(mismatches, "");

    std::size_t lost = 0;
    EXPECT_TRUE(cp932::FromUnicode(all, &lost, cp932::Mapping::BestFit) == bestFitText);
    EXPECT_EQ(lost, withoutOwnCode);
    lost = 0;
    EXPECT_TRUE(cp932::FromUnicode(all, &lost, cp932::Mapping::Exact) == exactText);
    EXPECT_EQ(lost, withoutOwnCode);
}

TEST(Cp932BestFit, LookAlikesOnlyWhereAsked) {
    const struct {
        std::u16string text;
        std::string bestFit, exact;
        std::size_t lost;
    } cases[] = {
        {u"Caf\u00E9", "Cafe", "Caf?", 1},
        {u"\u00A5100", "\x5C" "100", "?100", 1},
        {u"\u00A9\u00AB", "c\x81\xE1", "??", 2},   // copyright sign, left guillemet
        {u"\u301C\u2212", "??", "??", 2},          // no look-alike in the table
        {u"\uFF5E\uFF0D", "\x81\x60\x81\x7C", "\x81\x60\x81\x7C", 0}, // their full-width forms
        {u"a\U0001F600", "a?", "a?", 1},
    };
    for (const auto& c : cases) {
        std::size_t lost = 99;
        EXPECT_EQ(cp932::FromUnicode(QStringView(c.text), &lost, cp932::Mapping::BestFit), c.bestFit);
        EXPECT_EQ(lost, c.lost);
        EXPECT_EQ(cp932::FromUnicode(QStringView(c.text), &lost), c.exact);
        EXPECT_EQ(lost, c.lost);
    }
}

} // namespace
