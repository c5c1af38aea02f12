// The ten bookmarks of an editor.
#include "tests/mainwindow/DocumentEditorFixture.h"

#include "mainwindow/Bookmarks.h"

// Toggles bookmark n on row n for 0 to 9 and puts mark 12 on row 15, then checks that
// ClearBookmarks empties rows 0 to 9, keeps bit 12 on row 15 and leaves -1 in FBookmarkRows.
TEST_F(EditorRoutines, ClearingBookmarksRemovesAllTen) {
    TMorvaEditorSP& Doc = Editor(20);
    for (int Number = 0; Number <= 9; ++Number) {
        Doc.SetRowCol(Number, 0);
        ToggleBookmark(&Doc, Number);
    }
    Doc.PutRowMark(15, 12); // not a bookmark: stays
    ASSERT_TRUE(Doc.GetRowMarks(9) & (1u << 9));
    ClearBookmarks(&Doc);
    for (int Row = 0; Row < 10; ++Row)
        EXPECT_EQ(Doc.GetRowMarks(Row), 0) << Row;
    EXPECT_EQ(Doc.GetRowMarks(15), 1u << 12);
    for (int Row : Doc.FBookmarkRows)
        EXPECT_EQ(Row, -1);
}
