#include "EdStringList.h"

#include <utility>

TheStringList::~TheStringList() {
    // Going away is not a change anybody is told about.
    OnChange = nullptr;
    OnChanging = nullptr;
}

TheStringItem& TheStringList::Item(int Index) {
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return At(Index);
}

const TheStringItem& TheStringList::Item(int Index) const {
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return At(Index);
}

void TheStringList::Changing() {
    if (FUpdating == 0 && OnChanging)
        OnChanging(this);
}

void TheStringList::Changed() {
    if (FUpdating == 0 && OnChange)
        OnChange(this);
}

void TheStringList::SetUpdateState(bool Updating) {
    if (Updating) {
        Changing();
        ++FUpdating;
    } else {
        --FUpdating;
        Changed();
    }
}

void TheStringList::Grow() {
    const int delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
    SetCapacity(FCapacity + delta);
}

void TheStringList::ReserveFor(std::size_t Extra) {
    const std::size_t wanted = FItems.size() + Extra;
    while (static_cast<std::size_t>(FCapacity) < wanted)
        Grow();
}

void TheStringList::SetCapacity(int NewCapacity) {
    if (NewCapacity < Count())
        NewCapacity = Count();
    FItems.reserve(static_cast<std::size_t>(NewCapacity));
    FCapacity = NewCapacity;
}

void TheStringList::Put(int Index, const std::string& Value) {
    TheStringItem& item = Item(Index);
    Changing();
    item.Text = Value;
    Changed();
}

void TheStringList::Insert(int Index, const std::string& Value) {
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    auto item = std::make_unique<TheStringItem>();
    item->Text = Value;
    Changing();
    ReserveFor(1);
    FItems.insert(FItems.begin() + Index, std::move(item));
    Changed();
}

void TheStringList::Delete(int Index) {
    Item(Index);
    Changing();
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TheStringList::Exchange(int Index1, int Index2) {
    Item(Index1);
    Item(Index2);
    Changing();
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    OwnerFieldsStored(Index1);
    OwnerFieldsStored(Index2);
    Changed();
}

void TheStringList::Clear() {
    if (FItems.empty())
        return;
    Changing();
    TItems().swap(FItems);
    FCapacity = 0;
    Changed();
}

TheStringList::TItems TheStringList::TakeItems() {
    TItems taken;
    taken.swap(FItems);
    FCapacity = 0;
    return taken;
}

void TheStringList::ReplaceAllItems(TItems NewItems) {
    FItems.swap(NewItems);
    FCapacity = static_cast<int>(FItems.size());
}
