// The statement outline of the document editor: which rows become entries, their texts, the keyword
// choice, the comment and string test, and when the owner hears of a change.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorFountain.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "editor/StatementOutline.h"
#include "editor/search/AWKStrEx.h"
#include "tests/support/EventPump.h"
#include "tests/support/OutlineByMatcher.h"
#include "engine/RowAttributeStringList.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

TEST_F(OutlineFixture, ThreadedLoadReadsAndBuildsTheOutlineForAListener) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.path() + QStringLiteral("/p.sql");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CREATE PROCEDURE load_me AS\r\nBEGIN\r\n  COMMIT;\r\nEND;\r\n");
    file.close();

    const auto load = [&] {
        bool ended = false, readingAtEnd = true;
        Editor->OnReadEnd = [&](TMorvaEditorSP*) {
            ended = true;
            readingAtEnd = Editor->FReading;
        };
        ASSERT_TRUE(Editor->LoadFile(name, 9, 0));
        EXPECT_TRUE(Editor->FReading);
        ASSERT_TRUE(PumpUntil([&] { return ended; }));
        EXPECT_FALSE(readingAtEnd);
        EXPECT_FALSE(Editor->FReading);
    };
    // Nobody listens: the read end leaves the outline to the first check that has a listener.
    load();
    EXPECT_TRUE(Editor->CurrentOutline().empty());

    Editor->OnOutLineChange = [](TMorvaEditorSP*) {};
    load();
    ASSERT_EQ(Editor->CurrentOutline().size(), 2u);
    EXPECT_EQ(Editor->CurrentOutline()[0].Text, "load_me");
    EXPECT_EQ(Editor->CurrentOutline()[1].Row, 2);
}

using outline_reference::EntryByMatcher;

// The outline of List with the keywords an editor starts with.
TOutline DefaultOutlineOf(const TEditorStringList& List) {
    TStatementOutline rules;
    rules.SelectKeywords(TStatementOutline::DefaultKeywords());
    return rules.Build(List);
}

// Rows of many kinds, the outline of their list beside the matcher over each whole row.
void ExpectEntriesOfTheMatcher(const std::vector<std::string>& Rows) {
    TEditorStringList list;
    for (const std::string& row : Rows)
        list.AddRow(row, 0);
    TStatementOutline rules;
    rules.SelectKeywords(TStatementOutline::DefaultKeywords());
    const TOutline outline = rules.Build(list);
    TAWKStrEx matcher;
    matcher.SetUseFuzzyCharDic(true);
    matcher.SetRegExp(rules.Pattern());
    std::size_t next = 0;
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        const std::optional<TOutlineEntry> expected = EntryByMatcher(matcher, Rows[row]);
        const bool listed = next < outline.size() && outline[next].Row == static_cast<int>(row);
        ASSERT_EQ(listed, expected.has_value()) << "row " << row << ": " << Rows[row];
        if (!listed)
            continue;
        EXPECT_EQ(outline[next].Text, expected->Text) << Rows[row];
        EXPECT_EQ(outline[next].Keyword, expected->Keyword) << Rows[row];
        ++next;
    }
    EXPECT_EQ(next, outline.size());
}

