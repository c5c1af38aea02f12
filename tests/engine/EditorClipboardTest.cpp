// The clipboard commands and box insertion: copy and paste through the in-process clipboard, the box
// markers, text of other programs, and the placement of a box row by row.
#include "engine/EditorClipboard.h"
#include "engine/BoxClipboard.h"
#include "platform/Cp932.h"
#include "tests/engine/EditorInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
void Select(TEditor& e, int Mode, int AnchorRow, int AnchorCol, int Row, int Col) {
    e.SetSelectionMode(Mode);
    e.SetRowCol(AnchorRow, AnchorCol);
    e.InitSelection();
    e.SetRowCol(Row, Col);
    e.UpdateSelection();
}

QMimeData* ForeignText(const QString& Text, const QString& Marker = {}) {
    auto* data = new QMimeData;
    data->setText(Text);
    if (!Marker.isEmpty())
        data->setData(Marker, QByteArray("\0\0", 2));
    return data;
}

struct BeepCountingEditor : TEditor {
    int Beeps = 0;
    void Beep() override { ++Beeps; }
};
} // namespace

TEST(EditorClipboard, BoxCopyAndPasteRoundTrip) {
    EditorInput e("abcdef\r\nghijkl\r\nmnopqr");
    Select(*e, 1, 0, 1, 2, 3);
    e->CopyToClipboard();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("bc\r\nhi\r\nno\r\n"));
    EXPECT_EQ(data->data(BoxTypeClipboardFormat()), QByteArray("bc\r\nhi\r\nno\r\n\0", 13));
    EXPECT_FALSE(data->hasFormat(ColumnSelectClipboardFormat()));

    // Pasted past the end of the rows: short rows are padded, rows below the text are made.
    e->CleanSelection();
    e->SetSelectionMode(0);
    e->SetRowCol(1, 7);
    e->PasteFromClipboard();
    EXPECT_EQ(e.Text(), "abcdef\r\nghijkl bc\r\nmnopqr hi\r\n       no\r\n");
    EXPECT_EQ(e->Row(), 3);
    EXPECT_EQ(e->Col(), 9);
    // One step undoes the whole box.
    e->Undo();
    EXPECT_EQ(e.Text(), "abcdef\r\nghijkl\r\nmnopqr");

    // A box of one row is its bytes without a line end, and still a box.
    Select(*e, 1, 0, 2, 0, 4);
    e->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("cd"));
    EXPECT_TRUE(ClipboardHasBoxFormat());
}

TEST(EditorClipboard, NormalCopyIsPlainTextAndKeepsItsBytes) {
    // 0xED 0x40 comes back from Unicode as 0xFA 0x5C: our own bytes keep the original.
    ASSERT_EQ(cp932::FromUnicode(cp932::ToUnicode("\xED\x40")), "\xFA\x5C");
    EditorInput e("a\xED\x40z\r\nline");
    Select(*e, 0, 0, 1, 0, 4);
    e->CopyToClipboard();
    EXPECT_FALSE(ClipboardHasBoxFormat());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\u7E8Az"));
    e->CleanSelection();
    e->SetRowCol(1, 4);
    e->PasteFromClipboard();
    EXPECT_EQ(e.Text(), "a\xED\x40z\r\nline\xED\x40z");
}

TEST(EditorClipboard, TextOfOtherProgramsPastesAsShiftJis) {
    BeepCountingEditor e;
    e.Lines()->SetText("ab");
    e.SetRowCol(0, 1);
    QGuiApplication::clipboard()->setMimeData(ForeignText(QStringLiteral("日本語")));
    e.PasteFromClipboard();
    EXPECT_EQ(e.RowsToText(), "a\x93\xFA\x96\x7B\x8C\xEA"
                              "b");
    EXPECT_EQ(e.Beeps, 0);
    // A character without a Shift-JIS code goes in as "?", with a beep.
    QGuiApplication::clipboard()->setMimeData(ForeignText(QStringLiteral("x\U0001F600")));
    e.PasteFromClipboard();
    EXPECT_EQ(e.RowsToText(), "a\x93\xFA\x96\x7B\x8C\xEAx?b");
    EXPECT_EQ(e.Beeps, 1);
    // The JIS forms other programs give go in as their code page 932 twins, with no beep.
    e.Lines()->SetText("");
    QGuiApplication::clipboard()->setMimeData(ForeignText(QStringLiteral("\u301C\u2016\u2212\u2014\u00A2\u00A3\u00AC")));
    e.PasteFromClipboard();
    EXPECT_EQ(e.RowsToText(), "\x81\x60\x81\x61\x81\x7C\x81\x5C\x81\x91\x81\x92\x81\xCA");
    EXPECT_EQ(e.Beeps, 1);
    // Another program's column marker makes the paste a box.
    e.Lines()->SetText("abc\r\ndef\r\n");
    e.SetRowCol(0, 1);
    QGuiApplication::clipboard()->setMimeData(
        ForeignText(QStringLiteral("X\nY"), ColumnSelectClipboardFormat()));
    e.PasteFromClipboard();
    EXPECT_EQ(e.RowsToText(), "aXbc\r\ndYef\r\n");
}

