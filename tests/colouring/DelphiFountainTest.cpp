/*
 * Checks the Delphi scheme's tokens, colours and the modes it carries from row to row. The scheme
 * reads some words by context: a property declaration turns "read" and "write" into reserved
 * words, and an asm block gives its contents a number of their own. Expected values come either as
 * token numbers or as colour names, and some texts are checked in both forms because one number
 * can stand for words of different colours.
 */
#include "colouring/DelphiFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class DelphiFountain : public testing::Test {
protected:
    std::unique_ptr<TDelphiFountain> delphi{TFountain::Create<TDelphiFountain>()};
};

TEST_F(DelphiFountain, ColoursWordsCodesNumbersAndComments) {
    // Words match here whatever their case. A doubled quote stays inside its string, an unclosed
    // string runs to the end of the row, and a lone "$" still counts as a number. Each "#" code is
    // a token of its own, so "#13#10" gives two.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"property Count: Integer read FCount write SetCount default 0; read",
         {"property=Reserve", "Count=Ank", ":=Symbol", "Integer=Variable", "read=Reserve", "FCount=Ank",
          "write=Reserve", "SetCount=Ank", "default=Constant", "0=Int", ";=Symbol", "read=Ank"}},
        {"Begin BEGIN begin TStringList", {"Begin=Reserve", "BEGIN=Reserve", "begin=Reserve", "TStringList=Variable"}},
        {"#13#10 #$0D $FF $1A2B $", {"#13=Str", "#10=Str", "#$0D=Str", "$FF=Int", "$1A2B=Int", "$=Int"}},
        {"{ x } (* y *) {$R *.dfm} // z", {"{ x }=Bracket0", "(* y *)=Bracket1", "{$R *.dfm}=Bracket0", "// z=Comment"}},
        {"s := 'It''s' + 'open", {"s=Ank", ":=Symbol", "==Symbol", "'It''s'=Str", "+=Symbol", "'open=Str"}},
        {"a / b \"c\"", {"a=Ank", "/=Symbol", "b=Ank", "\"=Symbol", "c=Ank", "\"=Symbol"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*delphi, row), tokens) << row;
}

TEST_F(DelphiFountain, KeepsThePropertyAndAsmModesOverLines) {
    // The property mode outlives the line end, and the ";" closes it: "read" is 8 on the second
    // row but a plain 11 on the third.
    EXPECT_EQ(ScanWrapped(*delphi, "property Items: TList\r\n  read GetItems write SetItems;\r\nread"),
              (TRows{{"property:11", "Items:11", "::1", "TList:11"},
                     {"read:8", "GetItems:11", "write:8", "SetItems:11", ";:1"},
                     {"read:11"}}));
    // "public" ends the mode without any ";", so the "read" behind it is plain.
    EXPECT_EQ(ScanWrapped(*delphi, "property X: Integer\r\npublic read"),
              (TRows{{"property:11", "X:11", "::1", "Integer:11"}, {"public:11", "read:11"}}));
    // Inside the block even the comma and the digit get 62, and "end" is the first token outside
    // it.
    EXPECT_EQ(ScanWrapped(*delphi, "asm\r\n  mov eax, 1 and shl\r\nend; x"),
              (TRows{{"asm:11"}, {"mov:62", "eax:62", ",:62", "1:62", "and:62", "shl:62"}, {"end:11", ";:1", "x:11"}}));
    // The same text by colour: "and" and "shl" share number 62 with "mov" yet are painted as
    // constants, which the numbers alone would not show.
    EXPECT_EQ(ScanWrappedColours(*delphi, "asm\r\n  mov eax, 1 and shl\r\nend; x"),
              (TRows{{"asm=Constant"},
                     {"mov=AsmBlock", "eax=AsmBlock", ",=AsmBlock", "1=AsmBlock", "and=Constant", "shl=Constant"},
                     {"end=Reserve", ";=Symbol", "x=Ank"}}));
    const std::string text = "x := 1; asm mov eax, [ebx+4] ; shl eax, 2 end; property P: Cardinal read FP; y";
    // The text holds both modes, so a mode dropped at a wrap would recolour the bytes after it.
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*delphi, text, width), ByteColours(*delphi, text)) << width;
}

TEST_F(DelphiFountain, ACutWordKeepsItsColourOnlyWhenReserved) {
    // The wrap cuts the word after two bytes (it starts at byte 18 of 20); a constant or type name goes
    // on as a plain identifier.
    EXPECT_EQ(ScanWrappedColours(*delphi, "aaaaaaaaaaaaaaaaa procedure integer x", 20),
              (TRows{{"aaaaaaaaaaaaaaaaa=Ank", "pr=Reserve"}, {"ocedure=Reserve", "integer=Variable", "x=Ank"}}));
    EXPECT_EQ(ScanWrappedColours(*delphi, "aaaaaaaaaaaaaaaaa integer x", 20),
              (TRows{{"aaaaaaaaaaaaaaaaa=Ank", "in=Variable"}, {"teger=Ank", "x=Ank"}}));
}

TEST_F(DelphiFountain, CommentsRunOverRows) {
    EXPECT_EQ(ScanWrapped(*delphi, "{ a\r\nb } (* c\r\nd *) e"),
              (TRows{{"{ a:6"}, {"b }:6", "(* c:6"}, {"d *):6", "e:11"}}));
}

TEST_F(DelphiFountain, TurnsSmartIndentationOff) {
    EXPECT_FALSE(delphi->SmartIndentEnabled());
    // Bracket 1 is the "(* *)" pair.
    EXPECT_TRUE(delphi->BracketIsComment(1));
}

} // namespace
