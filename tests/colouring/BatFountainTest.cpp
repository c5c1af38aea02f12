/*
 * Checks how rows of batch files are cut into tokens and coloured. Most cases pass a row and a
 * scheme to the harness and compare the token texts and colours it returns; one drives the parser
 * by hand to watch its scan position. The wrap test checks that breaking a line into display rows
 * does not change its colours.
 */
#include "colouring/BatFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class BatFountain : public testing::Test {
protected:
    std::unique_ptr<TBatFountain> bat{TFountain::Create<TBatFountain>()};
};

TEST_F(BatFountain, ColoursCommandsCommentsLabelsAndVariables) {
    // Blanks between tokens are not listed. The position of a word can decide its colour: after
    // two blanks "REM" still starts a comment, after four it begins at the fifth byte and is a
    // plain reserved word. A "%" without a partner ends at the next blank, so "%open" does not
    // swallow the rest of the row.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"ECHO echo Echo", {"ECHO=Reserve", "echo=Reserve", "Echo=Reserve"}},
        // REM and a blank or tab within the first four bytes of the row start a comment.
        {"rem text", {"rem text=Comment"}},
        {"  REM\tx", {"REM\tx=Comment"}},
        {"    rem x", {"rem=Reserve", "x=Ank"}},
        {"rem", {"rem=Reserve"}},
        {"remark x", {"remark=Ank", "x=Ank"}},
        // A label line only at the row's first byte; elsewhere the colon starts a word.
        {":loop here", {":loop here=Step"}},
        {" :loop x", {":loop=Ank", "x=Ank"}},
        {"echo %PATH% %1 x %% %ERRORLEVEL%", {"echo=Reserve", "%PATH%=Parc", "%1=Parc", "x=Ank", "%%=Parc",
                                              "%ERRORLEVEL%=Parc"}},
        {"%open to blank", {"%open=Parc", "to=Ank", "blank=Ank"}},
        {"copy \"a \"\"b\"\".txt\" x", {"copy=Reserve", "\"a \"\"b\"\".txt\"=Str", "x=Ank"}},
        {"#12 #$1F $FF 7", {"#12=-", "#$1F=-", "$FF=Int", "7=Int"}},
        {"see http://ex.jp/", {"see=Ank", "http=Ank", ":=Ank", "/=Symbol", "/=Symbol", "ex=Ank", ".=Symbol",
                               "jp=Ank", "/=Symbol"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*bat, row), tokens) << row;
    EXPECT_EQ(bat->ReserveWordList()->Count(), 71);
    EXPECT_EQ(bat->ConstantWordList()->Count(), 12);
    EXPECT_EQ(bat->Constant()->Color(), bat->Parc()->Color());
}

TEST_F(BatFountain, LookAheadsStopAtTheRowEnd) {
    // "RE" ends the text: the test of the byte after "M" must not read past the zero.
    for (const std::string row : {"R", "RE", "REM", "%", "#", "#$", "$"}) {
        // The buffer holds the row and its closing zero with no spare bytes, so a look-ahead past
        // the zero would leave the allocation.
        const auto text = std::make_unique<char[]>(row.size() + 1);
        std::copy(row.begin(), row.end(), text.get());
        text[row.size()] = '\0';
        const auto parser = bat->CreateParser();
        // The parser reads this text through the pointer, so the buffer has to live until the loop
        // is done. The scan position may come to rest on the zero but not behind it.
        parser->NewData(text.get(), TRowAttributeData());
        while (parser->NextToken())
            ASSERT_LE(parser->ScanPos, text.get() + row.size()) << row;
    }
}

TEST_F(BatFountain, ALabelLineKeepsItsColourOnEveryRowOfAWrap) {
    // The label is 46 bytes long, so a width of 20 cuts it into rows of 20, 20 and 6 bytes, each
    // coloured as a label although only the first starts with the colon.
    const std::string label = ":" + std::string(45, 'a');
    EXPECT_EQ(ScanWrapped(*bat, label + "\r\necho", 20),
              (TRows{{label.substr(0, 20) + ":63"}, {label.substr(20, 20) + ":63"}, {label.substr(40) + ":63"},
                     {"echo:11"}}));
    const std::string text = label + " x\r\nrem note %1 and more words here\r\necho %PATH% #12 \"a b\"";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*bat, text, width), ByteColours(*bat, text)) << width;
}

} // namespace
