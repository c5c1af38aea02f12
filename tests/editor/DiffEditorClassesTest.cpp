// The compare editors' row store: a wrap width that never cuts a row, undo recording and clearing
// that can be suspended, and the row tests of the compare view.
#include "editor/DiffEditorClasses.h"
#include "engine/Editor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class DiffEditor : public TEditor {
public:
    DiffEditor() : TEditor(nullptr, TDeferred{}) { Construct(); }

protected:
    std::shared_ptr<TEditorScreenStrings> CreateScreenStrings() override {
        return std::make_shared<TDiffEditorScreenStrings>();
    }
};

class DiffStoreTest : public testing::Test {
protected:
    DiffEditor Editor;
    TEditorScreenStrings& Store = Editor.ScreenStrings();
    TEditorUndoObj& Undo = Store.UndoObj();
};

TEST_F(DiffStoreTest, WrapWidthStaysAtTheLargestAndRewrapsTheStore) {
    const std::string longLine(150, 'a');
    Store.SetWordWrap(true);
    Store.UpdateRows(0, 0, longLine);
    ASSERT_GT(Store.Count(), 1); // the initial width still cuts

    for (int asked : {80, TEditorWrapOption::MinWrapByte, 5000}) {
        Editor.WrapOption()->SetWrapByte(asked);
        EXPECT_EQ(Editor.WrapOption()->WrapByte(), TEditorWrapOption::MaxWrapByte) << asked;
    }
    // The change reached the store, which wrapped its rows anew.
    EXPECT_EQ(Store.Count(), 1);
    EXPECT_EQ(Editor.RowsToText(), longLine);
}

TEST_F(DiffStoreTest, EditsWhileRecordingIsSuspendedLeaveTheUndoListAsItWas) {
    Store.UpdateRows(0, 0, "one\r\n");
    ASSERT_EQ(Undo.UndoList().Count(), 1);

    Undo.SuspendRecording();
    Store.UpdateRows(1, 0, "filler\r\n");
    Store.UpdateRows(0, 1, "ONE\r\n");
    EXPECT_EQ(Undo.UndoList().Count(), 1);
    EXPECT_EQ(Editor.RowsToText(), "ONE\r\nfiller\r\n");

    Undo.ResumeRecording();
    Store.UpdateRows(2, 0, "two");
    ASSERT_EQ(Undo.UndoList().Count(), 2);
    Store.Undo();
    EXPECT_EQ(Editor.RowsToText(), "ONE\r\nfiller\r\n");
}

TEST_F(DiffStoreTest, ClearingWhileSuspendedKeepsTheUndoList) {
    Store.SetWordWrap(true);
    Store.UpdateRows(0, 0, "text");
    Undo.LockClear();
    Undo.Clear();
    Editor.WrapOption()->SetWordBreak(!Editor.WrapOption()->WordBreak()); // rewrapping clears undo
    EXPECT_EQ(Undo.UndoList().Count(), 1);

    Undo.UnlockClear();
    Undo.Clear();
    EXPECT_EQ(Undo.UndoList().Count(), 0);
}

TEST(DiffRowTest, FillerAndChangedRows) {
    constexpr int filler = 14;
    struct Row {
        const char* Text;
        TRowMarks Marks;
        bool IsText;
        bool IsChanged;
    };
    const Row cases[] = {
        {"", 0, true, false},
        {"", 1u << filler, false, false},
        {"kept", 1u << filler, true, false}, // a filler row that holds text
        {"", 1u << 11, true, true},
        {"x", 1u << 12, true, true},
        {"", (1u << 13) | (1u << filler), false, true},
        {"", 1u << 10, true, false},
    };
    TRowAttributeStringList rows;
    for (const Row& row : cases) {
        rows.AddRow(row.Text, 0);
        rows.SetRowMarks(rows.Count() - 1, row.Marks);
    }
    for (int i = 0; i < rows.Count(); ++i) {
        EXPECT_EQ(IsDiffTextRow(rows, i, filler), cases[i].IsText) << i;
        EXPECT_EQ(IsDiffChangedRow(rows, i), cases[i].IsChanged) << i;
    }
    // A mark number past the row marks is never carried; rows that do not exist are neither.
    rows.SetRowMarks(0, 0xFFFF);
    EXPECT_TRUE(IsDiffTextRow(rows, 0, 16));
    EXPECT_FALSE(IsDiffTextRow(rows, 0, 15));
    EXPECT_FALSE(IsDiffTextRow(rows, rows.Count(), filler));
    EXPECT_FALSE(IsDiffChangedRow(rows, -1));
}

} // namespace
