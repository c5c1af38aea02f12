/*
 * Checks how the XML colouring cuts text into tokens and which colour each token gets. Single rows
 * are compared token by token, by colour name or by number. Longer texts are scanned over several
 * rows, to show that a declaration, a CDATA section or a comment still open at the end of one row
 * goes on in the next. The last check wraps one text at several widths and expects the same colour
 * for each byte as without wrapping.
 */
#include "colouring/XMLFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class XMLFountain : public testing::Test {
protected:
    std::unique_ptr<TXMLFountain> xml{TFountain::Create<TXMLFountain>()};

    // EXPECT_EQ lets the remaining rows run after a mismatch, and the row in the message tells
    // which one failed.
    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*xml, row), tokens) << row;
    }
};

TEST_F(XMLFountain, NamesInTagsAndEntitiesInText) {
    // An unquoted value is coloured like an attribute name (b in a=b), a doubled quote stays
    // inside its value, and &lt without its semicolon gets Ank, not Ampersand.
    ExpectColours({
        {"<ns:item xml:lang='ja' a=b/>",
         {"<=TagColor", "ns:item=TagElement", "xml:lang=TagAttribute", "==Symbol", "'ja'=TagAttributeValue",
          "a=TagAttribute", "==Symbol", "b=TagAttribute", "/=TagColor", ">=TagColor"}},
        {"</ns:item>", {"<=TagColor", "/=TagColor", "ns:item=TagElement", ">=TagColor"}},
        {"<_a.b-1 c.d=\"x\"\"y\">",
         {"<=TagColor", "_a.b-1=TagElement", "c.d=TagAttribute", "==Symbol", "\"x\"\"y\"=TagAttributeValue",
          ">=TagColor"}},
        {"xml &amp; &lt &foo; 'q' 12",
         {"xml=Reserve", "&amp;=Ampersand", "&lt=Ank", "&foo=Ank", ";=Symbol", "'=Symbol", "q=Ank",
          "'=Symbol", "12=Int"}},
        {"<a & b>", {"<=TagColor", "a=TagElement", "&=Symbol", "b=TagAttribute", ">=TagColor"}},
        // No URLs, no mail addresses.
        {"http://ex.jp a@b.jp",
         {"http=Ank", ":=Symbol", "/=Symbol", "/=Symbol", "ex=Ank", ".=Symbol", "jp=Ank", "a=Ank", "@=Symbol",
          "b=Ank", ".=Symbol", "jp=Ank"}},
    });
    EXPECT_FALSE(xml->BracketIsComment(0));
}

// The second byte of a character can look like ASCII: \x5B in the sound mark is also '['. Scanning
// byte by byte would cut the attribute name there.
TEST_F(XMLFountain, JapaneseNames) {
    // Kanji, then hiragana, katakana and the prolonged sound mark in one attribute name.
    EXPECT_EQ(ScanText(*xml, "<\x8A\xBF\x8E\x9A \x82\xA0\x83\x41\x81\x5B=\"1\">"),
              (TTokenDump{"<:28", "\x8A\xBF\x8E\x9A:30", "\x82\xA0\x83\x41\x81\x5B:31", "=:1", "\"1\":25",
                          ">:29"}));
    // A full-width digit starts no name.
    EXPECT_EQ(ScanText(*xml, "<\x82\x4F\x82\x50>"), (TTokenDump{"<:28", "\x82\x4F\x82\x50:14", ">:29"}));
    // A lead byte at the end of the row is one byte, never the start of a name.
    EXPECT_EQ(ScanText(*xml, "<a\x8A"), (TTokenDump{"<:28", "a:30", "\x8A:18"}));
    EXPECT_EQ(ScanText(*xml, "<![CDA"), (TTokenDump{"<:28", "!:1", "[:1", "CDA:31"}));
}

TEST_F(XMLFountain, DeclarationsCommentsAndCDATARunOverRows) {
    EXPECT_EQ(ScanWrapped(*xml, "<?xml version=\"1.0\"\r\n encoding=\"x\"?><r>"),
              (TRows{{"<?xml version=\"1.0\":6"}, {"encoding=\"x\"?>:6", "<:28", "r:30", ">:29"}}));
    // The < inside the CDATA section opens no tag, and right after ]]> an entity is recognised
    // again.
    EXPECT_EQ(ScanWrapped(*xml, "<![CDATA[ a < b\r\n]]> &amp;<!-- c\r\n-->"),
              (TRows{{"<![CDATA[ a < b:6"}, {"]]>:6", "&amp;:41", "<!-- c:6"}, {"-->:6"}}));
    const std::string text =
        "<?xml version=\"1.0\"?>\r\n<root xmlns:x=\"urn:a\"><x:item id='1'>\x8A\xBF\x8E\x9A &amp; "
        "text</x:item><![CDATA[ <raw> ]]><!-- note --></root>";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*xml, text, width), ByteColours(*xml, text)) << width;
}

} // namespace
