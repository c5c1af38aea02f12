/*
 * Checks how lines of CP932 text are cut into rows and how screen columns map to bytes. Fixed
 * cases pin down single rules, random lines check that counting, wrapping and unwrapping agree,
 * and a whole store is compared with lines wrapped one at a time. Wrapping is steered by the
 * store's wrap option together with SetWordWrap, and a row's attribute tells whether its line goes
 * on. The last two tests cover the column attributes and the cursor that walks over them.
 */
#include "platform/Cp932.h"
#include "engine/EditorProps.h"
#include "engine/EditorScreenStrings.h"
#include "engine/LargeBlock.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <cstring>
#include <random>

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The rows one line makes, each with its attribute after a '|'.
std::vector<std::string> Wrap(TEditorScreenStrings& store, const std::string& line) {
    TEditorStringList rows;
    store.WrapText(line, rows);
    std::vector<std::string> result;
    // Attribute 1 means that the line continues in the next row, 0 that it ends here. A line of 80
    // letters at width 80 therefore gives the letters with "|1" and then "|0".
    for (int k = 0; k < rows.Count(); ++k)
        result.push_back(std::string(rows.Text(k)) + "|" + std::to_string(rows.GetRowAttribute(k)));
    return result;
}

// The characters are spelled as bytes, so the encoding of the source does not matter. Several
// second bytes are also ASCII codes (0x41 is 'A', 0x5B is '['), so code that looks at bytes
// without tracking lead bytes would take them for characters of their own.
const std::string A = "\x82\xA0";      // a hiragana letter
const std::string Maru = "\x81\x42";   // ideographic full stop
const std::string Ten = "\x81\x41";    // ideographic comma
const std::string Kagi = "\x81\x75";   // opening corner bracket
const std::string Onbiki = "\x81\x5B"; // prolonged sound mark: may not begin a row

TEST(EditorWrapOptionTest, StartsWithTheDefaultCharacterListsByteForByte) {
    const TEditorWrapOption option;
    EXPECT_EQ(option.FollowStr(), cp932::FromUnicode(QStringLiteral(
                                      u"、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』!),.:;?]}｡｣､･ｰﾞﾟ")));
    // 20 double-byte and 16 single-byte characters: 20 * 2 + 16 = 56 bytes.
    EXPECT_EQ(option.FollowStr().size(), 56u);
    EXPECT_EQ(option.LeadStr(), cp932::FromUnicode(QStringLiteral(u"（［｛「『([{｢")));
    EXPECT_EQ(option.PunctuationStr(), cp932::FromUnicode(QStringLiteral(u"、。，．,.｡､")));
    EXPECT_EQ(option.WrapByte(), 80);
    EXPECT_FALSE(option.FollowRetMark() || option.FollowPunctuation() || option.Leading() ||
                 option.WordBreak());
}

TEST(EditorWrapOptionTest, ClampsTheWidthAndSignalsEachRealChange) {
    TEditorWrapOption option;
    int changes = 0;
    option.OnChange = [&](QObject*) { ++changes; };
    // The width is held between 20 and 2000. From the default of 80 it goes to 20 and then to
    // 2000, two changes; the two calls after that alter nothing and must stay silent.
    option.SetWrapByte(10);
    EXPECT_EQ(option.WrapByte(), 20);
    option.SetWrapByte(5000);
    EXPECT_EQ(option.WrapByte(), 2000);
    option.SetWrapByte(9000); // still 2000: no change
    option.SetLeading(false);
    EXPECT_EQ(changes, 2);

    // Changes between BeginUpdate and EndUpdate are reported together, so two new values raise the
    // count by one only.
    option.BeginUpdate();
    option.SetLeading(true);
    option.SetLeadStr("(");
    option.EndUpdate();
    EXPECT_EQ(changes, 3);

    TEditorWrapOption copy;
    int copyChanges = 0;
    copy.OnChange = [&](QObject*) { ++copyChanges; };
    copy.Assign(&option);
    // Assign takes over several values but signals once, so a listener reacts to the finished set
    // of options.
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy.WrapByte(), 2000);
    EXPECT_TRUE(copy.Leading());
    EXPECT_EQ(copy.LeadStr(), "(");
    QObject other;
    // A source of another class is refused with an exception, and the values copied before stay in
    // place.
    EXPECT_THROW(copy.Assign(&other), EConvertError);
    EXPECT_EQ(copy.property("WrapByte").toInt(), 2000);
}

