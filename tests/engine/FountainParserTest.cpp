/*
 * Checks how a scheme's parser cuts text into tokens, first on single rows and then over rows kept
 * in a row store. Expected results are dumps that write a token as its text, a colon and the
 * number of its kind, with spaces left out. Single-row tests set up a scheme and pass their cases
 * through ExpectTokens. The RowScan tests fill the store, let it work out the state in which a row
 * starts, and scan from those states. Scheme settings therefore have to be in place before a scan
 * or rescan, since tokens and row states both follow from them.
 */
#include "engine/EditorFountain.h"
#include "engine/EditorParser.h"
#include "engine/EditorScreenStrings.h"
#include "tests/engine/RecordingView.h"
#include "tests/engine/TokenDump.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using Scheme = std::unique_ptr<TEditorFountain>;

// Create hands back a raw pointer, and the unique_ptr made here takes ownership of it.
Scheme MakeScheme() {
    return Scheme(TFountain::Create<TEditorFountain>());
}

// Every recogniser of the default colouring switched on.
Scheme MakeFullScheme() {
    Scheme scheme = MakeScheme();
    scheme->Mail = scheme->Url = scheme->ControlCode = true;
    scheme->Commenter = "//";
    scheme->Quotation = "'";
    // With this prefix "0x1F" comes out as one token of kind 23. Without it the same text splits
    // into "0" and "x1F". The prefix matches "0X" as well.
    scheme->HexPrefix = "0x";
    return scheme;
}

// A scheme whose parser also marks entity references after "&" and the vendor areas of the character
// set, as markup schemes do: their handlers go into the table.
class TEntityParser : public TEditorParser {
public:
    using TEditorParser::TEditorParser;
    // The base table goes in first, so that the entries set afterwards replace its handlers for
    // the same bytes. In the other order the base class could put its own handlers back.
    void InitMethodTable() override {
        TEditorParser::InitMethodTable();
        CharTable['&'] = &TFountainParser::HTMLEntityProc;
        for (int lead : {0x85, 0x86, 0x87, 0x88})
            CharTable[lead] = &TFountainParser::PlatformDependentProc;
        // The upper lead bytes form one closed range, so 0xFC is included. The counter is an int
        // and can index the table directly, where a signed char would turn negative.
        for (int lead = 0xEB; lead <= 0xFC; ++lead)
            CharTable[lead] = &TFountainParser::PlatformDependentProc;
    }
};

// A scheme that differs from its base just in the parser it asks for. Because Q_OBJECT stands in a
// .cpp file, the .moc include at the end of the file is needed for the class to link.
class TEntityFountain : public TEditorFountain {
    Q_OBJECT
public:
    using TEditorFountain::TEditorFountain;
    // Names the parser by the address of its factory function, so the scheme decides which class
    // does the scanning without making a parser here.
    TFountainParserClass GetParserClass() const override { return &TFountainParser::Make<TEntityParser>; }
};

// One input row and the dump expected from it, for example "12. x" with "12:4", ".:1" and "x:11".
struct TokenCase {
    std::string text;
    TTokenDump tokens;
};

// Uses EXPECT rather than ASSERT, so one failing case doesn't hide the ones after it. The input
// text is printed to tell the cases apart.
void ExpectTokens(TFountain& scheme, const std::vector<TokenCase>& cases) {
    for (const TokenCase& c : cases)
        EXPECT_EQ(ScanText(scheme, c.text), c.tokens) << c.text;
}

