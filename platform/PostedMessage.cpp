/*
 * Delivers numbered messages to the handlers registered for an object, queued or at once.
 * PostMessage wraps the message in a TMessageEvent for Qt's event queue, and the event filter that
 * TMessageHandlers sets on its parent later unwraps it and calls Dispatch. SendMessage skips the
 * queue and calls the same Dispatch, so both ways use one table of handlers.
 */
#include "platform/PostedMessage.h"
#include "platform/Guarded.h"

#include <QCoreApplication>

#include <exception>

TMessageEvent::TMessageEvent(unsigned Msg, WPARAM WParam, LPARAM LParam,
                             std::unique_ptr<TMessagePayload> Payload)
    : QEvent(EventType()), FMsg(Msg), FWParam(WParam), FLParam(LParam), FPayload(std::move(Payload)) {}

QEvent::Type TMessageEvent::EventType() {
    // Registered once, on the first call, so that the events posted and the filter that looks for
    // them agree on the number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TMessageHandlers::TMessageHandlers(QObject* Target) : QObject(Target) {
    Target->installEventFilter(this);
}

TMessageHandlers& TMessageHandlers::Of(QObject* Target) {
    if (auto* handlers = Find(Target))
        return *handlers;
    // Not a leak: the constructor makes Target the parent, which deletes it, and Find later meets
    // it as a direct child.
    return *new TMessageHandlers(Target);
}

TMessageHandlers* TMessageHandlers::Find(const QObject* Target) {
    return Target->findChild<TMessageHandlers*>(QString(), Qt::FindDirectChildrenOnly);
}

void TMessageHandlers::Set(unsigned Msg, Handler Handle) {
    FHandlers[Msg] = std::move(Handle);
}

void TMessageHandlers::SetGuarded(unsigned Msg, std::function<void(TMessage&)> Work) {
    Set(Msg, [Work = std::move(Work)](TMessage& Message) -> LRESULT {
        RunGuarded([&] { Work(Message); });
        return 1;
    });
}

void TMessageHandlers::Remove(unsigned Msg) {
    FHandlers.erase(Msg);
}

LRESULT TMessageHandlers::Dispatch(TMessage& Message) const {
    const auto it = FHandlers.find(Message.Msg);
    if (it == FHandlers.end())
        return 0;
    // A copy, so that a handler may replace or remove itself while it runs.
    const Handler handle = it->second;
    return handle(Message);
}

bool TMessageHandlers::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != parent() || Event->type() != TMessageEvent::EventType())
        return QObject::eventFilter(Watched, Event);
    TMessage message = static_cast<TMessageEvent*>(Event)->Message();
    Dispatch(message);
    // The event is consumed even when no handler was found, so the target's own event() does not
    // see it.
    return true;
}

bool PostMessage(QObject* Target, unsigned Msg, WPARAM WParam, LPARAM LParam,
                 std::unique_ptr<TMessagePayload> Payload) {
    if (!Target)
        return false;
    // The queue owns the event from here; it deletes it after delivery, or when Target is destroyed
    // with the event still queued.
    QCoreApplication::postEvent(Target, new TMessageEvent(Msg, WParam, LParam, std::move(Payload)));
    return true;
}

LRESULT SendMessage(QObject* Target, unsigned Msg, WPARAM WParam, LPARAM LParam, TMessagePayload* Payload) {
    if (!Target)
        return 0;
    // Find rather than Of, so that sending to an object without handlers does not create a table
    // for it.
    const TMessageHandlers* handlers = TMessageHandlers::Find(Target);
    if (!handlers)
        return 0;
    TMessage message{Msg, WParam, LParam, Payload};
    return handlers->Dispatch(message);
}
