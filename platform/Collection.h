#pragma once
// An owned, ordered collection of items that tells its owner when an item changes, is added or goes.
// Subclasses decide what a change means by overriding Update.
#include <QObject>
#include <memory>
#include <vector>

class TCollection;

class TCollectionItem : public QObject {
    Q_OBJECT
public:
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    int Index() const;

protected:
    // Reports this item's change to its collection (unless the collection is in an update).
    void Changed();

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public QObject {
    Q_OBJECT
public:
    explicit TCollection(QObject* owner = nullptr);
    ~TCollection() override;

    // The object the collection belongs to, as component streams see it.
    virtual QObject* GetOwner() const { return FOwner; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Item(int index) const { return FItems.at(static_cast<std::size_t>(index)).get(); }

    // Takes ownership of a new item made by the caller; returns it.
    TCollectionItem* AddItem(std::unique_ptr<TCollectionItem> item);
    void Delete(int index);
    void Clear();
    int IndexOf(const TCollectionItem* item) const;

    int UpdateCount() const { return FUpdateCount; }
    virtual void BeginUpdate() { ++FUpdateCount; }
    virtual void EndUpdate();

protected:
    // Called after a change while no update is open: item is the changed one, or null for the whole.
    virtual void Update(TCollectionItem* item) { (void)item; }
    // Runs Update when no update is open.
    void Changed(TCollectionItem* item = nullptr);

private:
    friend class TCollectionItem;
    QObject* FOwner;
    std::vector<std::unique_ptr<TCollectionItem>> FItems;
    int FUpdateCount = 0;
};
