/*
 * Runs parameter and network configuration text through TOraFountain and compares token colours,
 * list sizes and default colours. The last test then wraps the text, to show that a listed word
 * keeps its colour when a row end cuts it. Each test makes its own scheme, as there is no fixture.
 */
#include "colouring/OraFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(OraFountain, ColoursParametersNetworkWordsAndComments) {
    const std::unique_ptr<TOraFountain> ora(TFountain::Create<TOraFountain>());
    // Brackets and "=" count as Reserve, while "-" and "/" are Symbol. Quotes open no string: each
    // is a Symbol and the words between them are split as usual. Words match in either case, and
    // "#" starts a comment anywhere in a row.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"db_block_size = 8192", {"db_block_size=Reserve", "==Reserve", "8192=Int"}},
        {"(ADDRESS = (PROTOCOL = TCP)(HOST = name)(PORT = 1521))",
         {"(=Reserve", "ADDRESS=Constant", "==Reserve", "(=Reserve", "PROTOCOL=Constant", "==Reserve", "TCP=Ank",
          ")=Reserve", "(=Reserve", "HOST=Constant", "==Reserve", "name=Ank", ")=Reserve", "(=Reserve",
          "PORT=Constant", "==Reserve", "1521=Int", ")=Reserve", ")=Reserve"}},
        {"SHARED_POOL_SIZE address", {"SHARED_POOL_SIZE=Reserve", "address=Constant"}},
        {"# text", {"# text=Comment"}},
        {"processes = 50 # after a value", {"processes=Reserve", "==Reserve", "50=Int", "# after a value=Comment"}},
        {"x = \"a b\" 'c'", {"x=Ank", "==Reserve", "\"=Symbol", "a=Ank", "b=Ank", "\"=Symbol", "'=Symbol", "c=Ank", "'=Symbol"}},
        {"x-y/z", {"x=Ank", "-=Symbol", "y=Ank", "/=Symbol", "z=Ank"}},
        {"see http://ex.jp/ dba@ex.jp", {"see=Ank", "http://ex.jp/=Url", "dba@ex.jp=Mail"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*ora, row), tokens) << row;
    EXPECT_EQ(ora->ConstantWordList()->Count(), 28);
    EXPECT_EQ(ora->ReserveWordList()->Count(), 206);
    EXPECT_EQ(ora->Int()->Color(), WinColor(WinColors::clFuchsia));
    // Str has a colour although no row above yields a token with it.
    EXPECT_EQ(ora->Str()->Color(), WinColor(WinColors::clLime));
    EXPECT_EQ(ora->Brackets()->Count(), 0);
}

TEST(OraFountain, ACutNetworkWordKeepsItsColourOnTheNextRow) {
    const std::unique_ptr<TOraFountain> ora(TFountain::Create<TOraFountain>());
    // The wrap at 20 cuts after "PR", since 17 letters and a blank come first. "OTOCOL" is no
    // listed word, so its kind 26 must come from the row before.
    EXPECT_EQ(ScanWrapped(*ora, "aaaaaaaaaaaaaaaaa PROTOCOL x", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaaaaaaaaa:11", "PR:11"}, {"OTOCOL:26", "x:11"}}));
    const std::string text = "(DESCRIPTION = (ADDRESS_LIST = (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521)))) # db1";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*ora, text, width), ByteColours(*ora, text)) << width;
}

} // namespace
