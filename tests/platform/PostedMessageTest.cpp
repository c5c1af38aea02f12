/*
 * Runs messages with a number, two integer parameters and an optional payload to a QObject, either
 * queued by PostMessage or handled at once by SendMessage. Handlers are set per target and per
 * number through TMessageHandlers::Of, and a queued message reaches them only when Deliver or
 * processEvents serves Qt's queue. The payloads count their own destruction in an int of the test,
 * which shows who owns them. A posted payload is freed exactly once, whether its message is
 * handled, dropped or refused, while a sent one stays with the caller.
 */
#include "platform/PostedMessage.h"
#include "platform/MessageNumbers.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A payload that counts how often it is freed.
struct CountedPayload : TMessagePayload {
    explicit CountedPayload(int& Freed, int Value = 0) : FFreed(Freed), Value(Value) {}
    ~CountedPayload() override { ++FFreed; }
    // A reference to the test's own counter, because the count is read after the payload is gone.
    // That int must outlive the payload.
    int& FFreed;
    int Value;
};

// Shares only the base class with CountedPayload, so PayloadAs has to tell the two apart by their
// real class.
struct OtherPayload : TMessagePayload {};

// The test program runs inside a Qt application; this serves its queue of posted events.
void Deliver() {
    // Without arguments this covers all receivers of the calling thread, and it does not wait for
    // new events.
    QCoreApplication::sendPostedEvents();
}

TEST(PostedMessage, PostedMessageIsHandledOnceLaterAndItsPayloadFreedOnce) {
    QObject target;
    int freed = 0;
    std::vector<TMessage> seen;
    int payloadValue = -1;
    TMessageHandlers::Of(&target).Set(WM_GYOINFO, [&](TMessage& m) {
        // The copy outlives the payload, which is freed after delivery. So the payload's value is
        // read here, and only the numbers of the copy are looked at later.
        seen.push_back(m);
        if (auto* payload = m.PayloadAs<CountedPayload>())
            payloadValue = payload->Value;
        EXPECT_EQ(freed, 0) << "the payload must outlive the handler";
        return LRESULT{1};
    });

    ASSERT_TRUE(PostMessage(&target, WM_GYOINFO, 7, 0, std::make_unique<CountedPayload>(freed, 42)));
    EXPECT_TRUE(seen.empty()) << "a post must not run the handler at once";

    Deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Msg, WM_GYOINFO);
    EXPECT_EQ(seen[0].WParam, 7u);
    EXPECT_EQ(payloadValue, 42);
    EXPECT_EQ(freed, 1);

    // A second pass shows that the message has left the queue: neither count moves.
    Deliver();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(freed, 1);
}

TEST(PostedMessage, MessageToATargetDestroyedBeforeDeliveryIsDroppedAndItsPayloadFreedOnce) {
    int freed = 0;
    int handled = 0;
    auto target = std::make_unique<QObject>();
    QPointer<QObject> guard(target.get());
    TMessageHandlers::Of(target.get()).Set(WM_CONCATIGYOEND, [&](TMessage&) { return LRESULT(++handled); });

    ASSERT_TRUE(PostMessage(guard, WM_CONCATIGYOEND, 1, 0, std::make_unique<CountedPayload>(freed)));
    // Qt removes the pending posted events of an object that is destroyed, and the payload goes
    // with them. That is why freed is 1 before the queue is served.
    target.reset();
    EXPECT_EQ(freed, 1);

    Deliver();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(freed, 1);

    // The guard is now null: the post fails and frees its payload at once.
    EXPECT_FALSE(PostMessage(guard, WM_CONCATIGYOEND, 1, 0, std::make_unique<CountedPayload>(freed)));
    EXPECT_EQ(freed, 2);
}

TEST(PostedMessage, MessageWithoutAHandlerIsDroppedAndItsPayloadFreed) {
    int freed = 0;
    QObject bare;     // no handlers at all
    QObject handling; // handlers, but not for this number
    TMessageHandlers::Of(&handling).Set(WM_FINDREQUEST, [](TMessage&) { return LRESULT{1}; });

    PostMessage(&bare, WM_GYOINFO, 0, 0, std::make_unique<CountedPayload>(freed));
    PostMessage(&handling, WM_GYOINFO, 0, 0, std::make_unique<CountedPayload>(freed));
    Deliver();
    EXPECT_EQ(freed, 2);
}

