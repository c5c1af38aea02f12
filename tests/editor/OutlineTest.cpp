// The statement outline of the document editor: which rows become entries, their texts, the keyword
// choice, the comment and string test, and when the owner hears of a change.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorFountain.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSPQuBasic.h"

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct OutlineFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<TMorvaEditorSPQuBasic>();
    }
    // The outline of a text of rows.
    const TOutline& OutlineOf(const std::string& Text) {
        Editor->SetText(Text);
        Editor->RebuildOutline();
        return Editor->CurrentOutline();
    }
    TEditorFountain& Scheme() { return *static_cast<TEditorFountain*>(Editor->View()->Fountain()); }
    std::unique_ptr<TMorvaEditorSPQuBasic> Editor;
};

TEST_F(OutlineFixture, RowsBecomeEntriesByTheirKeyword) {
    struct Case {
        std::string Row;
        std::optional<TOutlineEntry> Entry; // Row is filled in by the test
    };
    const Case cases[] = {
        {"PROCEDURE Foo(x IN NUMBER) IS", TOutlineEntry{"Foo", 0, 0}},
        {"  function\tBar return number;", TOutlineEntry{"Bar", 0, 1}},
        {"CURSOR c_emp IS SELECT * FROM emp;", TOutlineEntry{"c_emp", 0, 2}},
        {"  v_cur := DBMS_SQL.OPEN_CURSOR;", TOutlineEntry{"v_cur OPEN", 0, 3}},
        {"\tpkg/v_cur\x81\x40:= DBMS_SQL.OPEN_CURSOR;", TOutlineEntry{"v_cur OPEN", 0, 3}},
        {"DBMS_SQL.CLOSE_CURSOR( v_cur );", TOutlineEntry{"v_cur CLOSE", 0, 4}},
        {"COMMIT;", TOutlineEntry{"COMMIT", 0, 7}},
        {"  OPEN c1; -- now", TOutlineEntry{"  OPEN c1", 0, 5}},
        {"rollback work", TOutlineEntry{"rollback work", 0, 8}},
        {"x := y OPEN", TOutlineEntry{"x := y OPEN", 0, 5}},
        {"a.close(b)", TOutlineEntry{"a.close(b)", 0, 6}},
        // A double-byte character is a boundary, even when its second byte reads as a letter.
        {Sjis("全OPEN").toStdString(), TOutlineEntry{Sjis("全OPEN").toStdString(), 0, 5}},
        {"x := y OPENS", std::nullopt},
        {"REOPEN c1;", std::nullopt},
        {"COMMITTED OPENS", std::nullopt},
        {"SELECT * FROM t;", std::nullopt}, // not chosen at creation
        // The first hit that stands alone is taken.
        {"REOPEN; CLOSE c1", TOutlineEntry{"REOPEN", 0, 6}},
    };
    for (const Case& c : cases) {
        const TOutline& outline = OutlineOf("-- head\r\n" + c.Row + "\r\n");
        if (!c.Entry) {
            EXPECT_TRUE(outline.empty()) << c.Row;
            continue;
        }
        ASSERT_EQ(outline.size(), 1u) << c.Row;
        EXPECT_EQ(outline[0].Text, c.Entry->Text) << c.Row;
        EXPECT_EQ(outline[0].Row, 1) << c.Row;
        EXPECT_EQ(outline[0].Keyword, c.Entry->Keyword) << c.Row;
    }
}

TEST_F(OutlineFixture, ChosenKeywordsMakeThePattern) {
    EXPECT_EQ(Editor->OutlinePattern(), "PROCEDURE|FUNCTION|CURSOR|OPEN_CURSOR|CLOSE_CURSOR|OPEN|CLOSE|COMMIT|ROLLBACK");
    TMorvaEditorSPSQLBasic::TKeywordChoice choice{};
    choice[TMorvaEditorSPSQLBasic::okSelect] = choice[TMorvaEditorSPSQLBasic::okDelete] = true;
    Editor->SelectOutlineKeywords(choice);
    EXPECT_EQ(Editor->OutlinePattern(), "SELECT|DELETE");
    const TOutline& outline = OutlineOf("PROCEDURE p IS\r\n  select a from t;\r\ndelete\r\n");
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[0].Text, "select"); // as written in the row
    EXPECT_EQ(outline[0].Row, 1);
    EXPECT_EQ(outline[0].Keyword, TMorvaEditorSPSQLBasic::okSelect);
    EXPECT_EQ(outline[1].Text, "delete");
    EXPECT_EQ(outline[1].Keyword, TMorvaEditorSPSQLBasic::okDelete);

    // No keyword chosen: the outline is left as it was.
    Editor->SelectOutlineKeywords({});
    EXPECT_EQ(OutlineOf("select\r\n").size(), 2u);
}

