#pragma once
// A list of byte strings that carries, with every string, a second string and three words for its
// owner's use. The row store is built on it.
#include "engine/DataString.h"
#include "engine/RowText.h"
#include "platform/TStrings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TheStringItem {
    TRowText Text;
    TDataString DataString;
    std::int32_t Data = 0;
    std::uint32_t AttributeWord = 0;
    std::uint32_t AttributeWord2 = 0;
    // Scanner state kept at full width beside the two words: a token carried into the next row can
    // reach 2,003 bytes into it, far more than a byte holds.
    std::int32_t ElementIndex = 0;
    std::int32_t WrappedLength = 0;
    std::int32_t AuxState = 0;
};

// Items are made on the heap one by one, or many at a time in the item blocks of a list (TItemBlocks),
// which then only has to run their destructor when they go.
struct TheStringItemDelete {
    bool InBlock = false;
    void operator()(TheStringItem* Item) const noexcept {
        if (InBlock)
            Item->~TheStringItem();
        else
            delete Item;
    }
};
using TheStringItemPtr = std::unique_ptr<TheStringItem, TheStringItemDelete>;

class TItemBlocks {
public:
    TItemBlocks() = default;
    TItemBlocks(const TItemBlocks&) = delete;
    TItemBlocks& operator=(const TItemBlocks&) = delete;

    TheStringItemPtr New();
    // Takes over every block of Other, which is left empty; new items go to a block of their own.
    void TakeBlocksOf(TItemBlocks& Other);
    // Only once no item of the blocks is left.
    void Clear();
    bool empty() const { return FBlocks.empty(); }

private:
    std::vector<TLargeBlock> FBlocks;
    std::size_t FSize = 0; // items of the last block
    std::size_t FUsed = 0;
};

class TheStringList : public TStrings {
public:
    using TItems = std::vector<TheStringItemPtr>;
    using TListEvent = std::function<void(TheStringList* Sender)>;

    TheStringList() = default;
    ~TheStringList() override;

    // Index errors raise EStringListError, and nothing changes.
    int Count() const override { return static_cast<int>(FItems.size()); }
    std::string Get(int Index) const override { return Item(Index).Text.str(); }
    void Put(int Index, const std::string& Value) override;
    void Insert(int Index, const std::string& Value) override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2);
    void Clear() override;

    int Capacity() const { return FCapacity; }
    void SetCapacity(int NewCapacity);

    // These accessors fire no change event.
    // Valid until the row is written or deleted, or the list cleared.
    std::string_view Text(int Index) const { return Item(Index).Text; }
    std::int32_t GetData(int Index) const { return Item(Index).Data; }
    void SetData(int Index, std::int32_t Value) { Item(Index).Data = Value; }
    const std::string& GetDataString(int Index) const { return Item(Index).DataString; }
    void SetDataString(int Index, const std::string& Value) {
        Item(Index).DataString = Value;
        OwnerFieldsStored(Index);
    }
    std::uint32_t GetAttributeWord(int Index) const { return Item(Index).AttributeWord; }
    void SetAttributeWord(int Index, std::uint32_t Value) {
        Item(Index).AttributeWord = Value;
        OwnerFieldsStored(Index);
    }
    std::uint32_t GetAttributeWord2(int Index) const { return Item(Index).AttributeWord2; }
    void SetAttributeWord2(int Index, std::uint32_t Value) {
        Item(Index).AttributeWord2 = Value;
        OwnerFieldsStored(Index);
    }

    // Hands every item over to the caller and leaves the list empty, without change events. The items
    // are the caller's own: none lives in or reads the blocks of this list.
    TItems TakeItems();

    // Moves every item of Source, with the blocks they live in or read, to the end of this list;
    // Source is left empty. Without change events.
    void TakeItemsOf(TheStringList& Source);

    // A new item on the heap, with no text.
    static TheStringItemPtr NewItem() { return TheStringItemPtr(new TheStringItem); }

    TListEvent OnChange;
    TListEvent OnChanging;

protected:
    // Both fire only while the list's own update counter is 0.
    virtual void Changing();
    virtual void Changed();
    void SetUpdateState(bool Updating) override;
    // Called after the words or the second string of the item at Index were written, or the item
    // was exchanged with another, through the accessors above.
    virtual void OwnerFieldsStored(int /*Index*/) {}

    TheStringItem& Item(int Index);
    const TheStringItem& Item(int Index) const;
    // Unchecked access for loops that have checked their range.
    TheStringItem& At(int Index) { return *FItems[static_cast<std::size_t>(Index)]; }
    const TheStringItem& At(int Index) const { return *FItems[static_cast<std::size_t>(Index)]; }
    TItems& Items() { return FItems; }
    // Makes room for Extra more items by the growth steps of the list.
    void ReserveFor(std::size_t Extra);
    // Puts NewItems in place of every item, without change events.
    void ReplaceAllItems(TItems NewItems);
    // Adds an item at the end, without change events, made in the item blocks with its text copied
    // into the text blocks: what a load adds row by row.
    TheStringItem& AppendItem(std::string_view Text);
    // AppendItem for Text that lies in a block the list adopted, followed by a NUL: not copied.
    TheStringItem& AppendSlice(std::string_view Text);
    void AdoptTextBlock(TLargeBlock&& Block) { FTextBlocks.Adopt(std::move(Block)); }

private:
    void Grow();
    // Frees the blocks once no item is left.
    void ReleaseBlocks();

    // The blocks outlive the items that live in or read them.
    TRowTextBlocks FTextBlocks;
    TItemBlocks FItemBlocks;
    TItems FItems;
    int FCapacity = 0;
    int FUpdating = 0;
};
