/*
 * Pins down how the Perl scheme colours text, as lists of tokens with the name of the colour each
 * is painted in. Single rows go through ScanColours, which starts from a blank state; texts of
 * several lines go through a screen store, so that here-documents, pod and nested literals are
 * carried from row to row. Two tests look at the states the store keeps instead: whether they are
 * right after an edit, and whether the rows of a here-document share one terminator string.
 */
#include "colouring/PerlFountain.h"
#include "engine/EditorScreenStrings.h"
#include "tests/engine/RecordingView.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class PerlFountain : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a switch set on the scheme in one test
    // does not reach the next.
    std::unique_ptr<TPerlFountain> perl{TFountain::Create<TPerlFountain>()};
};

TEST_F(PerlFountain, ColoursVariablesWordsStringsAndOperatorsOnARow) {
    // An expected entry is the token, "=" and the colour's property name, so "==Symbol" is the
    // sign "=" painted as a symbol.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"$_ $$ $1 @a %h @ x % 5",
         {"$_=PerlVar", "$$=PerlVar", "$1=PerlVar", "@a=PerlVar", "%h=PerlVar", "@=Symbol", "x=Ank", "%=Symbol",
          "5=Int"}},
        {"if IF If print PRINT do atan2 0x1F",
         {"if=Reserve", "IF=Reserve", "If=Reserve", "print=Constant", "PRINT=Constant", "do=Reserve", "atan2=Ank",
          "0x1F=Int"}},
        // The sub call takes its ";"; of two ampersands the second takes the word as a plain one.
        {"&sub; a &&word", {"&sub;=Ampersand", "a=Ank", "&=Symbol", "&word=Ank"}},
        // A slash before a blank, a comma or a digit divides; before anything else it opens a pattern.
        {"$a / 2, $b/2; m/x/g; $c =~ /y/i",
         {"$a=PerlVar", "/=Symbol", "2=Int", ",=Symbol", "$b=PerlVar", "/=Symbol", "2=Int", ";=Symbol",
          "m/=Pattern", "x=Pattern", "/=Pattern", "g=Ank", ";=Symbol", "$c=PerlVar", "==Symbol", "~=Symbol",
          "/=Pattern", "y=Pattern", "/i=Pattern"}},
        {"s{a{b}c}{d}gx;",
         {"s{=Pattern", "a=Pattern", "{=Pattern", "b=Pattern", "}=Pattern", "c=Pattern", "}=Pattern", "{=Pattern",
          "d=Pattern", "}gx=Pattern", ";=Symbol"}},
        {"s/a/b/g; tr/a-z/A-Z/cds;",
         {"s/=Pattern", "a=Pattern", "/=Pattern", "b=Pattern", "/g=Pattern", ";=Symbol", "tr/=Pattern",
          "a=Pattern", "-=Pattern", "z=Pattern", "/=Pattern", "A=Pattern", "-=Pattern", "Z=Pattern", "/cds=Pattern",
          ";=Symbol"}},
        {"print \"a\\\"b\" . 'c' . `ls` . qw(x y);",
         {"print=Constant", "\"=DoubleQuotation", "a=DoubleQuotation", "\\\"=DoubleQuotation", "b=DoubleQuotation",
          "\"=DoubleQuotation", ".=Symbol", "'c'=SingleQuotation", ".=Symbol", "`ls`=BackQuotation", ".=Symbol",
          "qw(=LiteralQuotation", "x=LiteralQuotation", "y=LiteralQuotation", ")=LiteralQuotation", ";=Symbol"}},
        {"$x = 1; # note", {"$x=PerlVar", "==Symbol", "1=Int", ";=Symbol", "# note=Comment"}},
        // Two "<" without a ";" ending the row start no here-document.
        {"print <<EOT . 1", {"print=Constant", "<=Symbol", "<=Symbol", "EOT=Ank", ".=Symbol", "1=Int"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*perl, row), tokens) << row;
}

TEST_F(PerlFountain, AHereDocumentColoursItsTagsUntilItsExactTerminator) {
    // Two near misses come before the real end: "EOT " with a blank behind it and " EOT" with one
    // before it. Had either ended the document, the EOT on the row after it would come out as a
    // plain word (Ank) and not as Here.
    const std::string text = "print <<\"EOT\";\r\n"
                             "<a href=\"x.html\" id=main>Tom &amp; Jerry</a>\r\n"
                             "EOT \r\n"
                             " EOT\r\n"
                             "EOT\r\n"
                             "$x;";
    const TRows expected = {
        {"print=Constant", "<<\"EOT\";=Here"},
        {"<=TagColor", "a=TagElement", "href=TagAttribute", "==TagColor", "\"x.html\"=DoubleQuotation",
         "id=TagAttribute", "==TagColor", "main=TagAttributeValue", ">=TagColor", "Tom=Here", "&amp;=Ampersand",
         "Jerry=Here", "<=TagColor", "/a=TagElement", ">=TagColor"},
        {"EOT=Here"},
        {"EOT=Here"},
        {"EOT=Here"},
        {"$x=PerlVar", ";=Symbol"}};
    EXPECT_EQ(ScanWrappedColours(*perl, text), expected);
    // A wrap may split a token in two, so token lists differ between widths; the colour of each
    // byte must not.
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*perl, text, width), ByteColours(*perl, text)) << width;

    // With the switch off, the "<" that was TagColor above is plain here-document text.
    perl->SetHereHtml(false);
    EXPECT_EQ(ScanWrappedColours(*perl, text)[1][0], "<=Here");
}

