/*
 * Turns drop-target callbacks into caret moves, drop effects and text insertion, and starts drags
 * of the selection. A press saves the view and arms the hover timer; if the mouse stays near,
 * HoverAction runs the drag and waits for its end. Meanwhile the same editor may receive that drag
 * through its own drop target, recognised by comparing the data pointer with FOwnDragData.
 * DropText then sets FDroppedHere, which tells the waiting HoverAction to leave the view alone.
 */
#include "editor/MorvaEditorSPQuOLE.h"

#include "engine/EditorClipboard.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <chrono>

namespace {
qint64 NowTick() {
    using namespace std::chrono;
    // A steady clock keeps the measured rest time independent of changes to the system time.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

TMorvaEditorSPQuOLE::TMorvaEditorSPQuOLE(QWidget* Parent) : TMorvaEditorSPQuOLE(Parent, true) {}

TMorvaEditorSPQuOLE::TMorvaEditorSPQuOLE(QWidget* Parent, bool DragDrop)
    : TMorvaEditorSPQu(Parent),
      RunDrag([](QWidget* Source, QMimeData* Data) { return DoDragDrop(Source, Data); }),
      FDropTarget(new TDropTarget(this)) {
    FDragDrop = DragDrop;
    FDropTarget->Formats = {dfFiles, dfText};
    FDropTarget->OnDragEnter = [this](const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                                      QPoint Point) { DragEnter(Data, KeyState, Point, Effect); };
    FDropTarget->OnDragOver = [this](const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                                     QPoint Point) { DragOver(Data, KeyState, Effect, Point); };
    FDropTarget->OnDragLeave = [this](const QMimeData*) { DragLeave(); };
    FDropTarget->OnDrop = [this](const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                                 QPoint Point) {
        // The effect is settled here for the drag's source, while Drop makes its own read-only
        // test before inserting. Files skip the first test, so a read-only editor still accepts
        // them.
        if (DropsAsText(Data) && ReadOnly())
            Effect = Qt::IgnoreAction;
        else if (IsOwnDrag(Data) && !KeyState.testFlag(Qt::ControlModifier))
            Effect = Qt::MoveAction;
        Drop(Data, KeyState, Point);
    };
    if (FDragDrop)
        FDropTarget->RegisterDragDrop(this);
}

TMorvaEditorSPQuOLE::~TMorvaEditorSPQuOLE() {
    if (FDragDrop)
        FDropTarget->RevokeDragDrop();
}

bool TMorvaEditorSPQuOLE::DropsAsText(const QMimeData* Data) {
    return !OffersFormat(Data, dfFiles) && OffersFormat(Data, dfText);
}

void TMorvaEditorSPQuOLE::DragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point,
                                    Qt::DropAction& Effect) {
    FDragOverRunning = true;
    // An own drag keeps the view saved at the mouse press; saving again on entry would replace it
    // with a caret the drag has already moved.
    if (!IsOwnDrag(Data))
        SaveDragViewPos();
    FDragEnterTick = NowTick();
    FDragEnterTimeFired = false;
    // A drag resting without moving gets no more steps, so a timer asks for the long-hover event too.
    QTimer::singleShot(kDragEnterTimeMs + 1, this, [this] {
        if (FDragOverRunning)
            TellLongDragOnce();
    });
    DragOver(Data, KeyState, Effect, Point);
}

void TMorvaEditorSPQuOLE::TellLongDragOnce() {
    if (!FDragEnterTimeFired && NowTick() - FDragEnterTick > kDragEnterTimeMs) {
        FDragEnterTimeFired = true;
        DoOLEDragEnterTime();
    }
}

void TMorvaEditorSPQuOLE::DragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                                   QPoint Point) {
    if (!OffersFormat(Data, dfFiles) && !OffersFormat(Data, dfText)) {
        Effect = Qt::IgnoreAction;
        return;
    }
    setFocus();
    TellLongDragOnce();
    // Only text makes the caret follow the mouse, showing where it would land; files leave the
    // caret where it is.
    if (DropsAsText(Data)) {
        if (ReadOnly()) {
            Effect = Qt::IgnoreAction;
            return;
        }
        MoveCaretToPoint(Point);
    }
    // Only an own drag without Ctrl moves; foreign data and Ctrl both give a copy.
    Effect = !IsOwnDrag(Data) || KeyState.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

void TMorvaEditorSPQuOLE::DragLeave() {
    FDragOverRunning = false;
    RestoreDragViewPos();
    // Runs the focus-loss handling directly; sending this event does not itself take the focus
    // away.
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &lost);
}

