/*
 * Runs script text through TIssFountain and compares the tokens that come out. Single rows are
 * dumped as "text=colour", and text of several rows also as "text:kind", which shows the state one
 * row hands to the next. The fixture makes a new scheme for each test, so no test sees another's
 * changes.
 */
#include "colouring/IssFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class IssFountain : public testing::Test {
protected:
    std::unique_ptr<TIssFountain> iss{TFountain::Create<TIssFountain>()};
};

TEST_F(IssFountain, ColoursSectionsWordsCommentsAndStrings) {
    // Blanks between tokens are not dumped, but a token keeps those inside it, as in "; note". An
    // "=" token reads "==Symbol": text, separator, colour name.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"[Setup] x", {"[Setup]=Bracket0", "x=Ank"}},
        {"AppName=A appname", {"AppName=Reserve", "==Symbol", "A=Ank", "appname=Reserve"}},
        {"Flags: ignoreversion", {"Flags=Reserve", ":=Symbol", "ignoreversion=Constant"}},
        {"begin end x", {"begin=CodeKeyword", "end=CodeKeyword", "x=Ank"}},
        // ";" and "#" open a comment or a directive only at the row's first byte.
        {"; note", {"; note=Comment"}},
        {" ; note", {";=Symbol", "note=Ank"}},
        {"a ; b", {"a=Ank", ";=Symbol", "b=Ank"}},
        {"#define X 1", {"#define X 1=Script"}},
        {"a #b", {"a=Ank", "#=Symbol", "b=Ank"}},
        {"x // note", {"x=Ank", "// note=Comment"}},
        {"a / b", {"a=Ank", "/=Symbol", "b=Ank"}},
        {"'it''s' \"a'b\" 12", {"'it''s'=Quotation", "\"a'b\"=Quotation", "12=Int"}},
        // Mail addresses are tried before URLs.
        {"www.info@ex.jp http://ex.jp/", {"www.info@ex.jp=Mail", "http://ex.jp/=Url"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*iss, row), tokens) << row;
    EXPECT_EQ(iss->ReserveWordList()->Count(), 122);
    EXPECT_EQ(iss->ConstantWordList()->Count(), 38);
    EXPECT_EQ(iss->CodeKeywordList()->Count(), 19);
}

TEST_F(IssFountain, BracesAndDirectivesRunOverRows) {
    // Kinds are coarser than colours: "begin" is 11 like a plain word, though the table above
    // gives it CodeKeyword.
    EXPECT_EQ(ScanWrapped(*iss, "begin { a\r\nb\r\nc } end"),
              (TRows{{"begin:11", "{ a:6"}, {"b:6"}, {"c }:6", "end:11"}}));
    EXPECT_EQ(ScanWrappedColours(*iss, "{ a\r\nb\r\nc } x"),
              (TRows{{"{ a=Bracket1"}, {"b=Bracket1"}, {"c }=Bracket1", "x=Ank"}}));
    // A directive line wrapped over three rows stays one.
    const std::string directive = "#define " + std::string(40, 'D');
    // The line has 8 + 40 = 48 bytes, so the rows hold 20, 20 and 8.
    EXPECT_EQ(ScanWrapped(*iss, directive, 20),
              (TRows{{directive.substr(0, 20) + ":61"}, {directive.substr(20, 20) + ":61"},
                     {directive.substr(40) + ":61"}}));
}

TEST_F(IssFountain, AWordCutByAWrapKeepsItsKind) {
    const struct {
        std::string word;
        int restKind;
    } cases[] = {{"AppName", 8}, {"ignoreversion", 26}};
    // The 17 letters and a blank leave two bytes of the first row for the word: "Ap" is still 11,
    // and "pName" gets the carried kind 8.
    for (const auto& c : cases)
        EXPECT_EQ(ScanWrapped(*iss, "aaaaaaaaaaaaaaaaa " + c.word + " x", 20),
                  (TRows{{"aaaaaaaaaaaaaaaaa:11", c.word.substr(0, 2) + ":11"},
                         {c.word.substr(2) + ":" + std::to_string(c.restKind), "x:11"}}))
            << c.word;
    // Code keywords are not carried over a wrap, and no ";" or "#" here can come to a row's start.
    const std::string text = "Source: a, Flags: ignoreversion, AppName 'x y' // note\r\n#if X and more";
    // Bytes are compared because a wrap splits tokens, so token lists would differ even where the
    // colours agree.
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*iss, text, width), ByteColours(*iss, text)) << width;
}

} // namespace
