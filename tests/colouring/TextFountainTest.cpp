/*
 * Tests the plain text scheme, with the mail log scheme beside it in one test, and the scheme that
 * colours nothing. Tables of single rows fix which tokens get a colour; wrapped texts then check
 * that the state stored per row carries a URL or mail address over the cut. The later tests
 * compare the scheme's fast row update with one that takes the tokens singly, and check that an
 * edit low in a line corrects the rows that depended on it.
 */
#include "colouring/MailLogFountain.h"
#include "engine/NoneFountain.h"
#include "tests/colouring/SchemeHarness.h"
#include "colouring/TextFountain.h"

#include <gtest/gtest.h>

namespace {

template <class T> std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(TFountain::Create<T>());
}

struct ColourCase {
    std::string row;
    TTokenDump tokens;
};

TEST(TextFountain, ColoursUrlsMailAddressesAndAddedWordsOnly) {
    const auto scheme = Make<TTextFountain>();
    scheme->ReserveWordList()->Add("todo");
    const ColourCase cases[] = {
        {"see http://ex.jp/a/b?q=1&r=2 now", {"see=-", "http://ex.jp/a/b?q=1&r=2=Url", "now=-"}},
        // The prefixes are case-sensitive.
        {"HTTP://ex.jp", {"HTTP=-", ":=-", "/=-", "/=-", "ex=-", ".=-", "jp=-"}},
        {"www.ex.jp", {"www.ex.jp=Url"}},
        // The comma belongs to the mail characters; without a "." after the "@" there is no address.
        {"to me@ex.jp, ok", {"to=-", "me@ex.jp,=Mail", "ok=-"}},
        {"me@host x", {"me=-", "@=-", "host=-", "x=-"}},
        {"TODO: 12 /* x */ 'y'", {"TODO=Reserve", ":=-", "12=-", "/=-", "*=-", "x=-", "*=-", "/=-", "'=-", "y=-", "'=-"}},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(ScanColours(*scheme, c.row), c.tokens) << c.row;
}

TEST(TextFountain, AUrlOrMailAddressCutByTheWrapKeepsItsKindOnBothRows) {
    const auto scheme = Make<TTextFountain>();
    // "0123456789 abc " takes 15 bytes, so "http:" fills the row up to 20. The rest,
    // "//example.jp/x", has no prefix of its own and can only be kind 21 through the state carried
    // into the second row.
    EXPECT_EQ(ScanWrapped(*scheme, "0123456789 abc http://example.jp/x end", 20),
              (std::vector<TTokenDump>{{"0123456789:3", "abc:11", "http::21"}, {"//example.jp/x:21", "end:11"}}));
    EXPECT_EQ(ScanWrapped(*scheme, "0123456789abcdef me@example.jp x", 20),
              (std::vector<TTokenDump>{{"0123456789:3", "abcdef:11", "me@:22"}, {"example.jp:22", "x:11"}}));
    const std::string text = "a http://example.jp/long/path/name?with=query and me@ex.jp,\r\n"
                             "\x93\xFA\x96\x7B\x8C\xEA www.example.jp/\x82\xA0 mail@host.example.jp";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*scheme, text, width), ByteColours(*scheme, text)) << width;
}

TEST(TextFountain, AnAddressOverManyRowsIsFoundFromItsFirstRowAndLostWithItsAt) {
    // The "@" has offset 3 + 30 + 1 + 30 = 64, which lies in the fourth row (bytes 60 to 78). The
    // first row has room for "to " and 17 of the "m".
    const std::string line = "to " + std::string(30, 'm') + "." + std::string(30, 'n') + "@example.com ok\r\nnext\r\n";
    const auto scheme = Make<TTextFountain>();
    // Four rows at 20: the address begins in the first, its "@" stands in the fourth.
    EXPECT_EQ(ScanWrapped(*scheme, line, 20).front().back(), "mmmmmmmmmmmmmmmmm:22");
    // Row 3, counted from 0, is the one with the "@". Replacing it with plain letters ends the
    // address, so the states that marked the rows above as mail are stale too, although the edit
    // lies below them.
    CheckRowEditKeepsRowStates(*scheme, line, 20, 3, "xxxxxxxxxxxxxxxxxxxx");
}

// The row update passes over runs of words and symbols without the per-token work (a megabyte line of
// "a-a-..." must rescan about as fast as ordinary text): the states it leaves are those of taking every
// token, where runs meet mail addresses, URLs, brackets, other tokens, wraps and the line's end.
TEST(TextFountain, RowUpdateOverRunsOfWordsAndSymbolsTakesEveryToken) {
    std::string run;
    for (int i = 0; i < 60; ++i)
        run += "a-";
    const std::string texts[] = {
        run,
        run + " me@ex.jp " + run + "x@y.z",
        "a-a-a-b@x.y-a-a-" + run + "@" + run,
        run + "http://ex.jp/" + run + "www" + run,
        "a-a-/* a-a- */a-a-/*" + run + "*/" + run + "/" + run + "*",
        "abcdefghijklmnopqrstuvwxyz-0123-" + run + "_" + run + "9.5e3-" + run,
        "a-a-\t-a-a-\x82\xA0\x82\xA2-a\x8A\xBF-a\xB1\xB2-" + run + "\x81",
        run + "\r\n> quoted a-a-" + run + "\r\n|a-a- " + run + "\r\n'a-" + run + "\r\n" + run + "\r\n",
    };
    // "a-" repeats every 2 bytes: width 20 always cuts a plain run behind a "-", while the odd
    // widths cut it behind an "a" and a "-" in turn.
    const std::vector<int> widths = {0, 17, 20, 23, 37};
    const auto text = Make<TTextFountain>();
    TFountainBracketItem* comment = text->Brackets()->Add();
    comment->SetLeftBracket("/*");
    comment->SetRightBracket("*/");
    const auto mail = Make<TMailLogFountain>();
    // The casts give both pointers the common base type, which the braced list needs to have a
    // single element type.
    for (TFountain* scheme : {static_cast<TFountain*>(text.get()), static_cast<TFountain*>(mail.get())})
        for (const std::string& t : texts)
            CheckRowUpdateTakesEveryToken(*scheme, t, widths);
}

TEST(NoneFountain, GivesNoTokenWhateverTheTextOrTheSchemesLists) {
    const auto scheme = Make<TNoneFountain>();
    scheme->ReserveWordList()->Add("if");
    TFountainBracketItem* item = scheme->Brackets()->Add();
    item->SetLeftBracket("/*");
    item->SetRightBracket("*/");
    const std::string text = "if /* comment\r\n'string' 12 http://ex.jp me@ex.jp\r\n\x8A\xBF\x8E\x9A */ end";
    for (const int width : {0, 20}) {
        const std::vector<TTokenDump> rows = ScanWrapped(*scheme, text, width);
        // The middle line is 33 bytes long and takes two rows at width 20; the other two lines fit
        // in one row each, which makes 4 rows instead of 3.
        EXPECT_EQ(rows.size(), width ? 4u : 3u);
        for (const TTokenDump& row : rows)
            EXPECT_TRUE(row.empty()) << width;
    }
    // A row that ends in the middle of a double-byte character gives no token either.
    EXPECT_EQ(ScanText(*scheme, "\x8A"), TTokenDump());
    EXPECT_TRUE(scheme->FileExtList()->Count() == 0);
}

} // namespace