TEST(PostedMessage, NumbersArriveUnchangedAndInPostingOrder) {
    struct Case {
        unsigned msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The largest WPARAM and both ends of LPARAM would come back changed if they passed through a
    // narrower type on the way.
    const std::vector<Case> cases = {
        {WM_FINDREQUEST, 0, 0},
        {WM_GYOINFO, 123456, -1},
        {0xFFFF, std::numeric_limits<WPARAM>::max(), std::numeric_limits<LPARAM>::min()},
        {WM_CONCATIGYOEND, 1, std::numeric_limits<LPARAM>::max()},
    };
    QObject target;
    std::vector<Case> seen;
    // Each number gets its own handler, but all append to one list, so seen shows the order of
    // delivery across different numbers.
    for (const Case& c : cases)
        TMessageHandlers::Of(&target).Set(c.msg, [&](TMessage& m) {
            seen.push_back({m.Msg, m.WParam, m.LParam});
            EXPECT_EQ(m.Payload, nullptr);
            return LRESULT{0};
        });
    for (const Case& c : cases)
        PostMessage(&target, c.msg, c.wParam, c.lParam);
    Deliver();

    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].msg, cases[i].msg);
        EXPECT_EQ(seen[i].wParam, cases[i].wParam);
        EXPECT_EQ(seen[i].lParam, cases[i].lParam);
    }
}

TEST(PostedMessage, SendRunsTheHandlerAtOnceAndReturnsItsResult) {
    QObject target;
    int freed = 0;
    TMessageHandlers::Of(&target).Set(WM_DEFERREDFIND,
                                      [](TMessage& m) { return LRESULT(m.WParam * 2 + m.LParam); });
    // 2 for a CountedPayload, 1 for anything else: a payload of another class is not taken for it.
    TMessageHandlers::Of(&target).Set(
        WM_WINDOWSHADE, [](TMessage& m) { return LRESULT(m.PayloadAs<CountedPayload>() ? 2 : 1); });

    // 20 * 2 + 2 gives 42. The next call gives 0 * 2 - 5, which shows that a negative result keeps
    // its sign.
    EXPECT_EQ(SendMessage(&target, WM_DEFERREDFIND, 20, 2), 42);
    EXPECT_EQ(SendMessage(&target, WM_DEFERREDFIND, 0, -5), -5);
    OtherPayload other;
    EXPECT_EQ(SendMessage(&target, WM_WINDOWSHADE, 0, 0, &other), 1);
    // Unhandled number, object without handlers, no object: 0.
    EXPECT_EQ(SendMessage(&target, WM_FILECHANGEDANSWER), 0);
    QObject bare;
    EXPECT_EQ(SendMessage(&bare, WM_DEFERREDFIND, 1, 1), 0);
    EXPECT_EQ(SendMessage(nullptr, WM_DEFERREDFIND, 1, 1), 0);

    // A sent payload stays the sender's.
    {
        CountedPayload payload(freed);
        EXPECT_EQ(SendMessage(&target, WM_WINDOWSHADE, 0, 0, &payload), 2);
        // Still 0 after the handler has run. The 1 below comes from the end of the scope; a free
        // inside SendMessage would show here already.
        EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, 1);
}

TEST(PostedMessage, HandlerMayPostToItsOwnTargetAndHandlersCanBeRemoved) {
    // The find request pattern: the first handler re-posts under another number to the same window.
    QObject window;
    std::vector<unsigned> order;
    auto& handlers = TMessageHandlers::Of(&window);
    handlers.Set(WM_FINDREQUEST, [&](TMessage& m) {
        order.push_back(m.Msg);
        // Posting inside a handler only queues the message, so the second handler runs after this
        // one has returned.
        PostMessage(&window, WM_DEFERREDFIND, m.WParam, m.LParam);
        return LRESULT{1};
    });
    handlers.Set(WM_DEFERREDFIND, [&](TMessage& m) {
        order.push_back(m.Msg);
        EXPECT_EQ(m.WParam, 5u);
        return LRESULT{1};
    });
    // One target has one handler table, so the reference taken above still serves for the Remove
    // below.
    EXPECT_EQ(&TMessageHandlers::Of(&window), &handlers);

    PostMessage(&window, WM_FINDREQUEST, 5);
    QCoreApplication::processEvents();
    // The second call delivers the message that was posted during the first, in case the first did
    // not get to it.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<unsigned>{WM_FINDREQUEST, WM_DEFERREDFIND}));

    handlers.Remove(WM_DEFERREDFIND);
    EXPECT_EQ(SendMessage(&window, WM_DEFERREDFIND, 5), 0);
}

} // namespace
