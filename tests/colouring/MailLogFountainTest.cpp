/*
 * Runs mail text through TMailLogFountain, where the start of a line can decide the colour of all
 * of it. A line whose first byte is ">" is one token coloured by quoting depth, and one starting
 * with "|" is left as a single token too; other lines are split into words, addresses and
 * characters. The last test checks that the depth survives wrapping.
 */
#include "colouring/MailLogFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class MailLogFountain : public testing::Test {
protected:
    std::unique_ptr<TMailLogFountain> mail{TFountain::Create<TMailLogFountain>()};
};

TEST_F(MailLogFountain, ColoursAQuotedLineByItsDepth) {
    // Depth counts the marks before the text, with blanks allowed between them, and stops at 4:
    // five ">" still give Response4. A leading blank makes the line an ordinary one. In ">\x81"
    // the lone byte is no complete mark, so the depth stays 1.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"> quoted text", {"> quoted text=Response1"}},
        {">> x", {">> x=Response2"}},
        {"> > x", {"> > x=Response2"}},
        {">>> x", {">>> x=Response3"}},
        {">>>>> x", {">>>>> x=Response4"}},
        {" > x", {">=Symbol", "x=Ank"}},
        {"a > b", {"a=Ank", ">=Symbol", "b=Ank"}},
        // The double-byte marks count only after a first ">".
        {"\x81\x84 x", {"\x81\x84=DBCS", "x=Ank"}},
        {">\x81\x84 x", {">\x81\x84 x=Response2"}},
        {"> \x81\x74 \x81\x84> x", {"> \x81\x74 \x81\x84> x=Response4"}},
        // A mark's first byte ending the row.
        {">\x81", {">\x81=Response1"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*mail, row), tokens) << row;
}

TEST_F(MailLogFountain, ColoursUrlsKanaAndVendorCharacters) {
    // The lead byte of a two-byte character decides between DBCS and PlatformDependent, and does
    // so even when the row ends before the second byte, as in "x\x87".
    const std::pair<std::string, TTokenDump> cases[] = {
        {"see http://ex.jp/a me@ex.jp", {"see=Ank", "http://ex.jp/a=Url", "me@ex.jp=Mail"}},
        // "|" hides the rest of the line, URLs included.
        {"| see http://ex.jp/", {"| see http://ex.jp/=-"}},
        {"\xB1\xB2 \x87\x40 \xF0\x40 \x88\x9F \x8A\xBF", {"\xB1\xB2=Kana", "\x87\x40=PlatformDependent",
                                                         "\xF0\x40=PlatformDependent", "\x88\x9F=DBCS",
                                                         "\x8A\xBF=DBCS"}},
        {"\xED\x40\xFA\x40 12", {"\xED\x40=PlatformDependent", "\xFA\x40=PlatformDependent", "12=Int"}},
        {"x\x87", {"x=Ank", "\x87=PlatformDependent"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*mail, row), tokens) << row;
    const TFountainColor& warning = *mail->PlatformDependent();
    EXPECT_EQ(warning.BkColor(), QColor(Qt::black));
    EXPECT_EQ(warning.Color(), QColor(Qt::red));
}

TEST_F(MailLogFountain, AQuotedLineKeepsItsDepthOnEveryRowOfAWrap) {
    const std::string line = ">> " + std::string(45, 'q');
    // The 48 bytes make rows of 20, 20 and 8. The later rows have no ">" of their own, so 62, the
    // kind for depth 2, must be handed on, and it must end at the line break: "next" is 11.
    EXPECT_EQ(ScanWrapped(*mail, line + "\r\nnext", 20),
              (TRows{{line.substr(0, 20) + ":62"}, {line.substr(20, 20) + ":62"}, {line.substr(40) + ":62"},
                     {"next:11"}}));
    // A quoted line of 300 bytes on the row after a wide wrap is carried whole.
    const std::string wide = "> " + std::string(1298, 'w');
    EXPECT_EQ(ScanWrapped(*mail, wide, 1000), (TRows{{wide.substr(0, 1000) + ":61"}, {wide.substr(1000) + ":61"}}));
    const std::string text = "> quoted http://ex.jp/ text\r\nplain \xB1 \x87\x40 me@ex.jp words\r\n>> deeper";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*mail, text, width), ByteColours(*mail, text)) << width;
}

} // namespace
