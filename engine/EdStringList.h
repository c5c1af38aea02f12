#pragma once
// A list of byte strings that carries, with every string, a second string and three words for its
// owner's use. The row store is built on it.
//
// A row takes 16 bytes (TRowSlot): its text as an offset and a length into the list's text space
// (TRowTextSpace), and the two words, whose bytes hold the scanner state. What does not fit there (a
// text of the row's own, a second string, the data word, scanner state wider than a byte) goes to a
// record of the row (TRowRecord), which few rows need.
#include "engine/DataString.h"
#include "engine/RowText.h"
#include "engine/RowTextSpace.h"
#include "platform/TStrings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A row apart from any list: what a list hands out (TakeItems) and takes in.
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
using TheStringItemPtr = std::unique_ptr<TheStringItem>;

// One row in a list.
struct TRowSlot {
    static constexpr std::uint32_t kRecord = 0x80000000u;
    // Without kRecord in Size: the text's offset in the text space, Size its length. With it: Ref is
    // the index of the row's record, which holds the text.
    std::uint32_t Ref = 0;
    std::uint32_t Size = 0;
    // Bits 8-31 of Word hold the element index, wrapped length and aux state, a byte each, unless
    // the row's record holds them wider.
    std::uint32_t Word = 0;
    std::uint32_t Word2 = 0;

    bool HasRecord() const { return (Size & kRecord) != 0; }
};
static_assert(sizeof(TRowSlot) == 16);

// What a row keeps beyond its slot.
struct TRowRecord {
    TRowText Text;
    TDataString DataString;
    std::int32_t Data = 0;
    bool Wide = false; // the three below hold the state in place of the bytes of the slot's Word
    std::int32_t ElementIndex = 0;
    std::int32_t WrappedLength = 0;
    std::int32_t AuxState = 0;
    std::uint32_t NextFree = 0; // of a record not in use
};

class TheStringList : public TStrings {
public:
    using TItems = std::vector<TheStringItemPtr>;
    using TListEvent = std::function<void(TheStringList* Sender)>;

    TheStringList() = default;
    ~TheStringList() override;

    // Index errors raise EStringListError, and nothing changes.
    int Count() const override { return static_cast<int>(FRows.size()); }
    std::string Get(int Index) const override { return std::string(Text(Index)); }
    void Put(int Index, const std::string& Value) override;
    void Insert(int Index, const std::string& Value) override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2);
    void Clear() override;

    int Capacity() const { return FCapacity; }
    void SetCapacity(int NewCapacity);

    // These accessors fire no change event.
    // Valid until the row is written or deleted, or the list cleared; a NUL follows the text.
    std::string_view Text(int Index) const { return TextOf(Item(Index)); }
    std::int32_t GetData(int Index) const;
    void SetData(int Index, std::int32_t Value);
    const std::string& GetDataString(int Index) const;
    void SetDataString(int Index, const std::string& Value);
    std::uint32_t GetAttributeWord(int Index) const { return Item(Index).Word; }
    void SetAttributeWord(int Index, std::uint32_t Value) {
        Item(Index).Word = Value;
        OwnerFieldsStored(Index);
    }
    std::uint32_t GetAttributeWord2(int Index) const { return Item(Index).Word2; }
    void SetAttributeWord2(int Index, std::uint32_t Value) {
        Item(Index).Word2 = Value;
        OwnerFieldsStored(Index);
    }

    // Hands every item over to the caller and leaves the list empty, without change events. The items
    // are the caller's own: none reads the text of this list.
    TItems TakeItems();

    // Moves every item of Source, with the text they read, to the end of this list; Source is left
    // empty. Without change events.
    void TakeItemsOf(TheStringList& Source);

    // A new item on the heap, with no text.
    static TheStringItemPtr NewItem() { return std::make_unique<TheStringItem>(); }

    TListEvent OnChange;
    TListEvent OnChanging;

