// Mouse input: placing the caret, selecting by dragging, Shift extending, whole rows from the left
// margin, dragging the selection to move or copy it, the cursor over each area, and the guard that
// ignores the click which brings the focus back.
#include "engine/CaretHidden.h"
#include "engine/Editor.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace {
// A press within this time after the focus returns counts as the click that brought it back.
constexpr qint64 FocusClickMs = 100;
} // namespace

// Switching the guard off also drops a pending one, so that the next press is not swallowed.
void TEditor::SetIgnoreFocusClick(bool Value) {
    IgnoreFocusClick = Value;
    if (!Value)
        FFocusClickPending = false;
}

// Returns the column as x and the row as y. The row may equal the row count, one past the last
// row; the column is not limited here.
QPoint TEditor::CellAt(QPoint Point, bool Rounded) {
    int col = 0, row = 0;
    PosToRowCol(Point.x(), Point.y(), Rounded, col, row);
    return {col, std::clamp(row, 0, GetRowCount())};
}

// Half a column on either axis is enough: with columns of 10 pixels, a move of 5.
bool TEditor::PastDragThreshold(QPoint Point) const {
    const int threshold = FCharWidth / 2;
    return std::abs(Point.x() - FMouseDownPoint.x()) >= threshold || std::abs(Point.y() - FMouseDownPoint.y()) >= threshold;
}

// Losing the focus arms the guard; focusInEvent then notes the time of return, and mousePressEvent
// decides by it.
void TEditor::focusOutEvent(QFocusEvent* Event) {
    FFocusClickPending = IgnoreFocusClick;
    FFocusReturned = false;
    FFocusReturnTick = 0;
    QAbstractScrollArea::focusOutEvent(Event);
}

void TEditor::focusInEvent(QFocusEvent* Event) {
    if (FFocusClickPending) {
        FFocusReturnTick = QDateTime::currentMSecsSinceEpoch();
        FFocusReturned = true;
    }
    QAbstractScrollArea::focusInEvent(Event);
}

bool TEditor::focusNextPrevChild(bool Next) {
    // Tab is a character of the text while the control takes it as text.
    return TabIsText() ? false : QAbstractScrollArea::focusNextPrevChild(Next);
}

void TEditor::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        if (!MouseBusy())
            QAbstractScrollArea::mousePressEvent(Event);
        return;
    }
    FLeftDown = true;
    const QPoint point = Event->position().toPoint();
    if (FFocusClickPending) {
        // A press 40 ms after the focus returns is ignored and leaves the guard pending; one after
        // 250 ms lifts it and acts normally.
        if (FFocusReturned && QDateTime::currentMSecsSinceEpoch() - FFocusReturnTick > FocusClickMs) {
            FFocusClickPending = false;
        } else {
            QAbstractScrollArea::mousePressEvent(Event);
            return;
        }
    }
    // A true answer from the hook skips the built-in handling, but the base class still gets the
    // press.
    if (!MouseDownHook(point.x(), point.y())) {
        if (Event->modifiers() & Qt::ShiftModifier) {
            // InitSelection has to run before the caret moves, so that it still sees the old
            // position. In state 2 the present selection is extended instead.
            if (FSelectionState != 2)
                InitSelection();
            const QPoint cell = CellAt(point, true);
            SetRowCol(cell.y(), cell.x());
            UpdateSelection();
        } else {
            FMouseDownPoint = point;
            const QPoint cell = CellAt(point, false);
            // The unrounded cell is the one under the pointer, which the hit test needs; placing
            // the caret uses the rounded one.
            if (CanDragSelection() && point.x() >= GetLeftMargin() && IsInSelection(cell.y(), cell.x())) {
                SetRowCol(cell.y(), cell.x());
                if (FCaret->SelDragMode == TEditorCaret::dmAutomatic)
                    ArmSelDrag();
            } else if (point.x() < GetLeftMargin() && FCaret->RowSelect) {
                SelectRow(CellAt(point, true).y());
            } else {
                // The named object lives to the end of the block and so covers both the caret move
                // and InitSelection. Here the caret moves first, unlike with Shift.
                const TCaretHidden hidden(*this, false);
                const QPoint rounded = CellAt(point, true);
                SetRowCol(rounded.y(), rounded.x());
                InitSelection();
            }
        }
    }
    QAbstractScrollArea::mousePressEvent(Event);
}

