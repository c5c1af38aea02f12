#include "colouring/COBOLFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

class COBOLFountain : public testing::Test {
protected:
    std::unique_ptr<TCOBOLFountain> cobol{TFountain::Create<TCOBOLFountain>()};
};

TEST_F(COBOLFountain, ColoursTheSequenceAreaCommentsWordsAndLiterals) {
    const std::pair<std::string, TTokenDump> cases[] = {
        {"000100 IDENTIFICATION DIVISION.",
         {"000100=Sequence", "IDENTIFICATION=Reserve", "DIVISION=Reserve", ".=Symbol"}},
        // Six bytes whatever they are, blank and letters included.
        {"12 ABC DATA", {"12 ABC=Sequence", "DATA=Reserve"}},
        {"   123 X", {"123=Sequence", "X=Ank"}},
        {"ABC123 X", {"ABC123=Ank", "X=Ank"}},
        // The area never ends inside a double-byte character.
        {"12345\x8A\xBF" "A", {"12345=Sequence", "\x8A\xBF=DBCS", "A=Ank"}},
        {"12", {"12=Sequence"}},
        {"      * a comment line", {"* a comment line=Comment"}},
        {"       * not one", {"*=Symbol", "not=Reserve", "one=Ank"}},
        {"       MOVE A *> note", {"MOVE=Verb", "A=Ank", "*> note=Comment"}},
        {"       move Move END-PERFORM WS-COUNT A_B",
         {"move=Verb", "Move=Verb", "END-PERFORM=Verb", "WS-COUNT=Ank", "A=Ank", "_=Symbol", "B=Ank"}},
        {"       ADD 12 TO 3.5", {"ADD=Verb", "12=Int", "TO=Reserve", "3.5=Int"}},
        {"       'IT''S' \"open", {"'IT''S'=Str", "\"open=Str"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*cobol, row), tokens) << row;
}

TEST_F(COBOLFountain, CountsColumnsFromTheDisplayRow) {
    // The second display row of a wrapped line starts its own sequence area and column 7.
    EXPECT_EQ(ScanWrapped(*cobol, "       DISPLAY 'AB' 12345 X", 20),
              (std::vector<TTokenDump>{{"DISPLAY:11", "'AB':24"}, {"12345 :60", "X:11"}}));
    EXPECT_EQ(ScanWrapped(*cobol, "aaaaaaaaaaaaaaaaaaaa      *x", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaaaaaaaaaaaa:11"}, {"*x:7"}}));
}

TEST_F(COBOLFountain, ACutVerbGoesOnAsAReservedWord) {
    // MOVE is a verb and a reserved word: painted Verb, continued Reserve. Every built-in verb is a
    // reserved word too, so a verb list of its own shows a cut verb going on as one.
    EXPECT_EQ(ScanWrapped(*cobol, "       aaaaaaaaaa MOVE x", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaa:11", "MO:11"}, {"VE:8", "x:11"}}));
    TStringList verbs;
    verbs.Add("ZAP");
    cobol->SetVerbList(verbs);
    EXPECT_EQ(ScanWrapped(*cobol, "       aaaaaaaaaa ZAP x", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaa:11", "ZA:11"}, {"P:61", "x:11"}}));
    EXPECT_EQ(ScanColours(*cobol, "       ZAP MOVE"), (TTokenDump{"ZAP=Verb", "MOVE=Reserve"}));
}

} // namespace
