/*
 * Connects Qt's drag and drop to handlers that see only data in a wanted format. DoDragDrop runs
 * the sending side; on the receiving side an event filter turns Qt's events into DragEnter,
 * DragOver, DragLeave and Drop. DragEnter decides whether the data is held in FData, and the later
 * steps do nothing while it is null. The virtual Do methods then pass each step to callbacks or,
 * in TEventsDropTarget, to a sink.
 */
#include "engine/DropTarget.h"

#include "engine/DropSource.h"
#include "engine/EditorClipboard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QUrl>
#include <algorithm>

bool OffersFormat(const QMimeData* Data, TDropFormat Format) {
    if (!Data)
        return false;
    if (Format == dfText)
        return Data->hasText() || Data->hasFormat(SJISTextFormat());
    const QList<QUrl> urls = Data->urls();
    // One local file is enough; GetDropFileList later leaves out the other URLs.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& Url) { return Url.isLocalFile(); });
}

void GetDropFileList(const QMimeData* Data, QStringList& List) {
    // Cleared before the null test, so the caller never keeps entries from an earlier drop.
    List.clear();
    if (!Data)
        return;
    for (const QUrl& url : Data->urls())
        if (url.isLocalFile())
            List.append(url.toLocalFile());
}

TTextDataObject::TTextDataObject(const std::string& Text) {
    PutSJISText(*this, Text);
}

Qt::DropAction DoDragDrop(QWidget* Source, QMimeData* Data, Qt::DropActions Allowed) {
    // The drag must live on the heap, as Qt disposes of it after the drag. It also takes ownership
    // of Data, so the caller must not delete it.
    auto* drag = new QDrag(Source);
    drag->setMimeData(Data);
    TDropSource source;
    // exec returns only when the drag has ended, so the filter can live on the stack; its
    // destructor takes it off the application.
    qApp->installEventFilter(&source);
    return drag->exec(Allowed, Qt::CopyAction);
}

TDropTarget::TDropTarget(QObject* Parent) : QObject(Parent) {}

TDropTarget::~TDropTarget() {
    RevokeDragDrop();
}

void TDropTarget::RegisterDragDrop(QWidget* Window) {
    // A target serves one window at a time, so an earlier registration is undone first, even when
    // Window is null.
    RevokeDragDrop();
    if (!Window)
        return;
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(Window);
    FWindow = Window;
    // A scroll area receives its drag events on the viewport, so the filter goes there and not on
    // the window itself.
    FSurface = scrolling ? scrolling->viewport() : Window;
    FWindow->setAcceptDrops(true);
    FSurface->setAcceptDrops(true);
    FSurface->installEventFilter(this);
}

// Can be called with nothing registered, as RegisterDragDrop and the destructor do. It turns off
// drops on the window and surface whatever their setting was before registration.
void TDropTarget::RevokeDragDrop() {
    FData = nullptr;
    if (FSurface) {
        FSurface->removeEventFilter(this);
        FSurface->setAcceptDrops(false);
    }
    if (FWindow)
        FWindow->setAcceptDrops(false);
    FWindow = nullptr;
    FSurface = nullptr;
}

Qt::DropAction TDropTarget::DragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point) {
    FData = nullptr;
    // The first wanted format on offer settles it. If none matches, FData stays null and the whole
    // drag is refused without calling a handler.
    for (const TDropFormat format : Formats) {
        if (OffersFormat(Data, format)) {
            FData = Data;
            break;
        }
    }
    if (!FData)
        return Qt::IgnoreAction;
    // Copy is the answer unless a handler changes Effect. A handler that sets it to none refuses
    // only this step: FData stays, so DragOver still asks again.
    Qt::DropAction effect = Qt::CopyAction;
    DoDragEnter(Data, KeyState, effect, Point);
    return effect;
}

Qt::DropAction TDropTarget::DragOver(Qt::KeyboardModifiers KeyState, QPoint Point) {
    if (!FData)
        return Qt::IgnoreAction;
    Qt::DropAction effect = Qt::CopyAction;
    DoDragOver(FData, KeyState, effect, Point);
    return effect;
}

void TDropTarget::DragLeave() {
    // The handler runs before FData is cleared, because it is given the data; a drag refused at
    // the entry brings no leave call.
    if (FData)
        DoDragLeave(FData);
    FData = nullptr;
}

Qt::DropAction TDropTarget::Drop(const QMimeData*, Qt::KeyboardModifiers KeyState, QPoint Point) {
    if (!FData)
        return Qt::IgnoreAction;
    // The data held since the entry is what drops.
    const QPointer<const QMimeData> data = FData;
    // Cleared before the handler runs, so a step that arrives while DoDrop is still working finds
    // no drag in progress. The local pointer keeps track of the data and turns null if it is
    // destroyed.
    FData = nullptr;
    Qt::DropAction effect = Qt::CopyAction;
    DoDrop(data, KeyState, effect, Point);
    return effect;
}

void TDropTarget::DoDragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                              QPoint Point) {
    if (OnDragEnter)
        OnDragEnter(Data, KeyState, Effect, Point);
}

void TDropTarget::DoDragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                             QPoint Point) {
    if (OnDragOver)
        OnDragOver(Data, KeyState, Effect, Point);
}

void TDropTarget::DoDragLeave(const QMimeData* Data) {
    if (OnDragLeave)
        OnDragLeave(Data);
}

void TDropTarget::DoDrop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                         QPoint Point) {
    if (OnDrop)
        OnDrop(Data, KeyState, Effect, Point);
}

bool TDropTarget::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FSurface)
        return QObject::eventFilter(Watched, Event);
    // Qt's drag steps mapped onto the target's; an effect of none refuses the step.
    const auto answer = [](QDropEvent* Step, Qt::DropAction Effect) {
        // Refused steps also return true, so the widget's own drag handling sees neither outcome.
        if (Effect == Qt::IgnoreAction) {
            Step->ignore();
        } else {
            Step->setDropAction(Effect);
            Step->accept();
        }
        return true;
    };
    switch (Event->type()) {
    case QEvent::DragEnter: {
        auto* step = static_cast<QDragEnterEvent*>(Event);
        return answer(step, DragEnter(step->mimeData(), step->modifiers(), step->position().toPoint()));
    }
    case QEvent::DragMove: {
        auto* step = static_cast<QDragMoveEvent*>(Event);
        return answer(step, DragOver(step->modifiers(), step->position().toPoint()));
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    case QEvent::Drop: {
        auto* step = static_cast<QDropEvent*>(Event);
        return answer(step, Drop(step->mimeData(), step->modifiers(), step->position().toPoint()));
    }
    default:
        return QObject::eventFilter(Watched, Event);
    }
}

// These overrides do not call the base versions, so the OnDrag callbacks and OnDrop stay silent
// here. Without a sink the effect keeps its starting value of copy.
void TEventsDropTarget::DoDragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState,
                                    Qt::DropAction& Effect, QPoint Point) {
    if (Sink)
        Sink->DragEnter(Data, KeyState, Effect, Point);
}

void TEventsDropTarget::DoDragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState,
                                   Qt::DropAction& Effect, QPoint Point) {
    if (Sink)
        Sink->DragOver(Data, KeyState, Effect, Point);
}

void TEventsDropTarget::DoDragLeave(const QMimeData* Data) {
    if (Sink)
        Sink->DragLeave(Data);
}

void TEventsDropTarget::DoDrop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                               QPoint Point) {
    if (Sink)
        Sink->Drop(Data, KeyState, Effect, Point);
}