TEST(EditorClipboard, CutAndPasteRespectReadOnly) {
    EditorInput e("hello world");
    Select(*e, 0, 0, 0, 0, 6);
    e->SetReadOnly(true);
    e->CutToClipboard();
    EXPECT_EQ(e.Text(), "hello world");
    QGuiApplication::clipboard()->setText(QStringLiteral("zz"));
    e->PasteFromClipboard();
    EXPECT_EQ(e.Text(), "hello world");
    e->SetReadOnly(false);
    e->CutToClipboard();
    EXPECT_EQ(e.Text(), "world");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello "));
    // Nothing selected: cut and copy leave the clipboard alone.
    e->CutToClipboard();
    e->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello "));
}

TEST(EditorClipboard, BoxInsertionPlacesOneLinePerRow) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(TEditor&)> setup;
        std::string box;
        std::string expect;
        int row, col;
    };
    const auto caret = [](int Row, int Col) { return [=](TEditor& e) { e.SetRowCol(Row, Col); }; };
    const auto select = [](int Mode, int R1, int C1, int R2, int C2) {
        return [=](TEditor& e) { Select(e, Mode, R1, C1, R2, C2); };
    };
    const std::vector<Case> cases = {
        {"short rows padded up to the column", "abcdef\r\nab\r\nabcd\r\n", caret(0, 4), "X\r\nY\r\nZ",
         "abcdXef\r\nab  Y\r\nabcdZ\r\n", 2, 5},
        {"the last row gets a line end", "ab\r\ncd", caret(1, 1), "X\r\nY", "ab\r\ncXd\r\n Y\r\n", 2, 2},
        {"one line on the last row", "ab\r\ncd", caret(1, 2), "X", "ab\r\ncdX\r\n", 1, 3},
        {"one line inserts at the caret only", "abc\r\ndef", caret(0, 1), "XY", "aXYbc\r\ndef", 0, 3},
        {"below the last line end", "ab\r\n", caret(1, 0), "X\r\nY\r\n", "ab\r\nX\r\nY\r\n", 2, 1},
        {"a column on a trail byte puts the piece behind the character",
         "abcd\r\na\x82\xA0"
         "b\r\n",
         caret(0, 2), "X\r\nY", "abXcd\r\na\x82\xA0Yb\r\n", 1, 4},
        {"over a box: columns replaced, surplus below", "abcd\r\nefgh\r\nijkl\r\n", select(1, 0, 1, 1, 3),
         "12\r\n34\r\n56", "a12d\r\ne34h\r\ni56jkl\r\n", 2, 3},
        {"over a box with fewer lines", "abcd\r\nefgh\r\nijkl\r\n", select(1, 0, 1, 2, 3), "X",
         "aXd\r\neh\r\nil\r\n", 0, 2},
        {"over a normal selection of two rows", "abc\r\ndef\r\nghi\r\njkl", select(0, 0, 1, 1, 2),
         "X\r\nY\r\nZ", "aXf\r\ngYhi\r\njZkl\r\n", 2, 2},
        {"empty text deletes the selection", "abcd\r\n", select(0, 0, 1, 0, 3), "", "ad\r\n", 0, 1},
        {"empty text without a selection does nothing", "abcd\r\n", caret(0, 2), "", "abcd\r\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorInput e(c.text);
        c.setup(*e);
        e->SetSelTextBox(c.box);
        EXPECT_EQ(e.Text(), c.expect);
        EXPECT_EQ(e->Row(), c.row);
        EXPECT_EQ(e->Col(), c.col);
        EXPECT_FALSE(e->HasSelection());
    }
}
