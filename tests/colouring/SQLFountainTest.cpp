/*
 * Checks the SQL scheme: its word lists, prefixed variables, comments, quoted strings and the HTML
 * tags it recognises inside the code. Single rows are compared by colour name, wrapped ones by the
 * kind of each token or by the colour of each byte. The switch for quoted strings is turned on by
 * the tests that need it, since the scheme starts with it off.
 */
#include "colouring/SQLFountain3.h"
#include "tests/colouring/SchemeHarness.h"
#include "colouring/SchemeKit.h"

#include <gtest/gtest.h>

namespace {

class SQLFountain : public testing::Test {
protected:
    std::unique_ptr<TSQLFountain3> scheme{TFountain::Create<TSQLFountain3>()};

    // Reads the scheme as it stands at the time of the call, so one test can check the same text
    // before and after a switch.
    void ExpectColours(const std::vector<std::pair<std::string, TTokenDump>>& cases) {
        for (const auto& [row, tokens] : cases)
            EXPECT_EQ(ScanColours(*scheme, row), tokens) << row;
    }
};

TEST_F(SQLFountain, ColoursWordsByTheFirstListThatHoldsThem) {
    // Words match whatever their case. Quotes are plain symbols here and the text between them is
    // coloured like code, because the string switch is off.
    ExpectColours({
        {"SELECT select Select COMMIT", {"SELECT=DML", "select=DML", "Select=DML", "COMMIT=Commit"}},
        {"begin x := sysdate; end", {"begin=Reserve", "x=Ank", ":=Symbol", "==Symbol", "sysdate=Verb", ";=Symbol", "end=Reserve"}},
        // In both the constant and the verb list: the constant colour wins.
        {"USER uid", {"USER=Constant", "uid=Constant"}},
        {"dbms_output.put_line", {"dbms_output=Verb", ".=Symbol", "put_line=Ank"}},
        {"a || 'b'", {"a=Ank", "|=Reserve", "|=Reserve", "'=Symbol", "b=Ank", "'=Symbol"}},
        {"12.5 \"s\"", {"12.5=Int", "\"=Symbol", "s=Ank", "\"=Symbol"}},
        {"see http://ex.jp/ me@ex.jp", {"see=Ank", "http://ex.jp/=Url", "me@ex.jp=Mail"}},
        {"\x8A\xBF\x8E\x9A x", {"\x8A\xBF\x8E\x9A=DBCS", "x=Ank"}},
    });
}

TEST_F(SQLFountain, ColoursTagsWrittenInsideTheCode) {
    // After "<" a word that is a tag name takes the tag colour, while others keep theirs: in "a <
    // b AND c > d" the "b" is a tag, "AND" stays a constant and "c" a plain word. The "a" before
    // the "<" is not a tag, though it is one in "<a href". A ">" is a plain symbol when no tag is
    // open.
    ExpectColours({
        {"WHERE a < b AND c > d",
         {"WHERE=Constant", "a=Ank", "<=HTMLTagColor", "b=HTMLTagColor", "AND=Constant", "c=Ank", ">=HTMLTagColor", "d=Ank"}},
        {"x >= 1", {"x=Ank", ">=Symbol", "==Symbol", "1=Int"}},
        {"x => 1", {"x=Ank", "==Symbol", ">=Symbol", "1=Int"}},
        {"x <> 1", {"x=Ank", "<=HTMLTagColor", ">=HTMLTagColor", "1=Int"}},
        // "<" always opens a tag: the mode lasts to a later ">".
        {"x <= 1 font", {"x=Ank", "<=HTMLTagColor", "==Symbol", "1=Int", "font=HTMLTagColor"}},
        {"<TD></TABLE>", {"<=HTMLTagColor", "TD=HTMLTagColor", ">=HTMLTagColor", "<=HTMLTagColor", "/TABLE=HTMLTagColor", ">=HTMLTagColor"}},
        {"<BR/>", {"<=HTMLTagColor", "BR=HTMLTagColor", "/=Symbol", ">=HTMLTagColor"}},
        {"<font color=red>", {"<=HTMLTagColor", "font=HTMLTagColor", "color=Ank", "==Symbol", "red=Ank", ">=HTMLTagColor"}},
        {"<td align=center>", {"<=HTMLTagColor", "td=HTMLTagColor", "align=Ank", "==Symbol", "center=HTMLTagColor", ">=HTMLTagColor"}},
        {"<a href=http://x.jp/>", {"<=HTMLTagColor", "a=HTMLTagColor", "href=Ank", "==Symbol", "http://x.jp/=Url", ">=HTMLTagColor"}},
    });
}

TEST_F(SQLFountain, ColoursPrefixedVariablesAndComments) {
    // A prefix counts only at the start of a word, so "XWK_A" is plain. Hyphens belong to a
    // prefixed variable, and thus the "--" in "W_X--note" opens no comment; after the plain word
    // in "a-b" the hyphen is a symbol.
    ExpectColours({
        {"WK_TOTAL wk_total W_A-1 PO_ID", {"WK_TOTAL=Work1", "wk_total=Work1", "W_A-1=Work1", "PO_ID=Work2"}},
        {"XWK_A W_X--note", {"XWK_A=Ank", "W_X--note=Work1"}},
        {"a-b -- text", {"a=Ank", "-=Symbol", "b=Ank", "-- text=Comment"}},
        {"x /* c */ y", {"x=Ank", "/* c */=Bracket0", "y=Ank"}},
    });
    // Prefixes fold ASCII letters only: a double-byte prefix matches its own second byte alone.
    scheme->WorkerList1()->Add("\x8A\x61");
    ExpectColours({{"\x8A\x61x \x8A\x41x", {"\x8A\x61x=Work1", "\x8A\x41=DBCS", "x=Ank"}}});
}

TEST_F(SQLFountain, SingleQuotedStringsFollowTheDelimitterSwitch) {
    ExpectColours({{"'abc'", {"'=Symbol", "abc=Ank", "'=Symbol"}}});
    scheme->SetDelimitter(true);
    ExpectColours({{"x 'abc' y", {"x=Ank", "'abc'=Bracket1", "y=Ank"}}});
    EXPECT_EQ(scheme->Brackets()->Items(1)->ItemColor()->Color(), scheme->DelimitterColor()->Color());
    EXPECT_EQ(ScanWrapped(*scheme, "x 'ab\r\ncd' y"), (std::vector<TTokenDump>{{"x:11", "'ab:6"}, {"cd':6", "y:11"}}));
    // Turning it off takes the item away again and leaves the comment bracket.
    scheme->SetDelimitter(false);
    EXPECT_EQ(scheme->Brackets()->Count(), 1);
}

TEST_F(SQLFountain, CommentsRunOverRowsAsTheyShould) {
    EXPECT_EQ(ScanWrapped(*scheme, "/* a\r\nb\r\nc */ d"), (std::vector<TTokenDump>{{"/* a:6"}, {"b:6"}, {"c */:6", "d:11"}}));
    // A line comment goes on over the wrapped rows of its line, not onto the next line.
    EXPECT_EQ(ScanWrapped(*scheme, "x -- a comment that is long\r\ny", 20),
              (std::vector<TTokenDump>{{"x:11", "-- a comment that :7"}, {"is long:7"}, {"y:11"}}));
}

TEST_F(SQLFountain, AListWordCutByTheWrapKeepsItsListOnTheNextRow) {
    // The word starts at byte 18 of 20, so the wrap cuts it after two bytes.
    const struct {
        const char* word;
        // The kind the rest of the word has on the second row, one number for each list.
        int restKind;
    } cases[] = {
        {"WHERE", 26}, {"select", 62}, {"COMMIT", 61}, {"substr", 60}, {"BEGIN", 8},
        // In two lists: painted and continued as a constant.
        {"USER", 26},
    };
    for (const auto& c : cases) {
        const std::string word = c.word;
        // For "WHERE" the rows are expected to end in "WH:11" and to begin with "ERE:26": the
        // first piece is listed as a plain word, and only the second shows which list the whole
        // word was found in.
        EXPECT_EQ(ScanWrapped(*scheme, "aaaaaaaaaaaaaaaaa " + word + " x", 20),
                  (std::vector<TTokenDump>{{"aaaaaaaaaaaaaaaaa:11", word.substr(0, 2) + ":11"},
                                           {word.substr(2) + ":" + std::to_string(c.restKind), "x:11"}}))
            << word;
    }
}

TEST_F(SQLFountain, WrappingDoesNotChangeHowAStatementIsColoured) {
    scheme->SetDelimitter(true);
    // Puts the constructs that depend on earlier text into one statement: a block comment over a
    // line end, a tag-free use of brackets, a string with a colon, and an address inside a line
    // comment.
    const std::string text =
        "CREATE OR REPLACE PROCEDURE p_calc(PI_ID IN NUMBER) IS /* block\r\n"
        "   comment */ BEGIN SELECT nvl(sum(amount), 0) INTO WK_TOTAL FROM orders WHERE id = PI_ID;\r\n"
        "   dbms_output.put_line('total: ' || WK_TOTAL); -- trace it to http://ex.jp/log\r\n"
        "   COMMIT; EXCEPTION WHEN NO_DATA_FOUND THEN ROLLBACK; END;";
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*scheme, text, width), ByteColours(*scheme, text)) << width;
}

TEST_F(SQLFountain, KeepsItsOwnTextColoursWhenATemplateIsApplied) {
    TFountainColor grey;
    grey.SetColor(Qt::gray);
    // The grey goes to the colours that follow a template, such as Work1 and HTMLTagColor. Comment
    // and Verb must come out with the values they had.
    scheme->ApplyColorToProps(scheme.get(), grey, TFountain::kApplyColor);
    EXPECT_EQ(scheme->Comment()->Color(), WinColor(0x008000));
    EXPECT_EQ(scheme->Verb()->Color(), WinColor(0x000080));
    EXPECT_EQ(scheme->Work1()->Color(), QColor(Qt::gray));
    EXPECT_EQ(scheme->HTMLTagColor()->Color(), QColor(Qt::gray));
}

} // namespace
