/*
 * Checks the notification classes that schemes, colours and collections are built on. A change
 * goes to OnChange or to a list of handlers. BeginUpdate and EndUpdate hold it back and merge it
 * into one call, and ChangedProc passes on a change that began in another object. Because handlers
 * are removed by comparing events, the tests also fix when two events are equal.
 */
#include "engine/NotifyPersistent.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Two methods that log the sender and their own number, so a test can see who was told, in which
// order and from whom.
struct Recorder : QObject {
    std::vector<QObject*> senders;
    std::vector<int> order;
    void First(QObject* s) { senders.push_back(s); order.push_back(1); }
    void Second(QObject* s) { senders.push_back(s); order.push_back(2); }
};

TEST(NotifyPersistent, UpdatesHoldNotificationsBackUntilTheLastEnd) {
    TNotifyPersistent options;
    int calls = 0;
    QObject* sender = nullptr;
    options.OnChange = [&](QObject* s) { ++calls; sender = s; };

    options.Changed();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, &options);

    options.BeginUpdate();
    options.BeginUpdate();
    // Two updates are open, so this is remembered. The first EndUpdate leaves one open and the
    // count stays 1; the second closes it and sends one call.
    options.Changed();
    options.EndUpdate();
    EXPECT_EQ(calls, 1);
    options.EndUpdate();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(options.UpdateCount(), 0);
}

TEST(NotifyPersistent, ChangedProcIgnoresTheObjectItself) {
    TNotifyPersistent owner, child;
    int calls = 0;
    owner.OnChange = [&](QObject*) { ++calls; };
    child.OnChange = [&owner](QObject* s) { owner.ChangedProc(s); };
    child.Changed();
    EXPECT_EQ(calls, 1);
    // An object ignores a change that names itself as the sender, so wiring it to its own
    // ChangedProc can't set off a loop.
    owner.ChangedProc(&owner);
    EXPECT_EQ(calls, 1);
}

TEST(MethodList, RemoveTakesOutOnlyTheLaterOfTwoEqualEntries) {
    Recorder a, b;
    TMethodList list;
    list.Add(TNotifyEvent(&a, &Recorder::First));
    list.Add(TNotifyEvent(&b, &Recorder::First));
    list.Add(TNotifyEvent(&a, &Recorder::First));
    // Removal takes the last match: from a, b, a the final a goes, which leaves a, b and keeps the
    // order of the rest.
    list.Remove(TNotifyEvent(&a, &Recorder::First));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), TNotifyEvent(&a, &Recorder::First));
    EXPECT_EQ(list.Items(1), TNotifyEvent(&b, &Recorder::First));
    // Same object, other method; and other object, same method: both unequal.
    EXPECT_FALSE(TNotifyEvent(&a, &Recorder::First) == TNotifyEvent(&a, &Recorder::Second));
    EXPECT_FALSE(TNotifyEvent(&a, &Recorder::First) == TNotifyEvent(&b, &Recorder::First));
    // Removing an event that isn't in the list does nothing.
    list.Remove(TNotifyEvent(&a, &Recorder::Second));
    EXPECT_EQ(list.Count(), 2);
}

// Callables can't be compared by content, so two events with the same lambda text are different.
// To remove such a handler later, keep a copy of the event that was added.
TEST(MethodList, CallableEventsEqualOnlyTheirCopies) {
    TNotifyEvent one([](QObject*) {});
    TNotifyEvent copy = one;
    TNotifyEvent other([](QObject*) {});
    EXPECT_EQ(one, copy);
    EXPECT_FALSE(one == other);
}

TEST(NotifyEventList, TellsEveryHandlerInOrderWithTheOwnerAsSender) {
    QObject scheme;
    TNotifyEventList changes(&scheme);
    Recorder r;
    // Second is added before First, so the expected order 2, 1 proves that handlers run as added.
    changes.Add(TNotifyEvent(&r, &Recorder::Second));
    changes.Add(TNotifyEvent(&r, &Recorder::First));
    changes.BeginUpdate();
    changes.Changed();
    EXPECT_TRUE(r.order.empty());
    changes.EndUpdate();
    EXPECT_EQ(r.order, (std::vector<int>{2, 1}));
    EXPECT_EQ(r.senders, (std::vector<QObject*>{&scheme, &scheme}));

    // A colour whose OnChange is the list's ChangedProc makes the whole list fire.
    TNotifyPersistent colour;
    colour.OnChange = [&changes](QObject* s) { changes.ChangedProc(s); };
    colour.Changed();
    // Two calls from the first round and two more from the colour's change.
    EXPECT_EQ(r.order.size(), 4u);
}

TEST(NotifyEventList, AHandlerMayRemoveItselfWhileBeingTold) {
    QObject scheme;
    TNotifyEventList changes(&scheme);
    int calls = 0;
    // The handler has to name its own event to remove it, so the event is created empty and filled
    // in afterwards.
    auto self = std::make_shared<TNotifyEvent>();
    *self = TNotifyEvent([&](QObject*) { ++calls; changes.Remove(*self); });
    changes.Add(*self);
    changes.Add(TNotifyEvent([&](QObject*) { ++calls; }));
    changes.Changed();
    // Removing the first entry moves the second to its place. It still has to be called in the
    // same round, so the loop mustn't skip it.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(changes.Count(), 1);
}

class Item : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    // Makes the inherited Changed callable from the test.
    void Touch() { Changed(); }
};

TEST(NotifyCollection, ReportsItemChangesAdditionsAndDeletionsOutsideUpdates) {
    QObject owner;
    TNotifyCollection items(&owner);
    int calls = 0;
    // The collection is the sender, also when one of its items changed.
    items.OnChange = [&](QObject* s) { ++calls; EXPECT_EQ(s, &items); };
    auto* item = static_cast<Item*>(items.AddItem(std::make_unique<Item>()));
    EXPECT_EQ(calls, 1);
    item->Touch();
    EXPECT_EQ(calls, 2);
    items.BeginUpdate();
    item->Touch();
    items.AddItem(std::make_unique<Item>());
    EXPECT_EQ(calls, 2);
    items.EndUpdate();
    // The item change and the addition inside the update arrive as one call.
    EXPECT_EQ(calls, 3);
    items.ChangedProc(&items);
    EXPECT_EQ(calls, 3);
    items.ChangedProc(item);
    EXPECT_EQ(calls, 4);
    // The remaining item moves up to index 0. The item pointer refers to the deleted entry from
    // here on and mustn't be used.
    items.Delete(0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetOwner(), &owner);
    EXPECT_EQ(items.Item(0)->Index(), 0);
}

} // namespace