void TEditor::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint point = Event->position().toPoint();
    // Above the text area the row is one less, so that dragging there scrolls up row by row.
    const auto dragCell = [&](bool Rounded) {
        QPoint cell = CellAt(point, Rounded);
        // The row is held at 0, so dragging above the first row stays there.
        if (point.y() < GetTopMargin())
            cell.setY(std::max(0, cell.y() - 1));
        return cell;
    };
    // State 1 is an armed drag, state 2 a running one. An armed drag starts only when both
    // distance and delay are reached; until then the caret stays put.
    if (FSelDragState == 1) {
        if (PastDragThreshold(point) && SelDragDelayPassed())
            StartSelDrag(Event->modifiers() & Qt::ControlModifier);
    } else if (FSelDragState == 2) {
        const QPoint cell = dragCell(false);
        SetRowCol(cell.y(), cell.x());
    } else if (FLeftDown && (Event->buttons() & Qt::LeftButton)) {
        // Moves belonging to the ignored click do nothing and do not reach OnMouseMove either.
        if (FFocusClickPending)
            return;
        // After a double click, moves inside the selection leave it as it is; the first move
        // outside ends this mode and drags on normally.
        if (DblClickSelecting) {
            const QPoint cell = CellAt(point, true);
            if (IsInSelection(cell.y(), cell.x()))
                return;
            DblClickSelecting = false;
        }
        const QPoint cell = dragCell(true);
        if (FRowSelecting) {
            ExtendRowSelection(cell.y());
        } else {
            SetRowCol(cell.y(), cell.x());
            // The caret has already moved here. Without a selection, EndSelection waits for the
            // drag threshold, so a slight shake during a click does not reach it.
            if (HasSelection())
                SelectToCaret();
            else if (PastDragThreshold(point))
                EndSelection();
        }
    } else {
        // No button action is under way, so only the cursor changes. The left margin is tested
        // first and therefore wins in the corner.
        const QPoint cell = CellAt(point, true);
        if (point.x() < GetLeftMargin())
            SetCursorKind(1);
        else if (point.y() < GetTopMargin())
            SetCursorKind(2);
        else
            SetCursorKind(CanDragSelection() && IsInSelection(cell.y(), cell.x()) ? 3 : 0);
    }
    QAbstractScrollArea::mouseMoveEvent(Event);
    // Called last, so the callback sees the caret and selection after this move.
    if (OnMouseMove)
        OnMouseMove(this, Event->buttons(), Event->modifiers(), point.x(), point.y());
}

void TEditor::mouseReleaseEvent(QMouseEvent* Event) {
    QAbstractScrollArea::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton)
        return;
    FLeftDown = false;
    const QPoint point = Event->position().toPoint();
    if (FSelDragState == 2) {
        // Ctrl is read again at the release, so its state then counts, not the one at the start of
        // the drag.
        EndSelDrag(viewport()->rect().contains(point), Event->modifiers() & Qt::ControlModifier);
    } else if (FSelDragState == 1) {
        // The press on the selection never became a drag, so the armed state is taken back.
        CancelSelDrag(false);
    } else if (MouseUpHook(point.x(), point.y())) {
        // Here a true answer from the hook lets the action run, the reverse of MouseDownHook; on
        // false only the two selecting modes are reset.
        MouseUpAction(point.x(), point.y());
    } else {
        FRowSelecting = false;
        DblClickSelecting = false;
    }
}

void TEditor::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (!MouseBusy())
        QAbstractScrollArea::mouseDoubleClickEvent(Event);
}

// While the mouse is busy the event is accepted unused, so that it does not pass on to the parent
// widget.
void TEditor::wheelEvent(QWheelEvent* Event) {
    if (MouseBusy()) {
        Event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(Event);
}

void TEditor::contextMenuEvent(QContextMenuEvent* Event) {
    if (MouseBusy()) {
        Event->accept();
        return;
    }
    // popup returns without waiting for a choice. With no menu, or an empty one, the base class
    // handles the event.
    if (FPopupMenu && !FPopupMenu->isEmpty()) {
        FPopupMenu->popup(Event->globalPos());
        Event->accept();
        return;
    }
    QAbstractScrollArea::contextMenuEvent(Event);
}
