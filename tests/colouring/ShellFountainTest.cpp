/*
 * Checks a shell colouring scheme by running short rows of shell text through the scan harness and
 * comparing the tokens and colour names with tables. A second test covers what passes from row to
 * row: a quote left open must not reach the next line, and a word wrap must not change the colour
 * of a byte.
 */
#include "colouring/ShellFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class ShellFountain : public testing::Test {
protected:
    // The unique_ptr owns the raw pointer that Create returns. The framework builds a new fixture
    // object for each test, so no test sees a scheme that another one has used.
    std::unique_ptr<TShellFountain> shell{TFountain::Create<TShellFountain>()};
};

// An expected entry splits at its last "=", so "==Constant" is the token "=" in the colour
// Constant.
TEST_F(ShellFountain, ColoursWordsVariablesStringsAndComments) {
    const std::pair<std::string, TTokenDump> cases[] = {
        // Inside a string "#" is text, a variable and "if" are string contents, a listed command is not.
        {"echo \"a # $HOME if echo\" # c",
         {"echo=Constant", "\"=DoubleQuotation", "a=DoubleQuotation", "#=DoubleQuotation", "$HOME=DoubleQuotation",
          "if=DoubleQuotation", "echo=Constant", "\"=DoubleQuotation", "# c=Comment"}},
        {"echo#x", {"echo=Constant", "#x=Comment"}},
        {"x=$# y=$? z=${n}",
         {"x=Ank", "==Constant", "$#=PerlVar", "y=Ank", "==Constant", "$?=PerlVar", "z=Ank", "==Constant",
          "$=Symbol", "{=Symbol", "n=Ank", "}=Symbol"}},
        {"if [ $a = 1 ]; then ! x; fi",
         {"if=Reserve", "[=Reserve", "$a=PerlVar", "==Constant", "1=Int", "]=Reserve", ";=Symbol", "then=Reserve",
          "!=Constant", "x=Ank", ";=Symbol", "fi=Reserve"}},
        {"\"[ exit ]\"",
         {"\"=DoubleQuotation", "[=DoubleQuotation", "exit=Constant", "]=DoubleQuotation", "\"=DoubleQuotation"}},
        // Back quotes, "<", "/" and the Perl operators are plain here.
        {"`ls -l` <<EOT; s/a/b/",
         {"`=Symbol", "ls=Constant", "-=Symbol", "l=Ank", "`=Symbol", "<=Symbol", "<=Symbol", "EOT=Ank", ";=Symbol",
          "s=Ank", "/=Symbol", "a=Ank", "/=Symbol", "b=Ank", "/=Symbol"}},
        {"&name & x %p @a 'q'", {"&name=Ank", "&=Symbol", "x=Ank", "%p=PerlVar", "@a=PerlVar", "'q'=SingleQuotation"}},
        {"echo \"a\\\"b\"", {"echo=Constant", "\"=DoubleQuotation", "a=DoubleQuotation", "\\\"=DoubleQuotation",
                             "b=DoubleQuotation", "\"=DoubleQuotation"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*shell, row), tokens) << row;
}

TEST_F(ShellFountain, StringsLeftOpenEndAtTheirLine) {
    EXPECT_EQ(ScanWrappedColours(*shell, "\"abc\r\nx 'd\r\ny"),
              (TRows{{"\"=DoubleQuotation", "abc=DoubleQuotation"}, {"x=Ank", "'d=SingleQuotation"}, {"y=Ank"}}));
    // The first line is 38 bytes long: a cut after 20 falls inside "echo", one after 23 just
    // before the opening quote, one after 31 just behind the closing quote, and 47 leaves the line
    // whole.
    const std::string text = "for f in *.sh; do echo \"$f: ok\" # list\r\ndone";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*shell, text, width), ByteColours(*shell, text)) << width;
}

} // namespace
