// The bracket pair at the caret, the jump to the partner and the brace indentation of the document
// editor.
#include "colouring/DelphiFountain.h"
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorBase.h"
#include "colouring/SQLFountain3.h"
#include "colouring/TextFountain.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A text scheme that does not want smart indentation.
class NoIndentFountain : public TTextFountain {
public:
    using TTextFountain::TTextFountain;
    bool SmartIndentEnabled() const override { return false; }
};

// Gives each test a new, shown editor without a scheme. The fixture owns the scheme set through
// UseScheme.
struct BracketFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<TMorvaEditorBase>();
        Editor->resize(500, 300);
        Editor->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The editor goes before the scheme, since it was handed a plain pointer to it and must
        // not outlive it.
        Editor.reset();
        delete Scheme;
        Scheme = nullptr;
    }
    // The former scheme is not deleted here: a test that sets a second one has to delete the first
    // itself, after the switch.
    void UseScheme(TFountain* Fountain) {
        Scheme = Fountain;
        Editor->SetFountain(Fountain);
    }
    std::string Line(int Index) const { return Editor->Lines()->Get(Index); }
    // The event is sent straight to the editor, so the keyboard focus plays no part, and the
    // typing has been handled when this returns.
    void Key(int KeyCode, const QString& Text) {
        QKeyEvent press(QEvent::KeyPress, KeyCode, Qt::NoModifier, Text);
        QApplication::sendEvent(Editor.get(), &press);
        QApplication::processEvents();
    }

    std::unique_ptr<TMorvaEditorBase> Editor;
    TFountain* Scheme = nullptr;
};

