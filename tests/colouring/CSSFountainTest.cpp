/*
 * Checks how style sheet text is cut into tokens and coloured, where the same form means different
 * things inside and outside a block. The harness scans single rows, whole texts or texts wrapped
 * to a width, and the tests compare the tokens or the colour of each byte. Since a block or a
 * comment can run over several rows, the scheme has to carry its state from row to row.
 */
#include "colouring/CSSFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class CSSFountain : public testing::Test {
protected:
    std::unique_ptr<TCSSFountain> css{TFountain::Create<TCSSFountain>()};

    // The row is printed with a failure, as all cases of a table share this one check.
    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*css, row), tokens) << row;
    }
};

TEST_F(CSSFountain, ColoursSelectorsPropertiesAndValues) {
    ExpectColours({
        {"p { color: red; background-color: #FF0000; }",
         {"p=Reserve", "{=Symbol", "color=Reserve2", ":=-", "red=CSSColor", ";=-",
          "background-color=Reserve2", ":=-", "#FF0000;=CSSColor", "}=Symbol"}},
        // The ID form takes CssClass, the class form CssID.
        {"#main .note, BODY red {",
         {"#main=CssClass", ".note=CssID", ",=-", "BODY=Reserve", "red=CSSColor", "{=Symbol"}},
        {"# x", {"#=CssClass", "x=-"}},
        {"@import url(http://ex.jp/a.css);",
         {"@=Reserve", "import=Reserve", "url=-", "(=-", "http://ex.jp/a.css=Url", ")=-", ";=-"}},
        {"font-family: \"MS Gothic\"; -x",
         {"font-family=Reserve2", ":=-", "\"=-", "MS=-", "Gothic=-", "\"=-", ";=-", "-=-", "x=-"}},
        {"width: 12px Alpha()", {"width=Reserve2", ":=-", "12=-", "px=-", "Alpha=-", "(=-", ")=-"}},
    });
    // The table above shows both parts as "-"; only the codes 3 and 11 tell the number from its
    // unit.
    EXPECT_EQ(ScanText(*css, "12px"), (TTokenDump{"12:3", "px:11"}));
    EXPECT_TRUE(css->BracketIsComment(0));
}

TEST_F(CSSFountain, AGluedBraceKeepsTheBlockOpen) {
    // The brace in "#fff}" belongs to the value's token and closes nothing, so "#b" on the next
    // row is still coloured 62 as a value. The free-standing "}" then ends the block, although two
    // braces were opened, and "#d" gets 60 as a selector.
    EXPECT_EQ(ScanWrapped(*css, "p { color: #fff}\r\n#b { } .c}\r\n#d"),
              (TRows{{"p:11", "{:28", "color:11", "::1", "#fff}:62"},
                     {"#b:62", "{:28", "}:29", ".c}:61"},
                     {"#d:60"}}));
}

TEST_F(CSSFountain, CommentsRunOverRows) {
    // Both halves of the comment have code 6, and the brace inside it opens no block: "#c" after
    // it is a selector with code 60.
    EXPECT_EQ(ScanWrapped(*css, "a /* b { \r\n} */ #c"), (TRows{{"a:11", "/* b { :6"}, {"} */:6", "#c:60"}}));
    // The text has a comment over two rows and an address inside a block, so narrow widths cut
    // through both; each byte must keep the colour it has without wrapping.
    const std::string text = "body { margin: 0 } /* layout\r\n of the page */ #head .title { color: navy; "
                             "background: url(http://ex.jp/bg.png) #ABCDEF; }";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*css, text, width), ByteColours(*css, text)) << width;
}

TEST_F(CSSFountain, TheListsAreThePartsOfTheScheme) {
    // The counts pin the built-in word lists, so adding or removing a word means changing the
    // number here too.
    EXPECT_EQ(css->ReserveWordList()->Count(), 116);
    EXPECT_EQ(css->ReserveWordList2()->Count(), 161);
    EXPECT_EQ(css->CSSColorWordList()->Count(), 139);
    // The colour Url takes the place of the default colouring's switch in the published properties.
    EXPECT_EQ(css->property("Url").value<QObject*>(), css->Url());
}

} // namespace