TEST_F(OutlineFixture, TokenTestSkipsKeywordsInComments) {
    Scheme().Commenter = "--";
    TFountainBracketItem* comment = Scheme().Brackets()->Add();
    comment->SetLeftBracket("/*");
    comment->SetRightBracket("*/");
    const std::string text = "-- COMMIT;\r\n/* a\r\nCOMMIT;\r\n*/\r\nCOMMIT; -- COMMIT\r\n";
    EXPECT_EQ(OutlineOf(text).size(), 3u);
    Editor->FKeywordTokenTest = true;
    const TOutline& outline = OutlineOf(text);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].Row, 4);
}

TEST_F(OutlineFixture, NoRebuildWhileDisabledOrWhileAKeyRepeats) {
    OutlineOf("COMMIT;\r\n");
    ASSERT_EQ(Editor->CurrentOutline().size(), 1u);
    Editor->KeyRepeating = true;
    EXPECT_EQ(OutlineOf("nothing\r\n").size(), 1u);
    Editor->KeyRepeating = false;
    Editor->FOutlineEnabled = false;
    EXPECT_EQ(OutlineOf("nothing\r\n").size(), 1u);
    Editor->FOutlineEnabled = true;
    EXPECT_TRUE(OutlineOf("nothing\r\n").empty());
}

TEST_F(OutlineFixture, OwnerHearsOnlyOfChanges) {
    int changes = 0;
    Editor->SetText("PROCEDURE a IS\r\nBEGIN\r\n  COMMIT;\r\nEND;\r\n");
    Editor->CheckOutlineChanged();
    EXPECT_TRUE(Editor->PublishedOutline().empty()) << "nobody listens: nothing is published";

    Editor->OnOutLineChange = [&](TMorvaEditorSP*) { ++changes; };
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Editor->PublishedOutline().size(), 2u);
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 1);

    // A change of a row that is no entry, the line count kept: no news.
    Editor->SetText("PROCEDURE a IS\r\nBEGIN NULL;\r\n  COMMIT;\r\nEND;\r\n");
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 1);
    // An entry's text changes.
    Editor->SetText("PROCEDURE b IS\r\nBEGIN NULL;\r\n  COMMIT;\r\nEND;\r\n");
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Editor->PublishedOutline()[0].Text, "b");
    // The line count changes.
    Editor->SetText("PROCEDURE b IS\r\nBEGIN NULL;\r\n  COMMIT;\r\nEND;\r\n\r\n");
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 3);

    Editor->FOutlineEnabled = false;
    Editor->SetText("");
    Editor->CheckOutlineChanged();
    EXPECT_EQ(changes, 3);
}

TEST_F(OutlineFixture, ThreadedLoadReadsAndBuildsTheOutline) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.path() + QStringLiteral("/p.sql");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CREATE PROCEDURE load_me AS\r\nBEGIN\r\n  COMMIT;\r\nEND;\r\n");
    file.close();

    bool ended = false, readingAtEnd = true;
    Editor->OnReadEnd = [&](TMorvaEditorSP*) {
        ended = true;
        readingAtEnd = Editor->FReading;
    };
    ASSERT_TRUE(Editor->LoadFile(name, 9, 0));
    EXPECT_TRUE(Editor->FReading);
    const QDeadlineTimer deadline(20000);
    while (!ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(readingAtEnd);
    EXPECT_FALSE(Editor->FReading);
    ASSERT_EQ(Editor->CurrentOutline().size(), 2u);
    EXPECT_EQ(Editor->CurrentOutline()[0].Text, "load_me");
    EXPECT_EQ(Editor->CurrentOutline()[1].Row, 2);
}

} // namespace