// Covers a scheme with no optional recogniser on. A dot joins a number if digits or an exponent
// follow, as in "3.e5", while "12. x" gives the dot back as a symbol, though "12" keeps kind 4
// instead of the 3 of a plain "7". A lead byte followed by a byte that can't complete it stands
// alone: "\x83\xF5" gives "\x83:2", and then "\xF5" is scanned afresh.
TEST(FountainParser, SplitsTextIntoTheFrameworkTokens) {
    const Scheme scheme = MakeScheme();
    ExpectTokens(*scheme,
                 {
                     // Runs of double-byte text, with the marks that belong to them.
                     {"\x82\xA0\x82\xA2\x81\x5B\x82\xA4", {"\x82\xA0\x82\xA2\x81\x5B\x82\xA4:16"}},
                     {"\x82\x4F\x81\x43\x82\x50\x81\x44", {"\x82\x4F\x81\x43\x82\x50\x81\x44:14"}},
                     {"\x83\x4A\x81\x5B\x83\x68", {"\x83\x4A\x81\x5B\x83\x68:17"}},
                     {"\x82\x60\x82\x81\x82\x4F", {"\x82\x60\x82\x81:15", "\x82\x4F:14"}},
                     {"\x8A\xBF\x8E\x9A\x81\x41", {"\x8A\xBF\x8E\x9A:18", "\x81\x41:12"}},
                     {"\x82\x40\x82\x40", {"\x82\x40:12", "\x82\x40:12"}},
                     {"\xB1\xB2\xA1", {"\xB1\xB2:20", "\xA1:19"}},
                     // Numbers.
                     {"12. x", {"12:4", ".:1", "x:11"}},
                     {"1.5e+3 7", {"1.5e+3:4", "7:3"}},
                     {"12e", {"12e:4"}},
                     {"3.e5", {"3.e5:4"}},
                     {"0x1F", {"0:3", "x1F:11"}},
                     // Identifiers, tabs, symbols; quotes are plain symbols to the framework's table.
                     {"\tid_1", {"\t:9", "id_1:11"}},
                     {"'it''s'", {"':1", "it:11", "':1", "':1", "s:11", "':1"}},
                     {"http://x", {"http:11", "::1", "/:1", "/:1", "x:11"}},
                     // A lead byte that ends the row is a character of one byte.
                     {"ab\x82", {"ab:11", "\x82:2"}},
                     {"\x81", {"\x81:12"}},
                     {"\x88", {"\x88:18"}},
                     {"\x83\xF5", {"\x83:2", "\xF5:18"}},
                 });
}

TEST(FountainParser, DefaultColouringRecognisesItsOwnTokensInOrder) {
    const Scheme scheme = MakeFullScheme();
    ExpectTokens(*scheme, {
                              {"mail me@example.com now", {"mail:11", "me@example.com:22", "now:11"}},
                              {"@example.com", {"@:1", "example:11", ".:1", "com:11"}},
                              {"me@host", {"me:11", "@:1", "host:11"}},
                              // A run that holds no address, then one that does.
                              {"x-y me@host me@host.jp", {"x:11", "-:1", "y:11", "me:11", "@:1", "host:11",
                                                          "me@host.jp:22"}},
                              {"http://x.jp/a?b=1 z", {"http://x.jp/a?b=1:21", "z:11"}},
                              {"HTTP://x", {"HTTP:11", "::1", "//x:7"}}, // URL prefixes are case-sensitive
                              {"www.a@b.jp", {"www.a@b.jp:22"}},         // a mail address wins over a URL
                              {"a // b 'c'", {"a:11", "// b 'c':7"}},
                              {"'it''s' x", {"'it''s':26", "x:11"}},
                              {"'' x", {"'':26", "x:11"}},
                              {"'ab", {"'ab:26"}},
                              {"#$1F #12 # x #$G", {"#$1F:28", "#12:27", "#:27", "x:11", "#$:28", "G:11"}},
                              {"0x1F 0XaB", {"0x1F:23", "0XaB:23"}},
                          });
    scheme->Quotation = "\x81\x68"; // a double-byte delimiter is one character
    // The literal is split because a hex escape takes in as many hex digits as follow. Written
    // together, "\x68ab" would be read as one escape, as "a", "b" and "c" are hex digits. The
    // doubled delimiter in the middle stays inside the string, so the whole text is one token of
    // kind 26.
    const std::string quoted = "\x81\x68"
                               "ab\x81\x68\x81\x68"
                               "c\x81\x68";
    ExpectTokens(*scheme, {{"\x81\x41" + quoted, {"\x81\x41:12", quoted + ":26"}}});
}

TEST(FountainParser, SchemesInstallEntityAndVendorHandlersInTheTable) {
    const std::unique_ptr<TEntityFountain> scheme(TFountain::Create<TEntityFountain>());
    // An entity needs a known name and its semicolon. "&amp x" lacks the semicolon and "&nbspx;"
    // has an unknown name, so both fall back to kind 11 with the "&" kept in the token. For lead
    // byte 0x88 the second byte decides: 0x9E still gives kind 42, and 0x9F is back to the
    // ordinary kind 18.
    ExpectTokens(*scheme, {
                              {"&amp;", {"&amp;:41"}},
                              {"&AMP; x", {"&AMP;:41", "x:11"}},
                              {"&yuml;", {"&yuml;:41"}},
                              {"&amp x", {"&amp:11", "x:11"}},
                              {"&nbspx;", {"&nbspx:11", ";:1"}},
                              {"&", {"&:11"}},
                              {"\x87\x40\xED\x40\xFA\x40", {"\x87\x40:42", "\xED\x40:42", "\xFA\x40:42"}},
                              {"\x88\x9E\x88\x9F", {"\x88\x9E:42", "\x88\x9F:18"}},
                              {"\x87", {"\x87:42"}},
                          });
}

