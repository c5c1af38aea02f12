#include "engine/EditorScreenStrings.h"
#include "colouring/PHPFountain.h"
#include "tests/engine/RecordingView.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<TTokenDump>;

class PHPFountain : public testing::Test {
protected:
    std::unique_ptr<TPHPFountain> php{TFountain::Create<TPHPFountain>()};
};

TEST_F(PHPFountain, ColoursDelimitersVariablesAndWords) {
    const std::pair<std::string, TTokenDump> cases[] = {
        // "php" belongs to the delimiter only before a blank, a tab or the row end.
        {"<?PHP echo 1", {"<?PHP=Reserve5", "echo=Reserve2", "1=Int"}},
        {"<?php", {"<?php=Reserve5"}},
        {"<?PHPx", {"<?=Reserve5", "PHPx=Ank"}},
        {"<?ph", {"<?=Reserve5", "ph=Ank"}},
        {"$total_sum = count($a);", {"$total_sum=Work1", "==Symbol", "count=Reserve3", "(=Symbol", "$a=Work1",
                                     ")=Symbol", ";=Symbol"}},
        // The hyphen is a word character of a variable, so the arrow's ">" follows a "-".
        {"$a-$b", {"$a-=Work1", "$b=Work1"}},
        {"$obj->name", {"$obj-=Work1", ">=Symbol", "name=Ank"}},
        // Double quotes are symbols; the words between them are words.
        {"\"for count\"", {"\"=Symbol", "for=Reserve", "count=Reserve3", "\"=Symbol"}},
        {"'it''s' x", {"'it''s'=SingleQuotation", "x=Ank"}},
        // Keyword lists apply in HTML text too.
        {"count and for in text", {"count=Reserve3", "and=Reserve2", "for=Reserve", "in=Ank", "text=Ank"}},
        {"a /* b */ c <!-- d --> e", {"a=Ank", "/* b */=Bracket0", "c=Ank", "<!-- d -->=Bracket1", "e=Ank"}},
        {"http://ex.jp/ me@ex.jp", {"http://ex.jp/=Url", "me@ex.jp=Mail"}},
        // Outside PHP code "#" is no comment: it and the next character are one symbol.
        {"# x", {"# =Symbol", "x=Ank"}},
        {"a // b", {"a=Ank", "/=Symbol", "/=Symbol", "b=Ank"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*php, row), tokens) << row;
    EXPECT_EQ(php->ReserveWordList()->Count(), 25);
    EXPECT_EQ(php->ReserveWordListN(2)->Count(), 26);
    EXPECT_EQ(php->ReserveWordListN(3)->Count(), 676);
    EXPECT_EQ(php->ReserveWordListN(4)->Count(), 111);
    EXPECT_TRUE(php->GetHTMLMenuFlag());
    EXPECT_TRUE(php->BracketIsComment(1));
}

TEST_F(PHPFountain, QuotationAndCommenterFollowTheirProperties) {
    php->Quotation = "\"";
    EXPECT_EQ(ScanColours(*php, "\"a \"\"b\"\" for\" x"), (TTokenDump{"\"a \"\"b\"\" for\"=SingleQuotation", "x=Ank"}));
    php->Commenter = "";
    EXPECT_EQ(ScanColours(*php, "<?php # x"), (TTokenDump{"<?php=Reserve5", "#=Symbol", "x=Ank"}));
    php->Commenter = "--";
    EXPECT_EQ(ScanColours(*php, "<?php -- x"), (TTokenDump{"<?php=Reserve5", "-- x=Comment"}));
}

TEST_F(PHPFountain, ColoursTagsElementsAndAttributes) {
    const std::pair<std::string, TTokenDump> cases[] = {
        // align is no element name: no colour of the scheme; title is one.
        {"<td align=left title=x>", {"<=TagColor", "td=Reserve4", "align=Ank", "==Symbol", "left=Ank",
                                       "title=Reserve4", "==Symbol", "x=Ank", ">=TagColor"}},
        {"</td>", {"<=TagColor", "/=TagColor", "td=Reserve4", ">=TagColor"}},
        // An element name after a string is an attribute name, and "=" after it the attribute's.
        {"<a href='x' title='y'>", {"<=TagColor", "a=Reserve4", "href=Ank", "==Symbol", "'x'=SingleQuotation",
                                    "title=Reserve4", "==-", "'y'=SingleQuotation", ">=TagColor"}},
        // A ">" after "=" is a symbol and the tag stays open; an element name in text is no word.
        {"<p x=> b", {"<=TagColor", "p=Reserve4", "x=Ank", "==Symbol", ">=Symbol", "b=Reserve4"}},
        {"<p x> b", {"<=TagColor", "p=Reserve4", "x=Ank", ">=TagColor", "b=Ank"}},
        {"a >= b", {"a=Ank", ">=Symbol", "==Symbol", "b=Ank"}},
        // "<" in PHP code is a tag bracket.
        {"<?php if ($a < $b) ?>", {"<?php=Reserve5", "if=Reserve", "(=Symbol", "$a=Work1", "<=TagColor",
                                    "$b=Work1", ")=Symbol", "?>=Reserve5"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*php, row), tokens) << row;
    EXPECT_EQ(ScanWrapped(*php, "<a href='x' title='y'>"),
              (TRows{{"<:28", "a:30", "href:11", "=:1", "'x':24", "title:31", "=:32", "'y':24", ">:29"}}));
}

TEST_F(PHPFountain, CommentsInCodeStopBeforeTheClosingDelimiter) {
    EXPECT_EQ(ScanWrapped(*php, "<?php // note ?> a\r\n# b\r\n<?php\r\n# c ?>x\r\n#d"),
              (TRows{{"<?php:37", "// note :7", "?>:37", "a:11"},
                     {"# :1", "b:11"},
                     {"<?php:37"},
                     {"# c :7", "?>:37", "x:11"},
                     {"#d:1"}}));
}

// A line comment in code that a wrap cuts may hold the closing delimiter on its next row: the code ends
// there, and "#" on the following line is no comment.
TEST_F(PHPFountain, ADelimiterAfterAWrappedCommentEndsTheCode) {
    const std::string text = "<?php // aaaaaaaaaaaaaaaaaaaa ?> x\r\n# y";
    const std::vector<TTokenDump> rows = ScanWrapped(*php, text, 20);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (TTokenDump{"# :1", "y:11"}));
    for (const int width : kWrapWidths)
        EXPECT_EQ(ByteColours(*php, text, width), ByteColours(*php, text)) << width;
}

// The rows of a page in a store wrapped at 20 bytes, scanned whole.
class PHPPage : public PHPFountain {
protected:
    TEditorScreenStrings store;
    RecordingView view;

    void Load(const std::string& Text) {
        view.Store = &store;
        view.BracketsFull = true;
        view.MakeScanner = [this] { return php->CreateParser(); };
        store.AttachEditor(&view);
        store.WrapOption().SetWrapByte(20);
        store.SetWordWrap(true);
        store.UpdateRows(0, 0, Text);
        store.RescanAll();
    }
    void TearDown() override { store.DetachEditor(&view); }
    // The first row of each logical line.
    std::vector<int> LineStarts() const {
        std::vector<int> starts{0};
        for (int r = 0; r + 1 < store.Count(); ++r)
            if (store.GetRowAttribute(r) != 1)
                starts.push_back(r + 1);
        return starts;
    }
};

// A wrap between two tokens hands on the aux state before the token the next row takes whole, so an
// edit that changes no state rescans no row below it, and after one that opens code the rows below hold
// a fresh scan's states.
TEST_F(PHPPage, AnEditRescansOnlyTheRowsWhoseStateChanges) {
    const std::string line = "<td title=x> $a <?php echo $b; ?> done</td>";
    std::string text;
    for (int k = 0; k < 100000; ++k)
        text += line + "\r\n";
    Load(text);
    const std::vector<int> starts = LineStarts();
    ASSERT_EQ(starts.size(), 100000u);

    const int rows = starts[501] - starts[500];
    store.UpdateRows(starts[500], rows, "<td title=y> $c <?php echo $d; ?> done</td>\r\n");
    EXPECT_EQ(store.LastChange().RescannedRowCount, 0);

    // Opening code that the next line's delimiter closes again: the rows below hold a fresh scan's states.
    store.UpdateRows(starts[500], rows, "<?php\r\n");
    const auto parser = php->CreateParser();
    TRowAttributeData data = store.GetRowAttributeData(starts[500] - 1);
    for (int r = starts[500] - 1; r < starts[500] + 6; ++r) {
        data.RowAttribute = static_cast<unsigned char>(store.GetRowAttribute(r));
        parser->UpdateRowAttributeData(r, store, data);
        data.PrevRowAttribute = static_cast<unsigned char>(store.GetRowAttribute(r));
        EXPECT_TRUE(store.GetRowAttributeData(r + 1).SameScanState(data)) << "row " << r + 1 << " rescanned "
                                                                          << store.LastChange().RescannedRowCount;
    }
    EXPECT_EQ(store.GetElementIndex(starts[500] + 1), PHPKinds::ElementPHP);
}

} // namespace