// Shift-JIS of a full-width letter.
std::string Wide(char Letter) {
    const bool upper = Letter >= 'A' && Letter <= 'Z';
    const int code = upper ? 0x8260 + (Letter - 'A') : 0x8281 + (Letter - 'a');
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(StatementOutlineTest, TrickyRowsGiveWhatTheMatcherFinds) {
    const std::vector<std::string> rows = {
        "PROCEDURE p IS", "procedure p is", "ProCeDuRe p", "x := y OPEN", "COMMIT", "commit;",
        // Letters on either side, keywords inside identifiers.
        "x_commit;", "commits", "OPEN_CURSORS x", "XOPEN y", "open_cursor_x := 1", "REOPEN; CLOSE c", "COMMITROLLBACK",
        "(commit)", "a.commit", "commit/rollback", "CURSORX CURSOR c IS", "OPEN_CURSOR", "CLOSE_CURSOR(c)",
        // Full width, mixed width, and a roman numeral one that folds to a letter.
        Wide('C') + Wide('O') + Wide('M') + Wide('M') + Wide('I') + Wide('T') + ";", "c" + Wide('U') + "rsor c1 IS",
        Wide('O') + "PEN c1", "COMM\x87\x54T;", "\x81nOPEN c1",
        // Trail bytes that read as ASCII letters: "\x83O" is one character, "\x83p" another.
        "\x83OPEN c1", "\x83OOPEN c1", "\x83pROCEDURE p", "\x83\x70\x83OPEN", "\x82\xcc" "COMMIT", "\x83" "COMMIT",
        // A lead byte with nothing, or no trail byte, after it.
        "COMMIT\x82", "\x82 COMMIT", "\x82", "", "O", "OP",
        // Long rows, read sixteen places at a time: a keyword across the edge of two such steps, and
        // one among the last places.
        "0123456789abcd PROCEDURE p IS", "\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0 rollback",
    };
    ExpectEntriesOfTheMatcher(rows);
    // A few of them by their entries, so that the matcher's view is not the only one.
    TEditorStringList list;
    for (const std::string& row : rows)
        list.AddRow(row, 0);
    std::vector<int> listed;
    for (const TOutlineEntry& entry : DefaultOutlineOf(list))
        listed.push_back(entry.Row);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 6), 0) << "x_commit";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 19), 1) << "full-width COMMIT";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 20), 1) << "mixed-width cursor";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 23), 1) << "OPEN after a double-byte character whose trail reads n";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 24), 0) << "the O is a trail byte";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 25), 1) << "OPEN after a double-byte character";
}

TEST(StatementOutlineTest, RandomRowsGiveWhatTheMatcherFinds) {
    const std::vector<std::string> keywords(TStatementOutline::kOutlineKeywords.begin(), TStatementOutline::kOutlineKeywords.end());
    const std::vector<std::string> pieces = {
        " ", "\t", "(", ")", ";", ".", ",", "/", "_", "x", "1", "O", "op", "PRO", "CURS", "clo", "COMM", "ROLL",
        "\x82\xa0", "\x83\x4f", "\x83\x70", "\x83\x6f", "\x83\x52", "\x83\x43", "\x88\x9f", "\x82",
        "\x81\x40", "\x81\x51", "\x87\x54", Wide('O'), Wide('p'), Wide('C')};
    std::mt19937 random(20240521);
    const auto pick = [&](std::size_t Count) { return std::uniform_int_distribution<std::size_t>(0, Count - 1)(random); };
    std::vector<std::string> rows;
    for (int r = 0; r < 4000; ++r) {
        std::string row;
        for (std::size_t n = 1 + pick(8); n > 0; --n) {
            if (pick(3) != 0) {
                row += pieces[pick(pieces.size())];
                continue;
            }
            // A keyword, each letter kept, turned to lower case or made full-width.
            for (const char letter : keywords[pick(keywords.size())]) {
                const std::size_t form = pick(6);
                row += form == 0 && letter != '_' ? Wide(letter) : std::string(1, form == 1 ? static_cast<char>(std::tolower(letter)) : letter);
            }
        }
        rows.push_back(row);
    }
    ExpectEntriesOfTheMatcher(rows);
}

TEST(StatementOutlineTest, AWrappedRowIsReadWithTheRowThatContinuesIt) {
    TEditorStringList list;
    list.AddRow("  PROCE", 1);
    list.AddRow("DURE p IS", 0);
    list.AddRow("COMM", 0);
    list.AddRow("IT;", 0);
    const TOutline outline = DefaultOutlineOf(list);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].Row, 0);
    EXPECT_EQ(outline[0].Text, "p");
    EXPECT_EQ(outline[0].Keyword, TStatementOutline::okProcedure);
}

} // namespace
