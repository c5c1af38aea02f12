/*
 * Pins down how the Ruby scheme colours text, first row by row through ScanColours and then over
 * several rows through the screen store. The wrapped tests compare the colour of each byte at some
 * width with that of the unwrapped text, which must agree wherever the cut falls: inside a
 * keyword, before a here-document tag or after a backslash.
 */
#include "colouring/RubyFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class RubyFountain : public testing::Test {
protected:
    std::unique_ptr<TRubyFountain> ruby{TFountain::Create<TRubyFountain>()};
};

TEST_F(RubyFountain, ColoursWordsNamesVariablesAndLiteralsOnARow) {
    const std::pair<std::string, TTokenDump> cases[] = {
        // Words are looked up with regard to case: "If" and "BEGIN" are constants.
        {"if If BEGIN begin end x", {"if=Reserve", "If=Constant", "BEGIN=Constant", "begin=Reserve", "end=Reserve",
                                     "x=Ank"}},
        {"def <=>(o)", {"def=Reserve", "<=>=Definition", "(=Symbol", "o=Ank", ")=Symbol"}},
        {"class << Foo", {"class=Reserve", "<< Foo=Definition"}},
        {"class << self", {"class=Reserve", "<< =Symbol", "self=Reserve"}},
        {"module M; class A < B", {"module=Reserve", "M=Definition", ";=Symbol", "class=Reserve", "A=Definition",
                                   "<=Symbol", "B=Constant"}},
        {"$0 $: $-w $~x @a @@b :sym? ::X",
         {"$0=GlobalVar", "$:=GlobalVar", "$-w=GlobalVar", "$~=Symbol", "x=Ank", "@a=InstanceVar", "@@b=ClassVar",
          ":sym?=RubySymbol", "::=Symbol", "X=Constant"}},
        {"a / b /c/im x", {"a=Ank", "/=Symbol", "b=Ank", "/c/im=Regexp", "x=Ank"}},
        // %q ends at the first ")" whatever the nesting; %w is no literal.
        {"%q(a(b) c %w(x)", {"%q(a(b)=Str", "c=Ank", "%=Symbol", "w=Ank", "(=Symbol", "x=Ank", ")=Symbol"}},
        {"%r{a}x %Q<b>", {"%r{a}x=Regexp", "%Q<b>=Str"}},
        // An append and an empty quoted word open no here-document.
        {"x << y; a <<\"\"", {"x=Ank", "<=Symbol", "<=Symbol", "y=Ank", ";=Symbol", "a=Ank", "<=Symbol", "<=Symbol",
                              "\"\"=Str"}},
        {"\"a#{b}\\\"\" 'c' # note", {"\"a#{b}\\\"\"=Str", "'c'=Str", "# note=Comment"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*ruby, row), tokens) << row;
}

// The words are given unsorted and two of them differ in case alone. All three must be kept and
// found, while "foo" and "Bar" match none and take the colours they have without the list.
TEST_F(RubyFountain, UserKeywordsAreFoundWithRegardToCaseWhateverTheirOrder) {
    TStringList words;
    for (const char* word : {"Foo", "bar", "FOO"})
        words.Add(word);
    ruby->SetUserKeyWordList(words);
    EXPECT_EQ(ruby->UserKeyWordList()->Count(), 3);
    EXPECT_EQ(ScanColours(*ruby, "Foo bar FOO foo Bar"),
              (TTokenDump{"Foo=UserKeyWord", "bar=UserKeyWord", "FOO=UserKeyWord", "foo=Ank", "Bar=Constant"}));
    // The user's words go into a list of their own; the built-in reserved words keep their number.
    EXPECT_EQ(ruby->ReserveWordList()->Count(), 36);
}

// A word cut by the wrap goes on in the colour it starts in, a reserved word that is also the user's
// keyword among them.
TEST_F(RubyFountain, AKeywordCutByTheWrapKeepsItsColour) {
    TStringList words;
    for (const char* word : {"while", "bar"})
        words.Add(word);
    ruby->SetUserKeyWordList(words);
    // "while" starts at byte 18 and "bar" at byte 24, so the widths from 10 to 30 move the cut
    // through both words, byte by byte: at 20, for instance, "wh" ends one row and "ile" begins
    // the next.
    const std::string text = "aaaaaaaaaaaaaaaaa while bar x";
    for (int width = 10; width <= 30; ++width)
        EXPECT_EQ(ByteColours(*ruby, text, width), ByteColours(*ruby, text)) << width;
}

TEST_F(RubyFountain, HereDocumentsEndAtTheirTerminatorAndTakeCommentsOnTheirLines) {
    // The indented "  EOS" does not end a document opened by a plain "<<EOS", as the string colour
    // of "f #" after it shows. A "#" starts a comment in " d # e", but not in "#{b}" nor as the
    // last character of the line.
    EXPECT_EQ(ScanWrappedColours(*ruby, "x = <<EOS\r\n a #{b} c\r\n d # e\r\n  EOS\r\nf #\r\nEOS\r\ny"),
              (TRows{{"x=Ank", "==Symbol", "<<EOS=Str"},
                     {"a #{b} c=Str"},
                     {"d =Str", "# e=Comment"},
                     {"EOS=Str"},
                     {"f #=Str"},
                     {"EOS=Str"},
                     {"y=Ank"}}));
    // With "<<-" the terminator may be indented. The quotes of the tag are not part of it, and the
    // blank inside them is: "  E E" ends the document.
    EXPECT_EQ(ScanWrappedColours(*ruby, "<<-'E E'\r\nx\r\n  E E\r\ny"),
              (TRows{{"<<-'E E'=Str"}, {"x=Str"}, {"E E=Str"}, {"y=Ank"}}));
}

TEST_F(RubyFountain, AHereDocumentTagCutByTheWrapIsStillOne) {
    // At width 20 the wrap cuts right after "<<": the tag that begins the next row is no terminator line.
    for (const std::string& tag : {std::string("EOS"), std::string("-EOS"), std::string("'EOS'")}) {
        // 14 blanks and the 6 bytes of "x = <<" fill 20 bytes, so at width 20 the whole tag moves
        // to the next row, where "EOS" alone looks just like the terminator. At 21 one byte of the
        // tag stays behind.
        const std::string text = std::string(14, ' ') + "x = <<" + tag + "\r\n text\r\nEOS\r\nputs 1\r\n";
        for (const int width : {20, 21})
            EXPECT_EQ(ByteColours(*ruby, text, width), ByteColours(*ruby, text)) << tag << " at width " << width;
    }
}

TEST_F(RubyFountain, BlocksStringsAndRegexpsGoOnOverLines) {
    // The last row has a blank before "=begin", so no block opens and the sign and the word are
    // coloured apart.
    EXPECT_EQ(ScanWrappedColours(*ruby, "=begin\r\nx\r\n=end\r\ny\r\n =begin"),
              (TRows{{"=begin=Comment"}, {"x=Comment"}, {"=end=Comment"}, {"y=Ank"}, {"==Symbol", "begin=Reserve"}}));
    // The backslash keeps the quote at the end of the first line from closing the string, which
    // then ends at the quote after b. The regexp takes its flags "mx" with it on the closing row.
    EXPECT_EQ(ScanWrappedColours(*ruby, "s = \"a\\\"\r\nb\" c\r\n/a\r\nb/mx y"),
              (TRows{{"s=Ank", "==Symbol", "\"a\\\"=Str"}, {"b\"=Str", "c=Ank"}, {"/a=Regexp"}, {"b/mx=Regexp", "y=Ank"}}));
}

TEST_F(RubyFountain, ABackslashAtAWrappedRowEndEscapesTheNextRowsFirstCharacter) {
    // The backslash is the 20th byte: the quote after it starts the next row.
    const std::string text = "\"" + std::string(18, 'a') + "\\\"b\" c /" + std::string(12, 'd') + "\\//i e";
    // The second row is full at 20 bytes too: 7 up to and including the opening slash, 12 times
    // "d" and a backslash. So of the two slashes that begin the third row the first is escaped and
    // the second closes the regexp, with "i" as its flag.
    EXPECT_EQ(ScanWrappedColours(*ruby, text, 20),
              (TRows{{"\"" + std::string(18, 'a') + "\\=Str"},
                     {"\"b\"=Str", "c=Ank", "/" + std::string(12, 'd') + "\\=Regexp"},
                     {"//i=Regexp", "e=Ank"}}));
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*ruby, text, width), ByteColours(*ruby, text)) << width;
}

} // namespace