// Caret columns count from 0, but the bracket's Index counts bytes from 1: in "(a)" the caret at 0
// finds the pair 1 and 3. With ParenComment on, brackets in comments and quotes are passed over;
// with it off they match like any other.
TEST_F(BracketFixture, PairAtCaretFollowsSchemeAndParenComment) {
    enum SchemeKind { Plain, PlainWithLineComment, Sql, SqlWithQuoteBracket };
    struct Case {
        const char* Name;
        SchemeKind Kind;
        std::string Text;
        int CaretRow, CaretCol;
        bool ParenComment;
        int OpenRow, OpenIndex, CloseRow, CloseIndex;
    };
    // The trail byte case holds 0x83 0x7D, one double-byte character whose second byte equals "}",
    // so the partner is the real brace at byte 4. In "(x ')' y)" the quoted bracket is byte 5 and
    // the outer one byte 9, which tells the two ParenComment settings apart.
    const Case cases[] = {
        {"caret before the opening bracket", Plain, "(a)", 0, 0, true, 0, 1, 0, 3},
        {"caret between bracket and letter", Plain, "(a)", 0, 1, true, 0, 1, 0, 3},
        {"caret after the closing bracket", Plain, "(a)", 0, 3, true, 0, 1, 0, 3},
        {"angle brackets", Plain, "x<b>", 0, 1, true, 0, 2, 0, 4},
        {"nested pairs", Plain, "[a[b]c]", 0, 0, true, 0, 1, 0, 7},
        {"trail byte that looks like a brace", Plain, "{\x83\x7D}", 0, 0, true, 0, 1, 0, 4},
        {"partner on a later row", Plain, "{\r\n  x\r\n}", 0, 0, true, 0, 1, 2, 1},
        {"line comment skipped", PlainWithLineComment, "(a // )\r\n)", 0, 0, true, 0, 1, 1, 1},
        {"line comment matched without ParenComment", PlainWithLineComment, "(a // )\r\n)", 0, 0, false, 0, 1,
         0, 7},
        {"quoted bracket skipped", SqlWithQuoteBracket, "x\r\n(x ')' y)", 1, 0, true, 1, 1, 1, 9},
        {"quoted bracket matched without ParenComment", SqlWithQuoteBracket, "x\r\n(x ')' y)", 1, 0, false, 1,
         1, 1, 5},
        {"SQL comment skipped", Sql, "x\r\n(a -- )\r\n)", 1, 0, true, 1, 1, 2, 1},
        {"SQL block comment skipped", Sql, "x\r\n(a /* ) */ )", 1, 0, true, 1, 1, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with a new editor, so that the commenter or scheme of one case does not
        // reach the next.
        TearDown();
        SetUp();
        if (c.Kind == PlainWithLineComment) {
            Editor->View()->SetCommenter("//");
        } else if (c.Kind != Plain) {
            auto* sql = TFileExtComponent::Create<TSQLFountain3>();
            sql->SetDelimitter(c.Kind == SqlWithQuoteBracket);
            UseScheme(sql);
        }
        Editor->ParenComment = c.ParenComment;
        Editor->SetText(c.Text);
        Editor->SetRowCol(c.CaretRow, c.CaretCol);
        ASSERT_TRUE(Editor->FindBracketPairAtCaret());
        EXPECT_EQ(Editor->OpenParen().Row, c.OpenRow);
        EXPECT_EQ(Editor->OpenParen().Index, c.OpenIndex);
        EXPECT_EQ(Editor->CloseParen().Row, c.CloseRow);
        EXPECT_EQ(Editor->CloseParen().Index, c.CloseIndex);
    }
}

TEST_F(BracketFixture, CaretMovesShowAndDropThePair) {
    Editor->SetText("f(a) b\r\n");
    Editor->SetRowCol(0, 1);
    EXPECT_TRUE(Editor->ParenFound());
    // Column 6 is the end of the row, after "b", with no bracket on either side, so the pair found
    // before must be dropped.
    Editor->SetRowCol(0, 6);
    EXPECT_FALSE(Editor->ParenFound());
    Editor->SetRowCol(0, 4);
    EXPECT_TRUE(Editor->ParenFound());
    EXPECT_EQ(Editor->OpenParen().Index, 2);
}

// The search reaches a partner exactly 1000 rows away and gives up at 1001. The event reports a
// bracket left without a partner; a direct search that succeeds does not fire it.
TEST_F(BracketFixture, PartnerIsSearchedAtMostAThousandRowsAway) {
    int events = 0;
    Editor->OnParenInfoChange = [&events](TMorvaEditorBase*) { ++events; };
    // The opening bracket stands on row 0, followed by Gap - 1 filler rows, so the closing one is
    // on row Gap.
    const auto textWithGap = [](int Gap) {
        std::string text = "(\r\n";
        for (int i = 1; i < Gap; ++i)
            text += "x\r\n";
        return text + ")\r\n";
    };
    Editor->SetText(textWithGap(1000));
    events = 0; // the caret placed on the text may have looked already
    EXPECT_TRUE(Editor->FindPartnerBracket(0, 1));
    EXPECT_EQ(Editor->CloseParen().Row, 1000);
    EXPECT_EQ(events, 0);

    Editor->SetText(textWithGap(1001));
    events = 0;
    EXPECT_FALSE(Editor->FindPartnerBracket(0, 1));
    EXPECT_EQ(events, 1);
    // Backwards the same limit holds.
    EXPECT_FALSE(Editor->FindPartnerBracket(1001, 1));
    EXPECT_EQ(events, 2);
    // A character that is no bracket fires nothing.
    EXPECT_FALSE(Editor->FindPartnerBracket(1, 1));
    EXPECT_EQ(events, 2);
    // The caret moved next to the lone bracket reports it too.
    Editor->SetRowCol(1001, 1);
    EXPECT_FALSE(Editor->ParenFound());
    EXPECT_GT(events, 2);
}

TEST_F(BracketFixture, JumpPutsTheCaretJustLeftOfThePartner) {
    Editor->SetText("(ab)\r\n");
    struct Case {
        int FromCol, ToCol;
    };
    // Both sides of a bracket count: columns 0 and 1 touch "(" and lead to 3, just left of ")",
    // while 3 and 4 touch ")" and lead to 0.
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{3, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.FromCol);
        Editor->SetRowCol(0, c.FromCol);
        Editor->JumpToMatchingBracket();
        EXPECT_EQ(Editor->Row(), 0);
        EXPECT_EQ(Editor->Col(), c.ToCol);
    }
    Editor->SetRowCol(0, 2);
    Editor->JumpToMatchingBracket();
    EXPECT_EQ(Editor->Col(), 2); // no bracket at the caret: nothing happens
}