TEST(WrapTextTest, JapaneseLineBreakRules) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*configure)(TEditorWrapOption&);
        std::string line;
        std::vector<std::string> rows;
    };
    const auto none = [](TEditorWrapOption&) {};
    // All cases but one use the default width of 80. For a double-byte character at the margin, 79
    // + 2 is 81, so both bytes move down. In the back-off case, 60 letters and ten marks fill 80
    // columns, but the eleventh mark may not begin a row; the cut moves back past mark after mark
    // until column 64, which leaves 60 + 2 * 2 in the first row. The word without a break is cut
    // at 26, and the other 74 letters fit in the next row.
    const Case cases[] = {
        {"exact fit gives an empty row for the line end",
         none,
         std::string(80, 'a'),
         {std::string(80, 'a') + "|1", "|0"}},
        {"exact fit keeps the line end with FollowRetMark",
         [](TEditorWrapOption& o) { o.SetFollowRetMark(true); },
         std::string(80, 'a'),
         {std::string(80, 'a') + "|0"}},
        {"a double-byte character at the margin moves whole",
         none,
         std::string(79, 'a') + A + "bb",
         {std::string(79, 'a') + "|1", A + "bb|0"}},
        {"punctuation hangs two columns past the margin",
         [](TEditorWrapOption& o) { o.SetFollowPunctuation(true); },
         std::string(80, 'a') + Maru + "bb",
         {std::string(80, 'a') + Maru + "|1", "bb|0"}},
        {"without FollowPunctuation it does not",
         none,
         std::string(80, 'a') + Maru + "bb",
         {std::string(80, 'a') + "|1", Maru + "bb|0"}},
        {"an opening bracket does not end a row",
         [](TEditorWrapOption& o) { o.SetLeading(true); },
         std::string(78, 'a') + Kagi + "xyz",
         {std::string(78, 'a') + "|1", Kagi + "xyz|0"}},
        {"what may not begin a row takes a character with it",
         [](TEditorWrapOption& o) { o.SetLeading(true); },
         std::string(80, 'a') + Ten + "b",
         {std::string(79, 'a') + "|1", "a" + Ten + "b|0"}},
        {"the kinsoku back-off stops at column 64",
         [](TEditorWrapOption& o) { o.SetLeading(true); },
         std::string(60, 'a') + Repeat(Onbiki, 11) + "b",
         {std::string(60, 'a') + Repeat(Onbiki, 2) + "|1", Repeat(Onbiki, 9) + "b|0"}},
        {"a word is cut at column 26 when it has no break",
         [](TEditorWrapOption& o) { o.SetWordBreak(true); },
         std::string(100, 'w'),
         {std::string(26, 'w') + "|1", std::string(74, 'w') + "|0"}},
        {"a word is kept whole after a blank",
         [](TEditorWrapOption& o) { o.SetWordBreak(true); },
         std::string(50, 'a') + " " + std::string(49, 'b'),
         {std::string(50, 'a') + " |1", std::string(49, 'b') + "|0"}},
        {"backing over a tab keeps the character before it whole",
         [](TEditorWrapOption& o) {
             o.SetLeading(true);
             // At width 20 the letters and the mark take 18 columns and the tab takes the rest, so
             // the comma is the first character past the margin.
             o.SetWrapByte(20);
         },
         std::string(16, 'a') + Onbiki + "\t" + Ten + "bb",
         {std::string(16, 'a') + Onbiki + "\t|1", Ten + "bb|0"}},
        {"a tab ends at the margin",
         none,
         std::string(75, 'a') + "\tb",
         {std::string(75, 'a') + "\t|1", "b|0"}},
        {"line breaks of every kind split lines", none, "one\rtwo\nthree\r\n", {"one|0", "two|0", "three|0"}},
        {"an empty text is one empty row", none, "", {"|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the options of one case from reaching the next.
        TEditorScreenStrings store;
        c.configure(store.WrapOption());
        store.SetWordWrap(true);
        EXPECT_EQ(Wrap(store, c.line), c.rows);
    }
}

// Random lines of the characters the rules care about, lone lead bytes included.
std::string RandomLine(std::mt19937& random) {
    // The lone lead byte joins with the first byte of whatever piece follows it, so character
    // borders can only be found in the finished line, not from the pieces. The run of 30 letters
    // is longer than the narrowest widths used, which forces cuts inside a word.
    static const std::vector<std::string> pieces = {"a",
                                                    "b",
                                                    "abc",
                                                    " ",
                                                    "\t",
                                                    A,
                                                    Maru,
                                                    Ten,
                                                    Kagi,
                                                    "\x81\x76",
                                                    Onbiki,
                                                    "\x8A\xBF",
                                                    "\xB1",
                                                    "!",
                                                    "(",
                                                    "\x81",
                                                    std::string(30, 'x')};
    std::string line;
    const int length = std::uniform_int_distribution<int>(0, 120)(random);
    for (int i = 0; i < length; ++i)
        line += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    return line;
}

// True when no row of Rows ends between the two bytes of a double-byte character of the line.
bool CutsAtCharacters(const TEditorStringList& rows) {
    std::string line;
    std::vector<std::size_t> cuts;
    for (int k = 0; k < rows.Count(); ++k) {
        line += rows.Text(k);
        cuts.push_back(line.size());
    }
    // inside[n] is true when a cut before byte n would split a character. For a double-byte
    // character followed by "b", only inside[1] is set: a cut at 1 is wrong, a cut at 2 is right.
    std::vector<bool> inside(line.size() + 1, false);
    // The increment in the body skips the second byte, which could otherwise be read as a lead
    // byte itself. A lead byte at the very end has no partner and marks nothing.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (cp932::IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size())
            inside[++i] = true;
    for (std::size_t cut : cuts)
        if (cut < line.size() && inside[cut])
            return false;
    return true;
}

TEST(WrapTextTest, CountingAgreesWithWrappingAndUnwrappingGivesTheLineBack) {
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values in another one.
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        TEditorScreenStrings store;
        TEditorWrapOption& option = store.WrapOption();
        option.SetWrapByte(std::uniform_int_distribution<int>(20, 50)(random));
        option.SetFollowRetMark(random() & 1);
        option.SetFollowPunctuation(random() & 1);
        option.SetLeading(random() & 1);
        option.SetWordBreak(random() & 1);
        store.SetWordWrap(true);
        const std::string line = RandomLine(random);
        SCOPED_TRACE(line);

        TEditorStringList rows;
        store.WrapText(line, rows);
        // Counting must give the number of rows that wrapping really makes, for any mix of
        // options.
        EXPECT_EQ(store.CountWrappedRows(line), rows.Count());
        std::string joined;
        for (int k = 0; k < rows.Count(); ++k) {
            joined += rows.Text(k);
            EXPECT_EQ(rows.GetRowAttribute(k), k + 1 < rows.Count() ? 1 : 0);
            // An empty row before the last would mean that the wrapping had not moved forward in
            // the line.
            EXPECT_TRUE(k + 1 == rows.Count() || !rows.Text(k).empty()) << "a cut takes at least one byte";
        }
        EXPECT_EQ(joined, line);
        EXPECT_TRUE(CutsAtCharacters(rows));

        // The same through the whole store: wrap, then unwrap, gives the same bytes and rows back.
        TEditorScreenStrings whole;
        // The second store takes the options of this round before its wrapping is switched on, so
        // both wrap by the same rules.
        whole.WrapOption().Assign(&option);
        const std::string text = line + "\r\n" + RandomLine(random) + "\r\nend";
        whole.UpdateRows(0, 0, text);
        whole.SetWordWrap(true);
        whole.SetWordWrap(false);
        ASSERT_EQ(whole.Count(), 3);
        EXPECT_EQ(whole.GetRowsText(0, 3).Text, text);
        // "end" has no line break after it, and the store marks such a last row with 2, where a
        // row that ends in a break has 0.
        EXPECT_EQ(whole.GetRowAttribute(2), 2);
    }
}

