// Mouse and clipboard of the document editor: the triple click, the caret moved by Shift and the
// wheel, where a press counts as inside the selection, and the copy with the box markers.
#include "engine/BoxClipboard.h"
#include "editor/MorvaEditorBase.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <memory>

// ---- Clipboard

void TMorvaEditorBase::CopyToClipboard() {
    if (!GetSelected())
        return;
    std::unique_ptr<QMimeData> data = SelectionMimeData();
    if (data->text().isEmpty())
        return;
    // Both markers, so that any box-aware reader takes the text as a box; their contents are not read.
    if (SelectionMode() == 1)
        data->setData(ColumnSelectClipboardFormat(), QByteArray(1, '\0'));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

// ---- Selection under the mouse

bool TMorvaEditorBase::IsInSelection(int ARow, int ACol) {
    if (!GetSelected() || ARow < SelStartRow() || ARow > SelEndRow())
        return false;
    if (SelectionMode() == 1)
        return TEditor::IsInSelection(ARow, ACol);
    if (ACol > ExpandedRowLength(ARow) && (ARow == SelStartRow() || ARow < SelEndRow()))
        return false;
    if (ARow == SelStartRow() && ACol < SelStartCol())
        return false;
    return !(ARow == SelEndRow() && ACol >= SelEndCol());
}

bool TMorvaEditorBase::CanStartSelDrag(bool Flag, Qt::KeyboardModifiers Modifiers, int X) {
    if (Flag || Caret()->SelDragMode == TEditorCaret::dmAutomatic || !CanDragSelection() ||
        X < GetLeftMargin() || !IsInSelection(Row(), Col()))
        return false;
    return !(Modifiers & Qt::ShiftModifier);
}

// ---- Triple click and Shift + wheel

void TMorvaEditorBase::mouseDoubleClickEvent(QMouseEvent* Event) {
    TEditor::mouseDoubleClickEvent(Event);
    if (!CanTripleClick || Event->button() != Qt::LeftButton)
        return;
    const int tolerance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPoint at = Event->position().toPoint();
    FDblClickRect = QRect(at, at).adjusted(-tolerance, -tolerance, tolerance, tolerance);
    FDblClickTick = QDateTime::currentMSecsSinceEpoch();
}

void TMorvaEditorBase::mousePressEvent(QMouseEvent* Event) {
    TEditor::mousePressEvent(Event);
    if (!CanTripleClick)
        return;
    const bool triple =
        FDblClickTick != 0 && Event->button() == Qt::LeftButton &&
        !(Event->modifiers() & Qt::ShiftModifier) && FDblClickRect.contains(Event->position().toPoint()) &&
        QDateTime::currentMSecsSinceEpoch() - FDblClickTick <= QApplication::doubleClickInterval();
    FDblClickTick = 0;
    if (triple && OnTripleClick)
        OnTripleClick(this);
}

void TMorvaEditorBase::wheelEvent(QWheelEvent* Event) {
    if (!(Event->modifiers() & Qt::ShiftModifier)) {
        TEditor::wheelEvent(Event);
        return;
    }
    const QPoint turn = Event->angleDelta();
    const int delta = turn.y() != 0 ? turn.y() : turn.x();
    if (delta > 0)
        MoveCaretUp(0);
    else if (delta < 0)
        MoveCaretDown(0);
    Event->accept();
}
