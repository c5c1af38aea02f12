#include "engine/EdStringList.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

TheStringItemPtr TItemBlocks::New() {
    if (FUsed == FSize) {
        // From 64 items a block to two huge pages' worth, four times as many each time: a list of a
        // few rows takes little, and a large one soon gets blocks from huge pages, whose memory
        // comes in with one fault per 2 MB instead of one per 4 KB.
        constexpr std::size_t largest = 2 * TLargeBlock::kHugePage / sizeof(TheStringItem);
        const std::size_t size = FBlocks.empty() ? 64 : std::min(FSize * 4, largest);
        FBlocks.emplace_back(size * sizeof(TheStringItem));
        FSize = size;
        FUsed = 0;
    }
    void* at = FBlocks.back().data() + FUsed * sizeof(TheStringItem);
    auto* item = new (at) TheStringItem;
    ++FUsed;
    return TheStringItemPtr(item, TheStringItemDelete{true});
}

void TItemBlocks::TakeBlocksOf(TItemBlocks& Other) {
    if (Other.FBlocks.empty())
        return;
    for (TLargeBlock& block : Other.FBlocks)
        FBlocks.push_back(std::move(block));
    // The last block taken counts as full: the next item starts a block of this list's own.
    FSize = FUsed = Other.FSize;
    Other.Clear();
}

void TItemBlocks::Clear() {
    FBlocks.clear();
    FSize = FUsed = 0;
}

TheStringList::~TheStringList() {
    // Going away is not a change anybody is told about.
    OnChange = nullptr;
    OnChanging = nullptr;
    FItems.clear();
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
    item.Text.assign(Value);
    Changed();
}

void TheStringList::Insert(int Index, const std::string& Value) {
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    auto item = NewItem();
    item->Text.assign(Value);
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
    if (FItems.empty()) {
        ReleaseBlocks();
        return;
    }
    Changing();
    TItems().swap(FItems);
    FCapacity = 0;
    ReleaseBlocks();
    Changed();
}

void TheStringList::ReleaseBlocks() {
    if (FItems.empty()) {
        FItemBlocks.Clear();
        FTextBlocks.Clear();
    }
}

TheStringList::TItems TheStringList::TakeItems() {
    TItems taken;
    taken.reserve(FItems.size());
    // Everything that can fail comes before the list changes.
    if (!FItemBlocks.empty() || !FTextBlocks.empty()) {
        for (const TheStringItemPtr& item : FItems) {
            TheStringItemPtr own = NewItem();
            *own = *item;
            if (own->Text.IsSlice())
                own->Text.assign(own->Text.view());
            taken.push_back(std::move(own));
        }
        FItems.clear();
    } else {
        taken.swap(FItems);
    }
    TItems().swap(FItems);
    FCapacity = 0;
    ReleaseBlocks();
    return taken;
}

void TheStringList::ReplaceAllItems(TItems NewItems) {
    FItems.swap(NewItems);
    FCapacity = static_cast<int>(FItems.size());
    NewItems.clear();
    ReleaseBlocks();
}

void TheStringList::TakeItemsOf(TheStringList& Source) {
    if (&Source == this)
        return;
    FTextBlocks.TakeBlocksOf(Source.FTextBlocks);
    FItemBlocks.TakeBlocksOf(Source.FItemBlocks);
    if (FItems.empty() && static_cast<std::size_t>(FCapacity) < Source.FItems.size()) {
        FItems.swap(Source.FItems);
        FCapacity = std::max(Source.FCapacity, Count());
    } else {
        const std::size_t wanted = FItems.size() + Source.FItems.size();
        if (wanted > static_cast<std::size_t>(FCapacity))
            SetCapacity(static_cast<int>(wanted));
        FItems.insert(FItems.end(), std::make_move_iterator(Source.FItems.begin()),
                      std::make_move_iterator(Source.FItems.end()));
    }
    TItems().swap(Source.FItems);
    Source.FCapacity = 0;
}

TheStringItem& TheStringList::AppendSlice(std::string_view Text) {
    ReserveFor(1);
    TheStringItemPtr item = FItemBlocks.New();
    item->Text = TRowText::Slice(Text);
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TheStringItem& TheStringList::AppendItem(std::string_view Text) {
    ReserveFor(1);
    TheStringItemPtr item = FItemBlocks.New();
    item->Text = TRowText::Slice(FTextBlocks.Append(Text));
    FItems.push_back(std::move(item));
    return *FItems.back();
}