TEST_F(BracketFixture, SmartIndentOnEnterAndClosingBrace) {
    // A scheme has to be set, as without one Enter and the brace get no smart indentation.
    UseScheme(TFileExtComponent::Create<TTextFountain>());
    Editor->Caret()->SetTabSpaceCount(4);
    struct Case {
        const char* Name;
        std::string Text;
        int CaretRow, CaretCol;
        bool TabIndent;
        int Key;
        const char* KeyText;
        std::string Expected; // the caret's row afterwards
        int ExpectedCol;
    };
    // Columns are counted on screen, not in bytes: with tabs of four, two tabs put the caret at
    // column 8, and the single tab and brace left afterwards end at 5. Enter after "    if (a) {
    // " takes the row's 4 blanks and adds one level, which gives 8.
    const Case cases[] = {
        {"brace on eight blanks goes back one level", "    {\r\n        ", 1, 8, false, Qt::Key_BraceRight,
         "}", "    }", 5},
        {"a tab is one level", "\t{\r\n\t\t", 1, 8, false, Qt::Key_BraceRight, "}", "\t}", 5},
        {"no opening brace above: typed as usual", "x\r\n        ", 1, 8, false, Qt::Key_BraceRight, "}",
         "        }", 9},
        {"brace on a line with text: typed as usual", "{\r\n  x", 1, 3, false, Qt::Key_BraceRight, "}",
         "  x}", 4},
        {"Enter after a brace and blanks adds a level", "    if (a) {  ", 0, 14, false, Qt::Key_Return, "\r",
         "        ", 8},
        {"the level is a tab with TabIndent", "{", 0, 1, true, Qt::Key_Return, "\r", "\t", 4},
        {"Enter after other text: auto-indent only", "    x", 0, 5, false, Qt::Key_Return, "\r", "    ", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // TabIndent decides whether an added level is a tab or blanks, so it is set before the key
        // is typed.
        Editor->Caret()->TabIndent = c.TabIndent;
        Editor->SetText(c.Text);
        Editor->SetRowCol(c.CaretRow, c.CaretCol);
        Key(c.Key, c.KeyText);
        EXPECT_EQ(Line(Editor->Row()), c.Expected);
        EXPECT_EQ(Editor->Col(), c.ExpectedCol);
    }
}

TEST_F(BracketFixture, NoSmartIndentWhenSchemeRefusesOrNoneIsSet) {
    Editor->Caret()->SetTabSpaceCount(4);
    const auto enterAndBrace = [this] {
        Editor->SetText("    {");
        Editor->SetRowCol(0, 5);
        Key(Qt::Key_Return, "\r");
        // This check tells the two behaviours apart: smart indentation would give eight blanks
        // here, plain auto-indent repeats the four of the row above.
        EXPECT_EQ(Line(1), "    ");
        Key(Qt::Key_BraceRight, "}");
        EXPECT_EQ(Line(1), "    }");
    };
    {
        SCOPED_TRACE("no scheme assigned");
        enterAndBrace();
    }
    {
        SCOPED_TRACE("scheme refuses");
        UseScheme(TFileExtComponent::Create<NoIndentFountain>());
        enterAndBrace();
    }
    {
        SCOPED_TRACE("a Pascal document");
        // The refusing scheme is kept until the editor has the new one and is deleted only then,
        // so the editor does not point to a deleted scheme in between. TearDown deletes just the
        // last one set.
        TFountain* refusing = Scheme;
        UseScheme(TFileExtComponent::Create<TDelphiFountain>());
        delete refusing;
        enterAndBrace();
    }
}

} // namespace
