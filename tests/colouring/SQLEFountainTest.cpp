/*
 * Checks a scheme whose comment signs, quotations, prefixes and word lists are set by the test
 * itself. Each test changes the settings on its own scheme and then scans; ScanColours creates a
 * new parser on each call, so settings changed between two calls count for the second. Where a
 * token list shows a number after a colon, it is the kind of the token rather than the name of its
 * colour.
 */
#include "tests/colouring/SchemeHarness.h"
#include "tests/colouring/UserSchemeSample.h"

#include <gtest/gtest.h>

namespace {

class UserScanner : public testing::Test {
protected:
    UserScheme scheme = MakeUserScheme();

    // Settings must be in place before the call. The rows do not affect one another, since each is
    // scanned from a blank state, and a failure names its row.
    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*scheme, row), tokens) << row;
    }
};

TEST_F(UserScanner, LineCommentsMayBeTiedToAColumn) {
    scheme->Commenters[0] = "*";
    // Columns count from 1: six blanks put the "*" at column 7, five put it at column 6, where it
    // is a mere symbol.
    scheme->CommenterByte = 7;
    ExpectColours({{"      * note", {"* note=Comment"}}, {"     * note", {"*=Symbol", "note=Ank"}}});
    // -1 lifts the tie, so the opening counts at either column.
    scheme->CommenterByte = -1;
    ExpectColours({{"      * note", {"* note=Comment"}}, {"     * note", {"* note=Comment"}}});
    // 0 and 1 both mean the first column.
    for (const int position : {0, 1}) {
        scheme->CommenterByte = position;
        ExpectColours({{"* a", {"* a=Comment"}}, {" * a", {"*=Symbol", "a=Ank"}}});
    }
    // No word boundary is needed, but the opening must start a token.
    scheme->Commenters[1] = "REM";
    ExpectColours({{"REMARK x", {"REMARK x=Comment"}}, {"XREM", {"XREM=Ank"}}});
}

TEST_F(UserScanner, QuotationsHaveNoEscape) {
    // Only the second quotation is given a different closing sign; the first one closes at the
    // next "'".
    scheme->Quotations[0] = "'";
    scheme->Quotations[1] = "<<";
    scheme->QuotationRights[1] = ">>";
    // A doubled quote closes one string and opens another. An unclosed quotation takes the rest of
    // the row. The second byte of "\x83\x5C" has the value of a backslash, and must neither escape
    // the quote nor split the character.
    ExpectColours({
        {"'it''s'", {"'it'=SingleQuotation", "'s'=SingleQuotation"}},
        {"a <<b>> c", {"a=Ank", "<<b>>=SingleQuotation", "c=Ank"}},
        {"a <<b", {"a=Ank", "<<b=SingleQuotation"}},
        {"'\x83\x5C' x", {"'\x83\x5C'=SingleQuotation", "x=Ank"}},
    });
}

TEST_F(UserScanner, APreProcessorLineEndsWhereItsCommentBegins) {
    scheme->PreProcesserStr = "#";
    scheme->Commenters[0] = "//";
    // The blank before the comment belongs to the preprocessor token. The sign need not be the
    // first on the row, as "a # b" shows.
    ExpectColours({{"#define A // x", {"#define A =PreProcesser", "// x=Comment"}}, {"a # b", {"a=Ank", "# b=PreProcesser"}}});
    // Openings of one and three bytes end the line at the comment too, never inside it.
    scheme->Commenters[0] = ";";
    ExpectColours({{"#x ; c", {"#x =PreProcesser", "; c=Comment"}}});
    scheme->Commenters[0] = "REM";
    ExpectColours({{"#x REM c", {"#x =PreProcesser", "REM c=Comment"}}});
    scheme->SetPreComment(false);
    // With the switch off the comment opening is ordinary text of the preprocessor line.
    ExpectColours({{"#x REM c", {"#x REM c=PreProcesser"}}});
}

