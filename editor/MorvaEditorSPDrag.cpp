// The document editor's part in drags over it: the events for dropped files and for a long drag,
// the caret that follows the mouse, the view kept during the drag and the hover timer.
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

void TMorvaEditorSP::DoOLEDragEnterTime() {
    if (OnOLEDragEnterTime)
        OnOLEDragEnterTime(this);
}

void TMorvaEditorSP::DoOLEDropFiles() {
    if (OnOLEDropFiles)
        OnOLEDropFiles(this, FDropFileList);
}

void TMorvaEditorSP::DoOutLineChange() {
    if (OnOutLineChange)
        OnOutLineChange(this);
}

void TMorvaEditorSP::MoveCaretToPoint(QPoint Point) {
    int col = 0, row = 0;
    PosToRowCol(Point.x(), Point.y(), true, col, row);
    SetRowCol(row, col);
}

void TMorvaEditorSP::StartHoverTimer(int Interval) {
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    const int distance = QApplication::startDragDistance();
    FHoverRect = QRect(mouse - QPoint(distance, distance), mouse + QPoint(distance, distance));
    if (Interval != 0) {
        FHoverTimer->setInterval(Interval);
        FHoverTimer->start();
    } else {
        HoverTest();
    }
}

void TMorvaEditorSP::StopHoverTimer() {
    FHoverTimer->stop();
    FHoverRect = QRect();
}

void TMorvaEditorSP::HoverTest() {
    if (FHoverRect.contains(viewport()->mapFromGlobal(QCursor::pos())))
        HoverAction();
}

void TMorvaEditorSP::mouseReleaseEvent(QMouseEvent* Event) {
    StopHoverTimer();
    TMorvaEditors2::mouseReleaseEvent(Event);
}

QColor TMorvaEditorSP::RowBkColor(int Row) {
    const TEditorMark* error = ExMarks()->ErrorLine();
    if (error->Visible() && (GetRowMarks(Row) & (1u << kErrorLineMark)))
        return error->Color();
    return TMorvaEditors2::RowBkColor(Row);
}