TEST(FountainParser, MapsKindsToTheColoursOfTheDefaultColouring) {
    const Scheme scheme = MakeFullScheme();
    TEditorColors& colors = *scheme->Colors();
    TFountainBracketItem* bracket = scheme->Brackets()->Add();
    bracket->SetLeftBracket("/*");
    bracket->SetRightBracket("*/");
    // Added in capitals while the case below scans "begin", so the lookup has to ignore case.
    scheme->ReserveWordList()->Add("BEGIN");
    const struct {
        std::string text;
        // Compared by address, so a case passes if the parser returns that very colour object, not
        // another with equal attributes. Null means that the token has no colour, as for a tab.
        const TFountainColor* color;
    } cases[] = {
        {"abc", colors.Ank()},
        {"+", colors.Symbol()},
        {"12", colors.Int()},
        {"0x1F", colors.Int()},
        {"\x82\xA0", colors.DBCS()},
        {"\xB1", colors.DBCS()},
        {"http://a", colors.Url()},
        {"a@b.c", colors.Mail()},
        {"// x", colors.Comment()},
        {"'s'", colors.Str()},
        {"#1", colors.Str()},
        {"#$1", colors.Str()},
        {"\t", nullptr},
        {"/* x */", bracket->ItemColor()},
        {"begin", colors.Reserve()},
    };
    // One parser serves all the cases. It is made after the brackets, words and options are set.
    const auto parser = scheme->CreateParser();
    for (const auto& c : cases) {
        // The fresh row state makes the case start outside brackets and cut tokens, whatever the
        // case before it left behind. The text belongs to the cases array, so the pointer stays
        // valid during the scan.
        parser->NewData(c.text.c_str(), TRowAttributeData());
        // The colour asked for next is that of the token just scanned, so there has to be one.
        ASSERT_NE(parser->NextToken(), 0) << c.text;
        EXPECT_EQ(parser->TokenToFountainColor(), c.color) << c.text;
    }
}

TEST(FountainParser, RefusesToScanWithoutAScheme) {
    try {
        TEditorParser parser(nullptr);
        // FAIL records the failure and returns from the test, so a constructor that accepts null
        // can't pass unnoticed.
        FAIL() << "made a parser without a scheme";
    } catch (const EFountainError& error) {
        EXPECT_STREQ(error.what(), "TFountainParser.Create need instance of TFountain");
    }
}

// Feeds random rows and random row states to a scheme with its recognisers on, and checks that the
// tokens together are no longer than the row. It also runs the scanner over lead bytes, quotes and
// bracket texts cut off at the row end.
TEST(FountainParser, ScanningArbitraryBytesEndsWithinTheText) {
    const std::unique_ptr<TEntityFountain> scheme(TFountain::Create<TEntityFountain>());
    scheme->Mail = scheme->Url = scheme->ControlCode = true;
    scheme->Commenter = "//";
    scheme->Quotation = "\"";
    scheme->HexPrefix = "$";
    // The second bracket has an empty right text, so the random rows also meet brackets that can't
    // be closed by a match.
    for (const auto& [left, right] : {std::pair{"/*", "*/"}, {"<!", ""}}) {
        TFountainBracketItem* item = scheme->Brackets()->Add();
        item->SetLeftBracket(left);
        item->SetRightBracket(right);
    }
    const std::string alphabet =
        std::string("\x81\x82\x83\x88\x9F\xE0\xEB\xFC\xFD\xA1\xB1\x40\x5B\x7F\xF1", 15) +
        "'\"#$@.&/*:<!0aZ_ \t\r\n;e+-";
    // A fixed seed gives the same rows on every run, so the round number printed on failure is
    // enough to find the row again.
    QRandomGenerator random(1234);
    for (int round = 0; round < 3000; ++round) {
        // The upper bound is exclusive, so rows are 1 to 23 bytes long.
        std::string text(random.bounded(1, 24), ' ');
        for (char& c : text)
            c = alphabet[random.bounded(static_cast<int>(alphabet.size()))];
        TRowAttributeData state;
        // Gives -2 to 2. Only 0 and 1 name one of the two brackets added above, so the parser also
        // has to cope with indexes outside the collection.
        state.BracketIndex = random.bounded(-2, 3);
        state.WrappedKind = static_cast<unsigned char>(random.bounded(0, 30));
        // Up to 39, which can be more than the row holds. The scan still has to stop at the row's
        // end.
        state.WrappedLength = random.bounded(0, 40);
        std::size_t scanned = 0;
        for (const std::string& token : ScanText(*scheme, text, state))
            scanned += token.size() - token.substr(token.rfind(':')).size();
        EXPECT_LE(scanned, text.size()) << round;
    }
}

