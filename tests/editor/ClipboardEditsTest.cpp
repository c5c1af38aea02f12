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
    Editor.SetReadOnly(true);
    AppendClipboardToLineEnds(&Editor, " ");
    EXPECT_EQ(Editor.Lines()->Count(), 5);
}

TEST_F(EditorCommandTest, SelectionAndClipboardTradePlaces) {
    QApplication::clipboard()->setText(QStringLiteral("NEW"));
    Editor.SetSelStart(0);
    Editor.SetSelLength(5);
    ExchangeSelectionWithClipboard(&Editor);
    EXPECT_EQ(Text(), "NEW line\r\nsecond\r\nthird");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
}

} // namespace
