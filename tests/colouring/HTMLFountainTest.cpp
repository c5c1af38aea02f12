#include "colouring/MorvaHTMLFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class HTMLFountain : public testing::Test {
protected:
    std::unique_ptr<TMorvaHTMLFountain> html{TFountain::Create<TMorvaHTMLFountain>()};

    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*html, row), tokens) << row;
    }
};

TEST_F(HTMLFountain, PaintsElementNamesByTheirGroups) {
    ExpectColours({
        {"<TD><td></td>",
         {"<=TagColor", "TD=Nineth", ">=TagColor", "<=TagColor", "td=Nineth", ">=TagColor", "<=TagColor",
          "/td=Nineth", ">=TagColor"}},
        {"<html></BODY>",
         {"<=TagColor", "html=Reserve", ">=TagColor", "<=TagColor", "/BODY=Reserve", ">=TagColor"}},
        // "param" is a JSP action word before it is a name of the fifth group; "i" is no "include".
        {"<param name=x>",
         {"<=TagColor", "param=Reserve", "name=TagAttribute", "==TagColor", "x=TagAttributeValue",
          ">=TagColor"}},
        {"<i>", {"<=TagColor", "i=Third", ">=TagColor"}},
        {"<article>", {"<=TagColor", "article=-", ">=TagColor"}},
        {"<title><LinkRel>",
         {"<=TagColor", "title=TagWord", ">=TagColor", "<=TagColor", "LinkRel=TagWord", ">=TagColor"}},
        {"<jsp:include page=x>",
         {"<=TagColor", "jsp=Reserve", ":=TagAttribute", "include=Reserve", "page=TagAttribute", "==TagColor",
          "x=TagAttributeValue", ">=TagColor"}},
        {"</jsp:forward>", {"<=TagColor", "/jsp=Reserve", ":=TagAttribute", "forward=Reserve", ">=TagColor"}},
    });
    EXPECT_TRUE(html->GetHTMLMenuFlag());
    EXPECT_TRUE(html->BracketIsComment(1));
}

TEST_F(HTMLFountain, ColoursAttributesValuesAndEntities) {
    ExpectColours({
        {"<a href=x title='y'>",
         {"<=TagColor", "a=Thirteenth", "href=TagAttribute", "==TagColor", "x=TagAttributeValue",
          "title=TagAttribute", "==TagColor", "'y'=Str", ">=TagColor"}},
        {"<a href=http://ex.jp/>",
         {"<=TagColor", "a=Thirteenth", "href=TagAttribute", "==TagColor", "http://ex.jp/=Url",
          ">=TagColor"}},
        {"<img alt=\"a \x8A\xBF\">",
         {"<=TagColor", "img=Forth", "alt=TagAttribute", "==TagColor", "\"a \x8A\xBF\"=Str", ">=TagColor"}},
        // "=" with no value: the ">" still closes the tag.
        {"<a b=>c", {"<=TagColor", "a=Thirteenth", "b=TagAttribute", "==TagColor", ">=TagColor", "c=-"}},
        // Only a named entity with its semicolon is one; a numeric reference is not.
        {"&amp; &amp &#169;", {"&amp;=Ampersand", "&amp=-", "&=-", "#=Symbol", "169=-", ";=Symbol"}},
        {"<&>", {"<=TagColor", "&=Symbol", ">=TagColor"}},
        {"say \"hi\" me@ex.jp", {"say=-", "\"=Symbol", "hi=-", "\"=Symbol", "me@ex.jp=Mail"}},
        {"\xB1\xB2 \x87\x40 \x8A\xBF", {"\xB1\xB2=Kana", "\x87\x40=PlatformDependent", "\x8A\xBF=-"}},
    });
    // A vendor lead byte that ends the row is a character of one byte.
    EXPECT_EQ(ScanText(*html, "a\x87"), (TTokenDump{"a:11", "\x87:42"}));
}

TEST_F(HTMLFountain, CommentsAreBracketsInEveryState) {
    ExpectColours({
        // After the comment the sub state is the bracket's: b is no attribute name.
        {"<a <!-- c --> b>", {"<=TagColor", "a=Thirteenth", "<!-- c -->=Bracket0", "b=-", ">=TagColor"}},
        {"<comment>x</comment> <COMMENT>",
         {"<comment>x</comment>=Bracket1", "<=TagColor", "COMMENT=-", ">=TagColor"}},
    });
    EXPECT_EQ(ScanWrapped(*html, "<!-- a\r\n<b> -->c"), (TRows{{"<!-- a:6"}, {"<b> -->:6", "c:11"}}));
    TFountainColor red;
    red.SetColor(Qt::red);
    html->SetComment(&red);
    EXPECT_EQ(html->Brackets()->Items(0)->ItemColor()->Color(), QColor(Qt::red));
    EXPECT_EQ(html->Brackets()->Items(1)->ItemColor()->Color(), WinColor(WinColors::clGreen));
}

TEST_F(HTMLFountain, IslandsCarryTheirStateOverRows) {
    // "//" runs to the end of the row and swallows the "%>": the island stays open.
    EXPECT_EQ(ScanWrapped(*html, "<% int i = 0; // note %>\r\nx %> y"),
              (TRows{{"<:28", "%:61", "int:61", "i:61", "=:61", "0:61", ";:61", "// note %>:7"},
                     {"x:61", "%:61", ">:29", "y:11"}}));
    EXPECT_EQ(ScanWrapped(*html, "<% a /* b\r\nc <x>\r\nd */ e %>"),
              (TRows{{"<:28", "%:61", "a:61", "/:7", "*:7", "b:7"},
                     {"c:7", "<:7", "x:7", ">:7"},
                     {"d:7", "*:7", "/:7", "e:61", "%:61", ">:29"}}));
    // A "/" that starts a row never looks back at the row before.
    TRowAttributeData inComment;
    inComment.ElementIndex = HTMLTagKinds::InIslandComment;
    EXPECT_EQ(ScanText(*html, "/ b", inComment), (TTokenDump{"/:7", "b:7"}));
    EXPECT_EQ(ScanColours(*html, "<% x %>"),
              (TTokenDump{"<=TagColor", "%=Script", "x=Script", "%=Script", ">=TagColor"}));
}

TEST_F(HTMLFountain, WrappingDoesNotChangeHowAPageIsColoured) {
    const std::string page =
        "<html><body bgcolor=white>\r\n"
        "<table><tr><td align=center>&amp; x &copy; \xB1\xB2 \x87\x40</td></tr></table>\r\n"
        "<a href=http://ex.jp/a title='long title here'>link me@ex.jp</a>\r\n"
        "<% int i = 0; /* a comment\r\n"
        "   over rows */ out.print(i); %>\r\n"
        "<!-- page\r\n"
        " comment --><p>\x8A\xBF\x8E\x9A text</p><jsp:include page=x.jsp />";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*html, page, width), ByteColours(*html, page)) << width;
    // Element names cut by the wrap keep their group on the next row.
    EXPECT_EQ(
        ScanWrapped(*html, "aaaaaaaaaaaaaaaa <table> <title>", 20),
        (TRows{{"aaaaaaaaaaaaaaaa:11", "<:28", "ta:30"}, {"ble:66", ">:29", "<:28", "title:30", ">:29"}}));
    // A value that reaches far into the next row is carried whole.
    const std::string value(1300, 'v');
    const std::string long_ = "<a href=" + value + " title=\"" + std::string(400, 's') + "\">x</a>";
    EXPECT_EQ(ByteColours(*html, long_, 1000), ByteColours(*html, long_));
}

} // namespace