// ---- Row states through the row store

struct Row {
    std::string text;
    // How the row ends: 0 at a line break, 1 where a wrap cuts the line and the next row continues
    // it, 2 for the last row of the text.
    int attribute;
};

// Ties a scheme, a row store and a recording view together. The store gets its parsers through the
// view, so a test may change the scheme after SetUp and the next rescan goes by the new settings.
class RowScan : public testing::Test {
protected:
    Scheme scheme = MakeScheme();
    TEditorScreenStrings store;
    RecordingView view;

    void SetUp() override {
        view.BracketsFull = true;
        // Makes a parser when the store asks for one, from the scheme as it is at that moment.
        view.MakeScanner = [this] { return scheme->CreateParser(); };
        store.AttachEditor(&view);
    }
    void AddBracket(const std::string& left, const std::string& right) {
        TFountainBracketItem* item = scheme->Brackets()->Add();
        item->SetLeftBracket(left);
        item->SetRightBracket(right);
    }
    // Fills the store afresh, so a test can call this more than once. RescanAll has to run before
    // ScanRows, which starts the rows from the states found in the store.
    std::vector<TTokenDump> Scan(const std::vector<Row>& rows) {
        store.Clear();
        for (const Row& row : rows)
            store.AddRow(row.text, row.attribute);
        store.RescanAll();
        return ScanRows(*scheme, store);
    }
};

TEST_F(RowScan, BlankRowsPassAnOpenBracketOn) {
    AddBracket("/*", "*/");
    EXPECT_EQ(Scan({{"a /* b", 0}, {"", 0}, {"   ", 0}, {"c */ d", 2}}),
              (std::vector<TTokenDump>{{"a:11", "/* b:6"}, {}, {}, {"c */:6", "d:11"}}));
    EXPECT_EQ(store.GetBracketIndex(3), 0);
}

// "<! b" leaves no token in the dump, and nothing is carried over, so "c" on the next row is plain
// text again.
TEST_F(RowScan, ABracketWithoutRightTextEndsTheRow) {
    AddBracket("<!", "");
    EXPECT_EQ(Scan({{"a <! b", 0}, {"c", 2}}), (std::vector<TTokenDump>{{"a:11"}, {"c:11"}}));
}

TEST_F(RowScan, ARightBracketCutByTheWrapClosesAtTheNextRowStart) {
    AddBracket("/*", "*/");
    EXPECT_EQ(Scan({{"x /* y *", 1}, {"/ z", 0}, {"w", 2}}),
              (std::vector<TTokenDump>{{"x:11", "/* y *:6"}, {"/:6", "z:11"}, {"w:11"}}));
    const TRowAttributeData state = store.GetRowAttributeData(1);
    EXPECT_EQ(state.WrappedKind, 6);
    EXPECT_EQ(state.WrappedLength, 1);
    EXPECT_EQ(store.GetBracketIndex(2), -1);
}

TEST_F(RowScan, TheBytesCarriedOverAWrapCountFromTheRowStartBlanksIncluded) {
    // The right text is five bytes long: "]" ends the first row and the other four, two blanks and
    // "]]", start the second. Counted from the first "]" after the blanks, four bytes would run on
    // over " y" as well.
    AddBracket("[[", "]  ]]");
    EXPECT_EQ(Scan({{"x [[ a ]", 1}, {"  ]] y", 0}, {"w", 2}}),
              (std::vector<TTokenDump>{{"x:11", "[[ a ]:6"}, {"]]:6", "y:11"}, {"w:11"}}));
}

TEST_F(RowScan, ALineCommentColoursTheWrappedRowsOfItsLineOnly) {
    scheme->Commenter = "//";
    // Rows 1 and 2 hold no "//" and get kind 7 just because the rows before them wrap. Row 2 ends
    // with a line break, which stops the comment before "h".
    EXPECT_EQ(Scan({{"a // b", 1}, {"cde", 1}, {"fg", 0}, {"h", 2}}),
              (std::vector<TTokenDump>{{"a:11", "// b:7"}, {"cde:7"}, {"fg:7"}, {"h:11"}}));
}