TEST_F(PerlFountain, AnEditToAnyRowOfAWrappedTerminatorLineReachesTheRowsAfterIt) {
    // At 20 the terminator line is rows 3 and 4; after an edit to either of them it no longer ends the
    // document, and the rows after it learn so (an edit to row 3 hands row 4 the state it had before).
    const std::string word = "TERMINATOR_OF_THE_TEXT_XY";
    // The word has 25 bytes, so the wrap cuts it into 20 and 5: "TERMINATOR_OF_THE_TE" and
    // "XT_XY". The opening line takes rows 0 and 1 and the body row 2, which puts the terminator
    // on rows 3 and 4.
    const std::string text = "print <<" + word + ";\r\nbody\r\n" + word + "\r\n$x;\r\n$y;\r\n";
    // The row numbers used below rest on this layout, so the test stops here if "$x;" is not row 5
    // or is still inside the document.
    ASSERT_EQ(ScanWrappedColours(*perl, text, 20)[5], (TTokenDump{"$x=PerlVar", ";=Symbol"}));
    CheckRowEditKeepsRowStates(*perl, text, 20, 3, "TERMINATOR_OF_THE_TX");
    CheckRowEditKeepsRowStates(*perl, text, 20, 4, "XT_XZ");
}

TEST_F(PerlFountain, AnEmptyTerminatorEndsAtTheFirstEmptyLine) {
    // The empty row has no tokens, yet it ends the document: "code" after it is an ordinary word
    // again.
    EXPECT_EQ(ScanWrappedColours(*perl, "print << \"\";\r\nline\r\n\r\ncode;"),
              (TRows{{"print=Constant", "<< \"\";=Here"}, {"line=Here"}, {}, {"code=Ank", ";=Symbol"}}));
}

TEST_F(PerlFountain, PodRunsFromAnEqualsSignAtColumnZeroToCut) {
    // The "=" inside "text = 1" is not at column zero and changes nothing. The "=cut here" row is
    // still a comment as a whole; the row after it is code.
    EXPECT_EQ(ScanWrappedColours(*perl, "=head1 Name\r\n\r\ntext = 1\r\n=cut here\r\n$x\r\n =head1 x"),
              (TRows{{"=head1 =Comment", "Name=Comment"},
                     {},
                     {"text=Comment", "==Comment", "1=Comment"},
                     {"=cut here=Comment"},
                     {"$x=PerlVar"},
                     {"==Symbol", "head1=Ank", "x=Ank"}}));
}

TEST_F(PerlFountain, ConstructsGoOnOverLinesButADoubleQuotedStringEndsAtItsLineEnd) {
    // The braces around c are counted as a pair, so q{ closes only at the "}" that begins the
    // third row. The open quote before s does not reach the fourth row, where y is a plain word.
    EXPECT_EQ(ScanWrappedColours(*perl, "q{ a\r\nb {c}\r\n}; x \"s\r\ny"),
              (TRows{{"q{=LiteralQuotation", "a=LiteralQuotation"},
                     {"b=LiteralQuotation", "{=LiteralQuotation", "c=LiteralQuotation", "}=LiteralQuotation"},
                     {"}=LiteralQuotation", ";=Symbol", "x=Ank", "\"=DoubleQuotation", "s=DoubleQuotation"},
                     {"y=Ank"}}));
    // The quoted "q{" must not open a literal, or the here-document behind it would go unnoticed.
    const std::string text = "my $s = qq{a {b} c} . s{x}{y}g . \"q{\" . <<E;\r\n<b>&lt;</b>\r\nE\r\n=pod\r\nz\r\n=cut\r\n";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*perl, text, width), ByteColours(*perl, text)) << width;
}

TEST_F(PerlFountain, DeepNestingNeitherWrapsRoundNorClosesEarly) {
    // The depth goes past 255, the most one byte can count. Row 0 opens the literal, rows 1 to 300
    // nest, rows 301 to 600 close those again, row 601 is still inside, row 602 closes the literal
    // and row 603 is code.
    std::string text = "q{\r\n";
    for (int i = 0; i < 300; ++i)
        text += "{\r\n";
    for (int i = 0; i < 300; ++i)
        text += "}\r\n";
    text += "x\r\n}\r\ny";
    const TRows rows = ScanWrappedColours(*perl, text);
    ASSERT_EQ(rows.size(), 604u);
    EXPECT_EQ(rows[601], (TTokenDump{"x=LiteralQuotation"}));
    EXPECT_EQ(rows[603], (TTokenDump{"y=Ank"}));
}

TEST_F(PerlFountain, EveryRowOfAHereDocumentSharesOneTerminator) {
    // With a copy in each of the 2000 rows the terminators alone would take 60 million bytes.
    const std::string terminator(30000, 'E');
    std::string text = "print <<" + terminator + ";\r\n";
    for (int i = 0; i < 2000; ++i)
        text += "line\r\n";
    text += terminator + "\r\n$x";
    TEditorScreenStrings store;
    RecordingView view;
    view.Store = &store;
    view.BracketsFull = true;
    view.MakeScanner = [this] { return perl->CreateParser(); };
    store.AttachEditor(&view);
    store.UpdateRows(0, 0, text);
    store.RescanAll();
    EXPECT_EQ(store.GetDataString(1), terminator);
    // Equal addresses, not just equal contents, show that the rows share one string. Row 2001 is
    // the terminator line itself and still carries the state; row 2002 follows it and must have
    // dropped it.
    for (int row = 2; row <= 2001; ++row)
        ASSERT_EQ(store.GetDataString(row).data(), store.GetDataString(1).data()) << row;
    EXPECT_EQ(store.GetElementIndex(2002), 0);
    EXPECT_TRUE(store.GetDataString(2002).empty());
    // view is declared after store and so destroyed before it; it has to be detached while it
    // still exists.
    store.DetachEditor(&view);
}

} // namespace
