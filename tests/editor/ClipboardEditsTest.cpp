/*
 * Runs two clipboard commands on the editor and compares the whole text afterwards. One adds each
 * clipboard line, after a separator, to the end of successive lines from the caret's line on and
 * makes new lines when the text runs out; the other swaps the selection with the clipboard. The
 * clipboard is shared by the whole application, so a test fills it before it calls a command.
 */
#include "editor/ClipboardEdits.h"
#include "tests/editor/EditorCommandFixture.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

TEST_F(EditorCommandTest, ClipboardLinesGoToTheLineEndsAndBeyond) {
    Editor.SetRow(2);
    QApplication::clipboard()->setText(QStringLiteral("X\r\nY\r\nZ"));
    AppendClipboardToLineEnds(&Editor, " ");
    EXPECT_EQ(Text(), "first line\r\nsecond\r\nthird X\r\n Y\r\n Z");
    // A read-only editor must refuse the append, so the count stays at the five rows of the first
    // call.
    Editor.SetReadOnly(true);
    AppendClipboardToLineEnds(&Editor, " ");
    EXPECT_EQ(Editor.Lines()->Count(), 5);
}

// The whole append is one edit: one undo gives the text back as it was, one redo the result again,
// whatever the clipboard's line breaks, a selection, a wrapped caret line or lines added at the end.
TEST_F(EditorCommandTest, AppendingToLineEndsIsOneUndoStep) {
    // Thirty bytes wrapped at 20 fill two rows, so caret row 1 is still in the first line and the
    // text must go to the end of that line, not of the row.
    const std::string wrapped = std::string(30, 'w');
    struct Case {
        const char* Name;
        std::string Before;
        bool Wrap;
        int Row, Col;
        int SelectLength; // a selection of that many bytes before the caret
        const char* Clipboard;
        std::string After;
    };
    // A break at the end of the clipboard adds no further line. New lines follow the text's own
    // ending: after "a\r\nb\r\nc" the last one has no break, after "a\r\n" it has one.
    const Case cases[] = {
        {"four lines, two beyond the text", "a\r\nb\r\nc", false, 1, 0, 0, "1\r\n2\r\n3\r\n4",
         "a\r\nb:1\r\nc:2\r\n:3\r\n:4"},
        {"CR LF, lone CR and LF, a last break", "a\r\nb\r\nc\r\nd\r\n", false, 0, 0, 0, "1\r2\n3\r\n4\r\n",
         "a:1\r\nb:2\r\nc:3\r\nd:4\r\n"},
        {"beyond a text ending with a break", "a\r\n", false, 0, 0, 0, "1\r\n2\r\n3", "a:1\r\n:2\r\n:3\r\n"},
        {"the caret below the last line", "a\r\n", false, 1, 0, 0, "1\r\n2", "a\r\n:1\r\n:2\r\n"},
        {"an empty text", "", false, 0, 0, 0, "1\r\n2", ":1\r\n:2\r\n"},
        {"a selection ending mid-line", "ab\r\ncd\r\nef", false, 1, 1, 4, "1\r\n2", "ab\r\ncd:1\r\nef:2"},
        {"a wrapped caret line", wrapped + "\r\nb\r\n", true, 1, 2, 0, "1\r\n2\r\n3",
         wrapped + ":1\r\nb:2\r\n:3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Editor.WrapOption()->SetWrapByte(20);
        Editor.SetWordWrap(c.Wrap);
        Editor.SetText(c.Before);
        const int rows = Editor.GetRowCount();
        Editor.SetRowCol(c.Row, c.Col);
        if (c.SelectLength > 0) {
            // The selection is laid back from the caret and ends there: from row 1, column 1 of
            // "ab\r\ncd", four bytes cover "b", the break and "c".
            Editor.SetSelStart(Editor.GetSelStart() - c.SelectLength);
            Editor.SetSelLength(c.SelectLength);
            ASSERT_TRUE(Editor.GetSelected());
            ASSERT_EQ(Editor.Row(), c.Row);
        }
        QApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        AppendClipboardToLineEnds(&Editor, ":");
        EXPECT_EQ(Text(), c.After);
        EXPECT_EQ(Editor.Row(), c.Row) << "the caret stays where it was";
        Editor.Undo();
        EXPECT_EQ(Text(), c.Before);
        // The row count would also show rows left over from the append when the text alone looks
        // right.
        EXPECT_EQ(Editor.GetRowCount(), rows);
        // Nothing is left to undo after one step, which proves that the append was recorded as a
        // single edit.
        EXPECT_FALSE(Editor.CanUndo());
        Editor.Redo();
        EXPECT_EQ(Text(), c.After);
    }
    // An empty clipboard changes nothing and leaves nothing to undo.
    Editor.SetText("a\r\nb");
    QApplication::clipboard()->setText(QString());
    AppendClipboardToLineEnds(&Editor, ":");
    EXPECT_EQ(Text(), "a\r\nb");
    EXPECT_FALSE(Editor.CanUndo());
}

TEST_F(EditorCommandTest, SelectionAndClipboardTradePlaces) {
    QApplication::clipboard()->setText(QStringLiteral("NEW"));
    Editor.SetSelStart(0);
    Editor.SetSelLength(5);
    // The clipboard's old text has to be fetched before the selection is put there, or "NEW" would
    // be lost.
    ExchangeSelectionWithClipboard(&Editor);
    EXPECT_EQ(Text(), "NEW line\r\nsecond\r\nthird");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
}

} // namespace
