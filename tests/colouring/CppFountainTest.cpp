/*
 * Checks how the C++ scheme cuts text into tokens and colours them, first on single rows and then
 * on texts broken into several. Each test gets a new scheme and compares a dump of its tokens with
 * a literal one. One form of dump pairs a token with the name of its colour, another with a
 * number, and the byte-wise form leaves out where tokens were cut. The scans over several rows
 * check what one row must hand on to the next.
 */
#include "colouring/CppFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class CppFountain : public testing::Test {
protected:
    std::unique_ptr<TCppFountain> cpp{TFountain::Create<TCppFountain>()};
};

TEST_F(CppFountain, ColoursWordsNumbersStringsAndComments) {
    // Reserved words match by case, so "int" is one and "Int" is not. "read" and "write" count as
    // reserved only after "property", until a ";" or a word such as "public" ends that mode.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"int Int INT", {"int=Reserve", "Int=Ank", "INT=Ank"}},
        {"0x1f 0XFF 0.5 12", {"0x1f=Int", "0XFF=Int", "0.5=Int", "12=Int"}},
        // A backslash does not escape the quote: the rest of the line starts a new string.
        {"s = \"a\\\"b\";", {"s=Ank", "==Symbol", "\"a\\\"=Str", "b=Ank", "\";=Str"}},
        {"c = 'x'; // note", {"c=Ank", "==Symbol", "'x'=Str", ";=Symbol", "// note=Comment"}},
        {"a / b /* c */", {"a=Ank", "/=Symbol", "b=Ank", "/* c */=Bracket0"}},
        // "#" opens a directive wherever it stands.
        {"x = a # b", {"x=Ank", "==Symbol", "a=Ank", "# b=PreProcessor"}},
        {"property int X read GetX write SetX; read",
         {"property=Ank", "int=Reserve", "X=Ank", "read=Reserve", "GetX=Ank", "write=Reserve", "SetX=Ank", ";=Symbol",
          "read=Ank"}},
        {"property X public: read", {"property=Ank", "X=Ank", "public=Reserve", ":=Symbol", "read=Ank"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*cpp, row), tokens) << row;
    EXPECT_EQ(cpp->SchemeMark, 2);
    EXPECT_TRUE(cpp->BracketIsComment(0));
}

TEST_F(CppFountain, ADirectiveLeavesItsCommentToTheCommentColourUnderPreComment) {
    const std::string row = "#include <a.h> // why /* and */";
    EXPECT_EQ(ScanColours(*cpp, row), (TTokenDump{"#include <a.h> =PreProcessor", "// why /* and */=Comment"}));
    EXPECT_EQ(ScanColours(*cpp, "#define X /* c */ 1"),
              (TTokenDump{"#define X =PreProcessor", "/* c */=Bracket0", "1=Int"}));
    // With the flag off the directive takes the rest of the row as one token, comment included.
    cpp->PreComment = false;
    EXPECT_EQ(ScanColours(*cpp, row), (TTokenDump{"#include <a.h> // why /* and */=PreProcessor"}));
}

TEST_F(CppFountain, ABlockCommentRunsOverRows) {
    EXPECT_EQ(ScanWrapped(*cpp, "a /* b\r\n// c\r\n\r\nd */ int"),
              (TRows{{"a:11", "/* b:6"}, {"// c:6"}, {}, {"d */:6", "int:11"}}));
    // A reserved word cut by the wrap keeps its colour on the next row.
    EXPECT_EQ(ScanWrapped(*cpp, "aaaaaaaaaaaaaaaaa unsigned x", 20),
              (TRows{{"aaaaaaaaaaaaaaaaa:11", "un:11"}, {"signed:8", "x:11"}}));
    const std::string text = "static int f(void) { return 0x1F; } /* done */ #if X // y";
    // The unwrapped scan is the reference, so a state lost at a row break shows up as a byte of
    // another colour.
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*cpp, text, width), ByteColours(*cpp, text)) << width;
}

TEST_F(CppFountain, ATokenCutByAWideWrapReachesOnIntoTheNextRowWhole) {
    // 300 bytes of the name lie on the second row: more than a byte can count.
    const std::string name(1300, 'a');
    EXPECT_EQ(ScanWrapped(*cpp, name + " x", 1000), (TRows{{name.substr(0, 1000) + ":11"}, {name.substr(1000) + ":11", "x:11"}}));
}

} // namespace