TEST(WrapTextTest, TheWholeStoreWrapsEveryLineAsOneLineWrapsAndCopiesNoLastRow) {
    const std::string texts[] = {
        std::string(200, 'a'),
        Repeat(A + "b", 45),
        std::string(79, 'a') + A + std::string(100, 'c'),
        "a\tb\t" + std::string(90, 'x') + "\t" + Repeat(A, 30),
        Repeat("\xB1\xB2" + Maru + Kagi + "word ", 20),
        std::string(80, 'a'),
        "short",
        "",
    };
    // The unary plus turns each lambda into a function pointer. Without it every lambda has its
    // own type and no common element type could be deduced. The sets are the narrowest width, an
    // odd width with all rules on, and the defaults.
    const auto configure = {
        +[](TEditorWrapOption& o) { o.SetWrapByte(20); },
        +[](TEditorWrapOption& o) {
            o.SetWrapByte(37);
            o.SetLeading(true);
            o.SetFollowPunctuation(true);
            o.SetWordBreak(true);
            o.SetFollowRetMark(true);
        },
        +[](TEditorWrapOption&) {},
    };
    for (const auto& options : configure) {
        std::string text;
        for (const std::string& line : texts)
            text += line + "\r\n";
        TEditorScreenStrings store;
        options(store.WrapOption());
        // Filled as a loaded text is: the rows read the lines where they lie, a NUL after each.
        std::size_t bytes = 0;
        for (const std::string& line : texts)
            bytes += line.size() + 1;
        // The block has room for exactly the bytes of the lines and one NUL for each; an empty
        // line still takes one byte.
        TLargeBlock block(bytes);
        char* at = block.data();
        std::vector<std::string_view> lines;
        for (const std::string& line : texts) {
            std::memcpy(at, line.data(), line.size());
            at[line.size()] = '\0';
            lines.emplace_back(at, line.size());
            at += line.size() + 1;
        }
        // The views in lines point into the memory of this block, so they stay usable only because
        // the move hands that memory over without relocating it.
        store.AdoptText(std::move(block));
        for (const std::string_view line : lines)
            store.AddSlicedRow(line, 0);
        ASSERT_EQ(store.Count(), static_cast<int>(std::size(texts)));
        // Addresses are noted before wrapping, to tell afterwards whether a row still lies in the
        // original text.
        std::vector<const char*> lineData;
        for (int k = 0; k < store.Count(); ++k)
            lineData.push_back(store.Text(k).data());

        store.SetWordWrap(true);
        TEditorScreenStrings single;
        single.WrapOption().Assign(&store.WrapOption());
        single.SetWordWrap(true);
        // This index runs on through the whole store while j starts again for each line, so one
        // row too many or too few shows up in all lines after it.
        int row = 0;
        for (std::size_t k = 0; k < std::size(texts); ++k) {
            SCOPED_TRACE(texts[k]);
            const std::vector<std::string> rows = Wrap(single, texts[k]);
            std::vector<std::string> stored;
            for (std::size_t j = 0; j < rows.size(); ++j, ++row) {
                ASSERT_LT(row, store.Count());
                const std::string_view rowText = store.Text(row);
                // Reads the byte just past the view: rows must be NUL-terminated even when
                // wrapped. A row cut from the middle of a line cannot be so in place, since the
                // NUL would overwrite the first byte of the next row; the last row already has the
                // line's own NUL.
                EXPECT_EQ(rowText.data()[rowText.size()], '\0') << "row " << row;
                stored.push_back(std::string(rowText) + "|" + std::to_string(store.GetRowAttribute(row)));
            }
            EXPECT_EQ(stored, rows);
            // The last row of a wrapped line is the line's end where it lay, read there.
            const std::string_view last = store.Text(row - 1);
            if (rows.size() > 1 && !last.empty()) {
                // For 200 letters at width 80 the rows hold 80, 80 and 40 bytes, so the last must
                // start at 200 - 40 = 160 bytes into the line.
                EXPECT_EQ(last.data(), lineData[k] + (texts[k].size() - last.size()));
            }
        }
        EXPECT_EQ(row, store.Count());

        store.SetWordWrap(false);
        EXPECT_EQ(store.GetRowsText(0, store.Count()).Text, text);
    }
}

