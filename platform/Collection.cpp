/*
 * Keeps owned items in order and funnels each change through Changed into Update, which an open
 * update holds back. Items point back to their collection with a plain pointer, set on adding and
 * cleared before removal.
 */
#include "platform/Collection.h"

#include <algorithm>

TCollectionItem::TCollectionItem(TCollection* collection) : FCollection(collection) {}

TCollectionItem::~TCollectionItem() = default;

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TCollectionItem::Changed() {
    if (FCollection)
        FCollection->Changed(this);
}

TCollection::TCollection(QObject* owner) : FOwner(owner) {}

TCollection::~TCollection() {
    // Items must not report to a collection that is half destroyed.
    for (auto& item : FItems)
        item->FCollection = nullptr;
}

TCollectionItem* TCollection::AddItem(std::unique_ptr<TCollectionItem> item) {
    item->FCollection = this;
    FItems.push_back(std::move(item));
    Changed();
    return FItems.back().get();
}

void TCollection::Delete(int index) {
    // The index isn't checked: it must lie between 0 and Count() - 1.
    auto it = FItems.begin() + index;
    (*it)->FCollection = nullptr;
    FItems.erase(it);
    Changed();
}

void TCollection::Clear() {
    if (FItems.empty())
        return;
    // The open update silences each Delete, so clearing three items causes one Update(null), or
    // none yet inside an outer update.
    BeginUpdate();
    while (!FItems.empty())
        Delete(Count() - 1);
    EndUpdate();
}

int TCollection::IndexOf(const TCollectionItem* item) const {
    auto it = std::find_if(FItems.begin(), FItems.end(), [item](const auto& p) { return p.get() == item; });
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCollection::EndUpdate() {
    --FUpdateCount;
    // Nested updates report only when the outermost closes, even if nothing changed.
    Changed();
}

void TCollection::Changed(TCollectionItem* item) {
    if (FUpdateCount == 0)
        Update(item);
}
