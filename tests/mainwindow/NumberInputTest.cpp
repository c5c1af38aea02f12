// The number input's results: going to a line, word wrap at a byte count.
#include "tests/mainwindow/DocumentEditorFixture.h"

#include "engine/EditorWrap.h"
#include "mainwindow/NumberInput.h"

TEST_F(EditorRoutines, GoingToALineKeepsTheCaretInsideTheView) {
    TMorvaEditorSP& Doc = Editor(200);
    ASSERT_GT(Doc.VisibleRowCount(), 4);
    // Mode 2 takes a line counted from 1, while RowToLine counts from 0: input 200 must land on
    // 199.
    for (int Line : {1, 2, 4, 5, 100, 200}) {
        ApplyNumberInput(&Doc, 2, Line);
        EXPECT_EQ(Doc.RowToLine(Doc.Row()), Line - 1) << Line;
        EXPECT_GE(Doc.Row(), Doc.TopRow()) << Line;
        EXPECT_LT(Doc.Row(), Doc.TopRow() + Doc.VisibleRowCount()) << Line;
        if (Line <= 4) {
            EXPECT_EQ(Doc.TopRow(), 0) << Line;
        }
    }
    const int Row = Doc.Row();
    ApplyNumberInput(&Doc, 2, -1);
    EXPECT_EQ(Doc.Row(), Row);
}

TEST_F(EditorRoutines, WrappingAtAByteCountEndsAutoWrapSoThatAResizeKeepsTheWidth) {
    TMorvaEditorSP& Doc = Editor(20);
    Doc.SetAutoWrapMode(true);
    ASSERT_TRUE(Doc.AutoWrapActive());
    ApplyNumberInput(&Doc, 3, 40);
    EXPECT_FALSE(Doc.AutoWrapActive());
    EXPECT_TRUE(Doc.WordWrap());
    EXPECT_EQ(Doc.WrapOption()->WrapByte(), 40);
    // With auto wrap still active, the new size could replace the 40 bytes set through mode 3.
    Doc.resize(560, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc.WrapOption()->WrapByte(), 40);
}
