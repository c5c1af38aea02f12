/*
 * Pins how the VB and Java schemes cut text into tokens and colour them. Single rows go through
 * ScanColours, which names each token's colour; texts of several rows go through ScanWrapped,
 * which gives a numeric kind per token on each display row, and ByteColours compares wrapped with
 * unwrapped painting. Each test creates its own schemes, so the colours changed by the last test
 * reach no other.
 */
#include "colouring/JAVAFountain.h"
#include "tests/colouring/SchemeHarness.h"
#include "colouring/VBFountain.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

TEST(VBFountain, ColoursWordsCommentsAndStrings) {
    const std::unique_ptr<TVBFountain> vb(TFountain::Create<TVBFountain>());
    // Doubled quotes stay inside a VB string, so "say ""hi""" is one token and only the apostrophe
    // after it begins a comment.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"If if IF dim", {"If=Reserve", "if=Reserve", "IF=Reserve", "dim=Constant"}},
        {"a 'x", {"a=Ank", "'x=Comment"}},
        {"REM note", {"REM=Ank", "note=Ank"}},
        {"s = \"say \"\"hi\"\"\" ' c", {"s=Ank", "==Symbol", "\"say \"\"hi\"\"\"=Str", "' c=Comment"}},
        {"x /* y */ z", {"x=Ank", "/* y */=Bracket0", "z=Ank"}},
        {"a -- b", {"a=Ank", "-=Symbol", "-=Symbol", "b=Ank"}},
        {"see http://ex.jp/ me@ex.jp", {"see=Ank", "http://ex.jp/=Url", "me@ex.jp=Mail"}},
        {"12.5 &H1F", {"12.5=Int", "&=Symbol", "H1F=Ank"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*vb, row), tokens) << row;
    // The block-comment bracket has no colour of its own: its text keeps the editor's colours.
    EXPECT_FALSE(vb->Brackets()->Items(0)->ItemColor()->Color().isValid());
    EXPECT_TRUE(vb->FileExtList()->IndexOf(".vbs") >= 0 && vb->FileExtList()->IndexOf(".bas") >= 0);
}

TEST(JAVAFountain, ColoursWordsNumbersCommentsAndStrings) {
    const std::unique_ptr<TJAVAFountain> java(TFountain::Create<TJAVAFountain>());
    // The // inside an address begins no comment, while a // after a blank does. A bare 0x with no
    // digits still counts as a number.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"if If IF String", {"if=Reserve", "If=Ank", "IF=Ank", "String=Ank"}},
        // In both lists: the reserved colour wins.
        {"import int", {"import=Reserve", "int=Constant"}},
        {"0x1F 0X1f 0755 0x 0.5", {"0x1F=Int", "0X1f=Int", "0755=Int", "0x=Int", "0.5=Int"}},
        {"a // text", {"a=Ank", "// text=Comment"}},
        {"a / b", {"a=Ank", "/=Symbol", "b=Ank"}},
        // A backslash does not keep the string open.
        {"\"a\\\"b\"", {"\"a\\\"=Str", "b=Ank", "\"=Str"}},
        {"'c' ''''", {"'c'=Str", "''''=Str"}},
        {"u = http://ex.jp/x", {"u=Ank", "==Symbol", "http://ex.jp/x=-"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*java, row), tokens) << row;
    EXPECT_EQ(ScanWrapped(*java, "0x1F 0x\r\n/* a\r\nb */ c"),
              (TRows{{"0x1F:60", "0x:60"}, {"/* a:6"}, {"b */:6", "c:11"}}));
    EXPECT_EQ(java->ConstantWordList()->Count(), 27);
}

// A word of the second list cut by the wrap keeps its colour on both rows; the wrap cuts it after two
// bytes (it starts at byte 18 of 20).
TEST(SQLFountain2, ACutConstantWordKeepsItsColourOnBothRows) {
    const std::unique_ptr<TVBFountain> vb(TFountain::Create<TVBFountain>());
    const std::unique_ptr<TJAVAFountain> java(TFountain::Create<TJAVAFountain>());
    // restKind is the kind expected of the piece on the second row: 26 for a word of the second
    // list, 8 for a reserved word.
    const struct {
        TFountain* scheme;
        std::string word;
        int restKind;
    } cases[] = {{vb.get(), "Dim", 26}, {vb.get(), "ElseIf", 8}, {java.get(), "static", 26},
                 {java.get(), "return", 8}, // in both lists: the reserved colour wins, as uncut
                 {java.get(), "while", 8}};
    for (const auto& c : cases) {
        const std::string text = "aaaaaaaaaaaaaaaaa " + c.word + " x";
        // For static the rows end and begin as "st" and "atic". The first piece has kind 11, like
        // the plain words, so its colour is checked by the ByteColours loop below.
        EXPECT_EQ(ScanWrapped(*c.scheme, text, 20),
                  (TRows{{"aaaaaaaaaaaaaaaaa:11", c.word.substr(0, 2) + ":11"},
                         {c.word.substr(2) + ":" + std::to_string(c.restKind), "x:11"}}))
            << c.word;
    }
    // The casts give both list elements one type, without which the braced list would not compile.
    for (TFountain* scheme : {static_cast<TFountain*>(vb.get()), static_cast<TFountain*>(java.get())}) {
        const std::string text = "Dim static aaaaaaaaaaaa Function function x";
        for (const int width : kWrapWidths)
            EXPECT_EQ(ByteColours(*scheme, text, width), ByteColours(*scheme, text)) << width;
    }
}

TEST(SQLFountain2, KeepsItsOwnTextColoursWhenATemplateIsApplied) {
    const std::unique_ptr<TJAVAFountain> java(TFountain::Create<TJAVAFountain>());
    TFountainColor grey;
    grey.SetColor(Qt::gray);
    java->ApplyColorToProps(java.get(), grey, TFountain::kApplyColor);
    EXPECT_EQ(java->Constant()->Color(), WinColor(WinColors::clPurple));
    EXPECT_EQ(java->Comment()->Color(), WinColor(WinColors::clGreen));
    // Shows that the template was really applied; without this check a call that changed nothing
    // would pass.
    EXPECT_EQ(java->TagColor()->Color(), QColor(Qt::gray));
}

} // namespace