TEST_F(RowScan, TokensCutByTheWrapResumeOnTheNextRow) {
    scheme->Url = true;
    scheme->Quotation = "'";
    // Neither "ab" nor "cd" is in the list. Kind 8 for "cd" can therefore come just from looking
    // up the word joined across the wrap.
    scheme->ReserveWordList()->Add("abcd");
    const struct {
        std::vector<Row> rows;
        std::vector<TTokenDump> tokens;
    } cases[] = {
        {{{"foo ab", 1}, {"xy bar", 2}}, {{"foo:11", "ab:11"}, {"xy:11", "bar:11"}}},
        // A reserved word stays one in its second part.
        {{{"x ab", 1}, {"cd y", 2}}, {{"x:11", "ab:11"}, {"cd:8", "y:11"}}},
        // The token runs through a row that wraps again.
        {{{"aaa", 1}, {"bbb", 1}, {"ccc", 2}}, {{"aaa:11"}, {"bbb:11"}, {"ccc:11"}}},
        {{{"see http://ex", 1}, {"ample.jp/ ok", 2}},
         {{"see:11", "http://ex:21"}, {"ample.jp/:21", "ok:11"}}},
        // A string goes on over a wrap, not over a line end.
        {{{"x 'ab", 1}, {"cd' y", 0}, {"'ef", 0}, {"gh' z", 2}},
         {{"x:11", "'ab:26"}, {"cd':26", "y:11"}, {"'ef:26"}, {"gh:11", "' z:26"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scan(c.rows), c.tokens) << c.rows.front().text;
}

TEST_F(RowScan, AnEditRescansTheRowsBelowWithTheScheme) {
    AddBracket("/*", "*/");
    // Replaces no rows at row 0, so this inserts three. The test goes through UpdateRows and not
    // Scan, so the states it checks come from the edits' own rescans.
    store.UpdateRows(0, 0, "a\r\nb\r\nc");
    EXPECT_EQ(store.GetBracketIndex(2), -1);
    // Replaces one row. The line break at the end keeps the new text from joining the row below.
    // Opening the bracket here changes rows 1 and 2, which the edit didn't touch.
    store.UpdateRows(0, 1, "/* a\r\n");
    EXPECT_EQ(ScanRows(*scheme, store), (std::vector<TTokenDump>{{"/* a:6"}, {"b:6"}, {"c:6"}}));
    store.UpdateRows(1, 1, "b */\r\n");
    EXPECT_EQ(ScanRows(*scheme, store), (std::vector<TTokenDump>{{"/* a:6"}, {"b */:6"}, {"c:11"}}));
}

TEST_F(RowScan, AnEditThatKeepsTheStatesRescansNoFurtherRow) {
    std::string text;
    for (int k = 0; k < 40; ++k)
        text += "line " + std::to_string(k) + "\r\n";
    store.UpdateRows(0, 0, text);
    // Row 5 gets new text but leaves the state of row 6 as it was, so none of the rows below needs
    // another scan.
    store.UpdateRows(5, 1, "line 5x\r\n");
    EXPECT_EQ(store.LastChange().RescannedRowCount, 0);
}

TEST_F(RowScan, BracketItemsPastTheStoredLimitAreNeverOpened) {
    // A component stream can fill the collection past its limit; a row could not keep such an item.
    for (int i = 0; i <= TFountainBracketCollection::kMaxBracketItems; ++i) {
        auto item = std::make_unique<TFountainBracketItem>();
        item->SetLeftBracket(std::string("<") + static_cast<char>('a' + i));
        item->SetRightBracket(">");
        scheme->Brackets()->AddItem(std::move(item));
    }
    // "<n" is item 13, the last one within the limit, and still opens and carries on to the next
    // row. "<o" is item 14 and is scanned as plain text.
    EXPECT_EQ(Scan({{"<n x", 0}, {"y", 2}}), (std::vector<TTokenDump>{{"<n x:6"}, {"y:6"}}));
    EXPECT_EQ(Scan({{"<o x", 0}, {"y", 2}}), (std::vector<TTokenDump>{{"<:1", "o:11", "x:11"}, {"y:11"}}));
}

} // namespace

#include "FountainParserTest.moc"