TEST(WrapTextTest, TheCursorMovesToAColumnAsStepByStep) {
    const std::string attributes[] = {"", "1", "45", "1233331", "1245331233", std::string(30, '1') + "233" + "45"};
    for (const std::string& attribute : attributes) {
        const std::string text(attribute.size(), 'x');
        // Both loops begin below the first column, which is 1, and run past the end, so targets
        // outside the text are tried as well.
        for (int from = 0; from <= static_cast<int>(attribute.size()) + 2; ++from)
            for (int to = 0; to <= static_cast<int>(attribute.size()) + 2; ++to) {
                SCOPED_TRACE(attribute + " from " + std::to_string(from) + " to " + std::to_string(to));
                TEditorAttributeArray moved, stepped;
                moved.Init(text, attribute);
                stepped.Init(text, attribute);
                // Single steps are the reference: they stop at the terminator, and MoveTo must
                // stop at the same place when asked to go further.
                while (stepped.Position() < from && !stepped.AtTerminator())
                    stepped.Next();
                moved.MoveTo(from);
                ASSERT_EQ(moved.Position(), stepped.Position());
                ASSERT_EQ(moved.ByteIndex(), stepped.ByteIndex());
                moved.MoveTo(to);
                // At most one of the two loops moves the cursor: forward if the target lies ahead,
                // otherwise back, but not below position 1.
                while (!stepped.AtTerminator() && stepped.Position() < to)
                    stepped.Next();
                while (stepped.Position() > 1 && stepped.Position() > to)
                    stepped.Prev();
                EXPECT_EQ(moved.Position(), stepped.Position());
                EXPECT_EQ(moved.ByteIndex(), stepped.ByteIndex());
                EXPECT_EQ(moved.Attribute(), stepped.Attribute());
            }
    }
}

TEST(WrapTextTest, ColumnAttributesFollowTheTabStopsAndTheWrapWidth) {
    struct Case {
        std::string text;
        int tab, wrapByte;
        const char* attributes;
    };
    // One digit per column: 1 for a single-byte character, 2 for the first column of a tab and 3
    // for its others, 4 and 5 for the halves of a double-byte character. With stops every 4
    // columns, the tab after "a" fills columns 2 to 4, hence "12331". After 18 letters a tab would
    // run to column 24, but width 20 cuts it to two columns, "23". A lone lead byte still takes
    // two columns.
    const Case cases[] = {
        {"a\tb", 4, 0, "12331"},
        {"ab\t" + A + "_", 8, 0, "11233333451"},
        {std::string(18, 'a') + "\tz", 8, 20, "111111111111111111231"},
        {"\x81", 8, 0, "45"},
    };
    for (const Case& c : cases) {
        TColumnRule rule;
        rule.TabSpaceCount = c.tab;
        rule.WrapByte = c.wrapByte;
        std::string attributes;
        MakeColumnAttributes(c.text, rule, attributes);
        EXPECT_EQ(attributes, c.attributes) << c.text;
    }
}

} // namespace
