// The caret position an editor is opened with, applied once.
#include "tests/mainwindow/DocumentEditorFixture.h"

#include "editor/MorvaEditorSPQuBasic.h"
#include "mainwindow/EditorSetup.h"

TEST_F(EditorRoutines, ThePendingCaretIsAppliedOnceAndCleared) {
    TMorvaEditorSP& Doc = Editor(60);
    auto& Pending = static_cast<TMorvaEditorSPQuBasic&>(Doc);
    // Nothing pending: the caret and the view stay where they are.
    Doc.SetRowCol(3, 2);
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 3);
    EXPECT_EQ(Doc.Col(), 2);
    Pending.FRestoreRow = 33;
    Pending.FRestoreCol = 4;
    Pending.FRestoreTopRow = 30;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 33);
    EXPECT_EQ(Doc.Col(), 4);
    EXPECT_EQ(Doc.TopRow(), 30);
    EXPECT_EQ(Pending.FRestoreRow + Pending.FRestoreCol + Pending.FRestoreTopRow, 0);
    // Cleared: a second call moves nothing.
    Doc.SetRowCol(1, 0);
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 1);
    // Two rows select the lines between them; a row past the end stops at the last one.
    Pending.FRestoreRow = 5;
    Pending.FRestoreRow2 = 8;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.GetSelText(), "line 6\r\nline 7\r\nline 8\r\n");
    EXPECT_EQ(Pending.FRestoreRow2, 0);
    Pending.FRestoreRow = 500;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), Doc.GetRowCount() - 1);
}