protected:
    using TRows = std::vector<TRowSlot>;

    // Both fire only while the list's own update counter is 0.
    virtual void Changing();
    virtual void Changed();
    void SetUpdateState(bool Updating) override;
    // Called after the words or the second string of the item at Index were written, or the item
    // was exchanged with another, through the accessors above.
    virtual void OwnerFieldsStored(int /*Index*/) {}

    TRowSlot& Item(int Index);
    const TRowSlot& Item(int Index) const;
    // Unchecked access for loops that have checked their range.
    TRowSlot& At(int Index) { return FRows[static_cast<std::size_t>(Index)]; }
    const TRowSlot& At(int Index) const { return FRows[static_cast<std::size_t>(Index)]; }
    TRows& Rows() { return FRows; }
    std::string_view TextOf(const TRowSlot& Row) const {
        return Row.HasRecord() ? Record(Row).Text.view() : FSpace.View(Row.Ref, Row.Size);
    }
    TRowRecord& Record(const TRowSlot& Row) { return FRecords[Row.Ref]; }
    const TRowRecord& Record(const TRowSlot& Row) const { return FRecords[Row.Ref]; }
    // Gives Row a record (holding what its slot held) unless it has one.
    TRowRecord& RecordOf(TRowSlot& Row);
    // The element index, wrapped length and aux state of Row.
    void WideState(const TRowSlot& Row, std::int32_t& ElementIndex, std::int32_t& WrappedLength,
                   std::int32_t& AuxState) const;
    void SetWideState(TRowSlot& Row, std::int32_t ElementIndex, std::int32_t WrappedLength, std::int32_t AuxState);

    // Makes room for Extra more items by the growth steps of the list.
    void ReserveFor(std::size_t Extra);
    // A row of this list made of Item, its text taken over.
    TRowSlot RowOf(TheStringItem&& Item);
    // Item rows for a list (RowOf each); all or nothing.
    TRows RowsOf(TItems&& Items);
    // A row whose text is Text where it lies in the text space with a NUL after it, else a copy of
    // Text in the text space (or a record's text where the space is full), with no other state.
    TRowSlot CopiedRow(std::string_view Text);
    // The record of each row goes; the rows are no longer the list's.
    void ReleaseRows(const TRowSlot* First, std::size_t Count) noexcept;
    void ReleaseRow(TRowSlot& Row) noexcept;
    // Puts NewRows in place of every row, without change events; the rows left out must have been
    // released.
    void ReplaceAllRows(TRows NewRows);
    // Adds a row at the end, without change events, its text copied into the text space: what a load
    // adds row by row.
    TRowSlot& AppendItem(std::string_view Text);
    // AppendItem for Text that lies in a block the list adopted, followed by a NUL: not copied.
    TRowSlot& AppendSlice(std::string_view Text);
    // Appends Count rows with no text, ready for WriteSlice.
    void AppendEmptyRows(std::size_t Count);
    // Row Index, appended by AppendEmptyRows, reads Text where it lies in the block adopted last, a
    // NUL after it. Rows apart may be written from threads of their own.
    void WriteSlice(std::size_t Index, std::string_view Text, std::uint32_t Base, const char* BlockData, int Attribute) {
        FRows[Index] = TRowSlot{Base + static_cast<std::uint32_t>(Text.data() - BlockData),
                                static_cast<std::uint32_t>(Text.size()), static_cast<std::uint32_t>(Attribute) & 0x3u, 0};
    }
    // WriteSlice for a block without offsets: the row reads Text through a record.
    void WriteSliceRecord(std::size_t Index, std::string_view Text, int Attribute);
    void AdoptTextBlock(TLargeBlock&& Block) { FSpace.Adopt(std::move(Block)); }
    // The offset in the text space of the byte At of a block the list adopted.
    bool TextOffsetOf(const char* At, std::uint32_t& Offset) const { return FSpace.OffsetOf(At, Offset); }
    TRowTextSpace& Space() { return FSpace; }

private:
    void Grow();
    // Makes the row array hold at least Rows rows.
    void ReserveRows(std::size_t Rows);
    std::uint32_t NewRecord();
    // Frees the text and records once no row is left.
    void ReleaseBlocks();

    // The text space outlives the rows that read it.
    TRowTextSpace FSpace;
    std::deque<TRowRecord> FRecords;
    std::uint32_t FFreeRecord = kNoRecord;
    TRows FRows;
    int FCapacity = 0;
    int FUpdating = 0;

    static constexpr std::uint32_t kNoRecord = 0xFFFFFFFFu;
    // Lists from this many rows on are long (ReserveRows).
    static constexpr std::size_t kRoomyRows = 65536;
};
