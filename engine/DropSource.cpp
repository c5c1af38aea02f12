/*
 * Watches mouse events during a drag and calls the cancel function when the right button is down,
 * using the same rule that QueryContinueDrag offers to others.
 */
#include "engine/DropSource.h"

#include <QDrag>
#include <QMouseEvent>

TDropSource::TDropSource(std::function<void()> Cancel) : FCancel(std::move(Cancel)) {
    // FCancel is never left empty, so eventFilter can call it without a test.
    if (!FCancel)
        FCancel = [] { QDrag::cancel(); };
}

TDragContinue TDropSource::QueryContinueDrag(bool EscapePressed, Qt::MouseButtons Buttons) {
    // Cancelling is tested first, so it wins even while the left button is still held.
    if (EscapePressed || Buttons.testFlag(Qt::RightButton))
        return TDragContinue::Cancel;
    return Buttons.testFlag(Qt::LeftButton) ? TDragContinue::Continue : TDragContinue::Drop;
}

bool TDropSource::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (QueryContinueDrag(false, static_cast<QMouseEvent*>(Event)->buttons()) == TDragContinue::Cancel) {
            FCancel();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}
