// A drag in the active editor of a window selects a box while Shift or Ctrl is held.
#include "tests/mainwindow/DocumentEditorFixture.h"

#include <QMouseEvent>

TEST_F(EditorRoutines, DraggingWithShiftOrCtrlSelectsABoxAndWithoutLeavesIt) {
    TMorvaEditorSP& Doc = Editor(10);
    Doc.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(Form->GetActiveEditor(), &Doc);
    const auto Drag = [&Doc](Qt::MouseButtons Buttons, Qt::KeyboardModifiers Keys) {
        QMouseEvent Move(QEvent::MouseMove, QPointF(40, 20), Doc.viewport()->mapToGlobal(QPointF(40, 20)),
                         Qt::NoButton, Buttons, Keys);
        QCoreApplication::sendEvent(Doc.viewport(), &Move);
        return Doc.SelectionMode();
    };
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ControlModifier), 1);
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ShiftModifier), 1);
    EXPECT_EQ(Drag(Qt::NoButton, Qt::NoModifier), 1); // only a drag changes it
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::NoModifier), 0);
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ShiftModifier), 1);
}
