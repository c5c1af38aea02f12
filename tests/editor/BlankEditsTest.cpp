/*
 * Deletes the blanks on either side of the caret and indents rows, then compares the editor's
 * whole text in Shift-JIS bytes.
 */
#include "editor/BlankEdits.h"
#include "editor/EditorSelection.h"
#include "tests/editor/EditorCommandFixture.h"
#include "tests/editor/EditorFixture.h"

#include <gtest/gtest.h>

namespace {

TEST_F(EditorCommandTest, BlanksBesideTheCaretGoWholeCharactersAtATime) {
    const std::string Line = Sjis("ab \t　cd").toStdString();
    Editor.SetText(Line);
    Editor.SetSelStart(2);
    DeleteBlanksAfterCaret(&Editor);
    EXPECT_EQ(Text(), "abcd");
    Editor.SetText(Line);
    // Space, tab and the two-byte wide space fill bytes 2 to 5, so position 6 is just before "cd".
    Editor.SetSelStart(6);
    DeleteBlanksBeforeCaret(&Editor);
    EXPECT_EQ(Text(), "abcd");
    // A trail byte 0x40 of a double-byte character is no blank.
    Editor.SetText((Sjis("\x81\x40") + Sjis("表 x")).toStdString());
    Editor.SetSelStart(4);
    DeleteBlanksBeforeCaret(&Editor);
    EXPECT_EQ(Text(), (Sjis("\x81\x40") + Sjis("表 x")).toStdString());
}

TEST_F(EditorCommandTest, IndentWithoutASelectionIndentsTheCaretRowOnly) {
    // "first line" and its CR LF take 12 bytes, so 13 is just after the "s".
    Editor.SetSelStart(13); // in "second"
    IndentSelection(&Editor);
    EXPECT_EQ(Text(), "first line\r\n\tsecond\r\nthird");
    EXPECT_FALSE(HasSelection(&Editor));
}

} // namespace