TEST_F(UserScanner, LookAheadsStopAtTheRowEnd) {
    // Each row sits in a buffer of its own size, so a read past its end is caught.
    scheme->PreProcesserStr = "#";
    TFountainBracketItem* item = scheme->Brackets()->Add();
    item->SetLeftBracket("{{");
    item->SetRightBracket("}}");
    for (const char* opening : {";", "//", "REM"}) {
        scheme->Commenters[0] = opening;
        // The rows end zero to two bytes after the "#", some on a lead byte that has no second
        // byte, so that openings of one, two and three bytes are each looked for with too little
        // text left.
        for (const char* row : {"#", "#a", "#ab", "#\x8A", "#a\x8A", "x\x8A"})
            EXPECT_FALSE(ScanText(*scheme, row).empty()) << opening << " " << row;
    }
    // An opening bracket ends the preprocessor line as a comment does.
    EXPECT_EQ(ScanText(*scheme, "#ab {{c}}"), (TTokenDump{"#ab :60", "{{c}}:6"}));
}

TEST_F(UserScanner, PrefixedVariablesFollowTheirOwnCaseSwitch) {
    AddWords(*scheme->WorkerList(1), {"WK_"});
    AddWords(*scheme->WorkerList(2), {"S_", "\x8A\x61"});
    // List 2 now asks for the exact case, so "s_b" is no longer a match for "S_", while list 1
    // still takes "wk_" for "WK_". The part after the prefix, hyphens included, belongs to the
    // variable.
    scheme->Work2Case = true;
    ExpectColours({{"wk_name-2 x", {"wk_name-2=Work1", "x=Ank"}}, {"S_a s_b", {"S_a=Work2", "s_b=Ank"}}});
    scheme->Work1Case = true;
    scheme->Work2Case = false;
    // A double-byte prefix never matches another character through its folded second byte.
    ExpectColours({{"wk_name x", {"wk_name=Ank", "x=Ank"}}, {"\x8A\x61z \x8A\x41z", {"\x8A\x61z=Work2", "\x8A\x41=DBCS", "z=Ank"}}});
}

TEST_F(UserScanner, KeywordListsTakeTheirColoursAndCase) {
    AddWords(*scheme->ReserveWordList(), {"AA", "\x8C\x9F\x8D\xF5"});
    AddWords(*scheme->ReserveWordListN(2), {"Foo"});
    AddWords(*scheme->ReserveWordListN(5), {"bar"});
    // The hyphen joins "AA-BB" into one word, which is in no list, although "AA" alone is.
    ExpectColours({
        {"AA AA-BB aa", {"AA=Reserve", "AA-BB=Ank", "aa=Reserve"}},
        {"\x8C\x9F\x8D\xF5 FOO BAR", {"\x8C\x9F\x8D\xF5=Reserve", "FOO=Reserve2", "BAR=Reserve5"}},
    });
    scheme->SetCaseSensitive(true);
    ExpectColours({{"FOO Foo aa", {"FOO=Ank", "Foo=Reserve2", "aa=Ank"}}});
}

TEST_F(UserScanner, TokensCutByTheWrapKeepTheirColour) {
    scheme->Quotations[0] = "<<";
    scheme->QuotationRights[0] = ">>";
    scheme->Commenters[0] = "--";
    AddWords(*scheme->ReserveWordListN(3), {"keyword"});
    // The keyword starts at byte 18, so two of its bytes fit. The piece before the cut is listed
    // as plain text (11), the piece after it with the kind of its list (35).
    EXPECT_EQ(ScanWrapped(*scheme, "aaaaaaaaaaaaaaaaa keyword x", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaaaaaaaaa:11", "ke:11"}, {"yword:35", "x:11"}}));
    // The row after the wrap still knows where the quotation closes, also right at its start.
    EXPECT_EQ(ScanWrapped(*scheme, "aaaaaaaaaaaaaa <<q w e r>> b", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaaaaaa:11", "<<q w:38"}, {"e r>>:38", "b:11"}}));
    // 15 bytes of text and blank and the 5 of "<<qrs" fill the row exactly, so the next one begins
    // with the closing sign.
    EXPECT_EQ(ScanWrapped(*scheme, "aaaaaaaaaaaaaa <<qrs>> b", 20),
              (std::vector<TTokenDump>{{"aaaaaaaaaaaaaa:11", "<<qrs:38"}, {">>:38", "b:11"}}));
    const std::string text = "x <<a long quotation that goes on>> -- then a comment over the wrap\r\n"
                             "keyword <<\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8 and more text>> tail";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*scheme, text, width), ByteColours(*scheme, text)) << width;
}

} // namespace
