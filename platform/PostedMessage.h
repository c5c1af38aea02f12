#pragma once
// Window messages between our own windows: a message is a number with two integer parameters and,
// for posts, an optional payload object. A post travels as a QEvent through the target's event queue;
// a send is a direct call of the target's handler. The numbers are the program's own (WM_APP + n).
//
// A posted payload belongs to the event: the handler only reads it, and it is freed exactly once when
// the event is done with, whether the message was handled, had no handler, or was discarded because
// its target was destroyed before delivery.
#include <QEvent>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr unsigned WM_APP = 0x8000;

// Base of the objects a message carries (the line-number result, the line-end text, ...).
class TMessagePayload {
public:
    virtual ~TMessagePayload() = default;
};

// One message as a handler sees it. Payload is owned by the posted event (or, for a send, by the
// sender) and is null when the message carries none.
struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    TMessagePayload* Payload = nullptr;

    // The payload as a T, or null when there is none or it is of another class.
    template <class T> T* PayloadAs() const { return dynamic_cast<T*>(Payload); }
};

// The event that carries a posted message.
class TMessageEvent final : public QEvent {
public:
    TMessageEvent(unsigned Msg, WPARAM WParam, LPARAM LParam, std::unique_ptr<TMessagePayload> Payload);
    static QEvent::Type EventType();

    // The message; its payload pointer stays valid as long as the event.
    TMessage Message() const { return {FMsg, FWParam, FLParam, FPayload.get()}; }

private:
    unsigned FMsg;
    WPARAM FWParam;
    LPARAM FLParam;
    std::unique_ptr<TMessagePayload> FPayload;
};

// The message handlers of one object, by message number. It is a child of that object, so it lives as
// long as the object, and it takes the object's posted messages off its event queue.
class TMessageHandlers final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LRESULT(TMessage&)>;

    // The handlers of Target (not null), made on first use.
    static TMessageHandlers& Of(QObject* Target);
    // The handlers of Target, or null when it has none.
    static TMessageHandlers* Find(const QObject* Target);

    // Sets (or replaces) the handler of one message number.
    void Set(unsigned Msg, Handler Handle);
    // Sets a handler that does Work and answers 1; an exception of Work ends there, so a message's
    // work never takes the window down.
    void SetGuarded(unsigned Msg, std::function<void(TMessage&)> Work);
    void Remove(unsigned Msg);
    // Runs the handler of the message; 0 when there is none.
    LRESULT Dispatch(TMessage& Message) const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    explicit TMessageHandlers(QObject* Target);
    std::unordered_map<unsigned, Handler> FHandlers;
};

// Queues the message for Target and returns at once; false (the payload freed at once) when there is
// no target. Target must live in the calling thread, or be known to outlive the call.
bool PostMessage(QObject* Target, unsigned Msg, WPARAM WParam = 0, LPARAM LParam = 0,
                 std::unique_ptr<TMessagePayload> Payload = nullptr);
// Runs Target's handler of the message now and returns its result; 0 when there is no target or no
// handler. Payload stays the caller's.
LRESULT SendMessage(QObject* Target, unsigned Msg, WPARAM WParam = 0, LPARAM LParam = 0,
                    TMessagePayload* Payload = nullptr);
