#pragma once
// Change notification shared by every option object of the editor and by the colouring framework.
#include "platform/Collection.h"

#include <QObject>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// A handler taking a sender, comparable like a bound method: two events are equal when they call the
// same member function on the same object. Events made from a plain callable compare equal only to
// copies of themselves.
class TNotifyEvent {
public:
    TNotifyEvent() = default;

    template <class C>
    TNotifyEvent(C* object, void (C::*method)(QObject*))
        : FData(object), FCall([object, method](QObject* sender) { (object->*method)(sender); }) {
        static_assert(sizeof(method) <= sizeof(FCode));
        std::memcpy(FCode, &method, sizeof(method));
    }

    explicit TNotifyEvent(std::function<void(QObject*)> call)
        : FData(nullptr), FCall(std::move(call)) {
        // A unique identity for this callable and its copies.
        auto identity = std::make_shared<char>();
        FIdentity = identity;
        const void* key = identity.get();
        std::memcpy(FCode, &key, sizeof(key));
    }

    void operator()(QObject* sender) const {
        if (FCall)
            FCall(sender);
    }
    explicit operator bool() const { return static_cast<bool>(FCall); }

    bool operator==(const TNotifyEvent& other) const {
        return FData == other.FData && std::memcmp(FCode, other.FCode, sizeof(FCode)) == 0;
    }

private:
    const void* FData = nullptr;
    unsigned char FCode[2 * sizeof(void*)] = {};
    std::function<void(QObject*)> FCall;
    std::shared_ptr<char> FIdentity;
};
Q_DECLARE_METATYPE(TNotifyEvent)

// The base of every option object: a change method and an update count that holds notifications
// back during bulk changes.
class TNotifyPersistent : public QObject {
    Q_OBJECT
public:
    explicit TNotifyPersistent(QObject* parent = nullptr) : QObject(parent) {}

    std::function<void(QObject*)> OnChange;
    int UpdateCount() const { return FUpdateCount; }

    virtual void Changed();
    virtual void BeginUpdate();
    virtual void EndUpdate();
    // The handler owned sub-objects get as their OnChange.
    virtual void ChangedProc(QObject* Sender);

protected:
    int FUpdateCount = 0;
};

// A collection that reports its changes through OnChange with itself as sender.
class TNotifyCollection : public TCollection {
    Q_OBJECT
public:
    explicit TNotifyCollection(QObject* owner = nullptr) : TCollection(owner) {}

    std::function<void(QObject*)> OnChange;
    // The handler for the colours of the items.
    virtual void ChangedProc(QObject* Sender);

protected:
    void Update(TCollectionItem* item) override;
};

// A list of handlers; Remove takes out the last entry equal to the handler.
class TMethodList {
public:
    void Add(const TNotifyEvent& method) { FItems.push_back(method); }
    void Remove(const TNotifyEvent& method);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TNotifyEvent& Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }

private:
    std::vector<TNotifyEvent> FItems;
};

// The change list of a colouring scheme: every registered handler hears of a change, with the owner
// (the scheme) as sender.
class TNotifyEventList : public TNotifyPersistent {
    Q_OBJECT
public:
    explicit TNotifyEventList(QObject* Owner) : FOwner(Owner) {}

    void Add(const TNotifyEvent& Handler) { FList.Add(Handler); }
    void Remove(const TNotifyEvent& Handler) { FList.Remove(Handler); }
    int Count() const { return FList.Count(); }
    QObject* Owner() const { return FOwner; }

    void Changed() override;

private:
    TMethodList FList;
    QObject* FOwner;
};
