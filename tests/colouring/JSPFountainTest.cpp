/*
 * Runs JSP pages through TJSPFountain and compares tokens by colour name or by kind. The cases
 * turn on where a word or sign stands, since plain text, a tag and a "<% %>" island treat the same
 * characters differently. The later tests check what passes from row to row, how the comment
 * colour reaches the brackets, and the fixed properties of the scheme.
 */
#include "colouring/JSPFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class JSPFountain : public testing::Test {
protected:
    std::unique_ptr<TJSPFountain> jsp{TFountain::Create<TJSPFountain>()};

    // The failing row is printed with the mismatch, as all cases of a test share this one
    // expectation.
    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*jsp, row), tokens) << row;
    }
};

TEST_F(JSPFountain, JavaWordsOnlyInIslandsAndSQLWordsEverywhereButAttributeNames) {
    // In an island the Reserve list wins: "public" is found there, "Public" misses it by case and
    // falls through to the Constant list, and "Class", found in neither, keeps the island's Script
    // colour.
    ExpectColours({
        // "public" is a Constant word too, which compares without regard to case.
        {"<% public Public %> public",
         {"<=TagColor", "%=Script", "public=Reserve", "Public=Constant", "%=Script", ">=TagColor",
          "public=Constant"}},
        {"<% class Class %> class",
         {"<=TagColor", "%=Script", "class=Reserve", "Class=Script", "%=Script", ">=TagColor", "class=-"}},
        {"select from <% select %>",
         {"select=Constant", "from=Constant", "<=TagColor", "%=Script", "select=Constant", "%=Script",
          ">=TagColor"}},
        {"<x select=1 max>",
         {"<=TagColor", "x=TagElement", "select=TagAttribute", "==TagColor", "1=TagAttributeValue",
          "max=TagAttribute", ">=TagColor"}},
        // An element name can be a Verb word, not a Constant one.
        {"<max><select>",
         {"<=TagColor", "max=Verb", ">=TagColor", "<=TagColor", "select=TagElement", ">=TagColor"}},
        {"<jsp:useBean id=\"b\">",
         {"<=TagColor", "jsp=Reserve", ":=TagAttribute", "useBean=Reserve", "id=TagAttribute", "==TagColor",
          "\"b\"=Str", ">=TagColor"}},
        // Quotes start strings inside tags and islands only.
        {"'a' <% \"b\" %>",
         {"'=Symbol", "a=-", "'=Symbol", "<=TagColor", "%=Script", "\"b\"=Script", "%=Script", ">=TagColor"}},
        {"sysdate GET_ERROR$", {"sysdate=Verb", "GET_ERROR=-", "$=Symbol"}},
    });
}

TEST_F(JSPFountain, ReferencesAreOneTokenEverywhere) {
    // A reference is one token with or without its ";", but its colour follows the place:
    // Ampersand in text, Script in an island.
    ExpectColours({
        {"&#169; & x &amp &lt;",
         {"&#169;=Ampersand", "&=Ampersand", "x=-", "&amp=Ampersand", "&lt;=Ampersand"}},
        {"<% &amp; %>", {"<=TagColor", "%=Script", "&amp;=Script", "%=Script", ">=TagColor"}},
        {"<a & b>", {"<=TagColor", "a=TagElement", "&=TagAttribute", "b=TagAttribute", ">=TagColor"}},
    });
    // Even with no digits and no ";" after the "x", the three bytes stay one token of kind 41.
    EXPECT_EQ(ScanText(*jsp, "&#x"), (TTokenDump{"&#x:41"}));
}

TEST_F(JSPFountain, AQuoteInAnIslandCommentHidesItsEnd) {
    EXPECT_EQ(ScanWrapped(*jsp, "<% /* it's */ x\r\ny */ z %>"),
              (TRows{{"<:28", "%:60", "/:7", "*:7", "it:7", "'s */ x:7"},
                     {"y:7", "*:7", "/:7", "z:60", "%:60", ">:29"}}));
}

TEST_F(JSPFountain, CommentBracketsTakeTheCommentColourOnceItIsSet) {
    EXPECT_EQ(ScanWrapped(*jsp, "<%-- a\r\nb --%> c"), (TRows{{"<%-- a:6"}, {"b --%>:6", "c:11"}}));
    EXPECT_EQ(ScanColours(*jsp, "<%-- a --%><!-- b -->"),
              (TTokenDump{"<%-- a --%>=Bracket1", "<!-- b -->=Bracket0"}));
    // Until a comment colour is set, both bracket items have an invalid colour, so the check after
    // SetComment cannot pass by a default.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(jsp->Brackets()->Items(i)->ItemColor()->Color().isValid()) << i;
    TFountainColor teal;
    teal.SetColor(Qt::darkCyan);
    jsp->SetComment(&teal);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(jsp->Brackets()->Items(i)->ItemColor()->Color(), QColor(Qt::darkCyan)) << i;
}

TEST_F(JSPFountain, TheMenuFlagReadsTrueWhateverWasStored) {
    // Storing false must succeed, as the property exists and takes a bool; the two reads below
    // still give true.
    ASSERT_TRUE(jsp->setProperty("HTMLMenuFlag", false));
    EXPECT_TRUE(jsp->property("HTMLMenuFlag").toBool());
    EXPECT_TRUE(jsp->GetHTMLMenuFlag());
    // The Java words compare with regard to case, the SQL words without.
    EXPECT_TRUE(jsp->ReserveWordList()->CaseSensitive());
    EXPECT_FALSE(jsp->ConstantWordList()->CaseSensitive());
    EXPECT_EQ(jsp->ReserveWordList()->Count(), 63);
    EXPECT_EQ(jsp->ConstantWordList()->Count(), 238);
    EXPECT_EQ(jsp->VerbWordList()->Count(), 117);
}

} // namespace