void TMorvaEditorSPQuOLE::Drop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point) {
    FDragOverRunning = false;
    // Files win when the data offers both files and text.
    if (OffersFormat(Data, dfFiles)) {
        GetDropFileList(Data, FDropFileList);
        DoOLEDropFiles();
        return;
    }
    std::string text;
    // A read-only document takes no text, whatever the drag was told before.
    if (ReadOnly() || !GetSJISText(Data, text))
        return;
    DropText(text, IsOwnDrag(Data), Point, KeyState.testFlag(Qt::ControlModifier));
}

void TMorvaEditorSPQuOLE::DropText(const std::string& Text, bool Own, QPoint Point, bool Copy) {
    FOwnDragRunning = false;
    FDroppedHere = Own;
    int col = 0, row = 0;
    PosToRowCol(Point.x(), Point.y(), true, col, row);
    // Must be asked before CleanSelection, which would leave no selection to test against.
    const bool inside = IsInSelection(row, col);
    // Own text without Ctrl outside the selection is moved. Own text let go inside the selection
    // only ends the selection, with or without Ctrl; everything else is inserted at the drop
    // point.
    if (Own && !Copy && !inside) {
        DragSelectionTo(row, col);
        return;
    }
    CleanSelection();
    if (inside && Own)
        return;
    SetRowCol(row, col);
    SetSelTextBuf(Text);
}

void TMorvaEditorSPQuOLE::HoverAction() {
    // A mouse that moved first drags the selection inside the editor instead.
    if (!FDragDrop || !GetSelected() || IsSelDragging())
        return;
    // The press was meant for a drag inside the editor; its state and mouse grab are dropped first
    // so that it does not compete with the drag started below.
    DisarmSelDrag();
    FLeftDown = false;
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    auto* data = new TTextDataObject(GetSelText());
    // Set before RunDrag, because the drag steps arriving during that call use it to recognise the
    // editor's own data.
    FOwnDragData = data;
    FOwnDragRunning = true;
    FDroppedHere = false;
    RunDrag(this, data);
    FOwnDragRunning = false;
    FOwnDragData = nullptr;
    // Still false when the drag was cancelled or ended elsewhere: the caret goes back to where it
    // was at the press.
    if (!FDroppedHere)
        RestoreDragViewPos();
}

bool TMorvaEditorSPQuOLE::CanDragSelection() {
    return GetSelected() && SelectionMode() == 0 && Caret()->SelMove;
}

void TMorvaEditorSPQuOLE::mousePressEvent(QMouseEvent* Event) {
    // Saved before the base class handles the press, so it is the view from before the click.
    if (Event->button() == Qt::LeftButton)
        SaveDragViewPos();
    TMorvaEditorSPQu::mousePressEvent(Event);
    if (FDragDrop && Event->button() == Qt::LeftButton && SelDragState() == 1)
        StartHoverTimer(kHoldToDragMs);
}

void TMorvaEditorSPQuOLE::mouseReleaseEvent(QMouseEvent* Event) {
    // Selections may be dragged out of a read-only document, but not moved within it.
    if (ReadOnly() && IsSelDragging())
        CancelSelDrag(false);
    TMorvaEditorSPQu::mouseReleaseEvent(Event);
}
