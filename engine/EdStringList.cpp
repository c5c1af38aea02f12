/*
 * Keeps a list of byte strings as small slots in one vector, with the text lying in a shared text
 * space and whatever a slot cannot hold in a record found by its index. Records live in a deque
 * and go back on a free list threaded through NextFree, so an index stays good until its row is
 * released. Put and Insert do their copying first, then call Changing, alter the row and call
 * Changed; bulk moves and appends report nothing. Deleting a row does not give back its bytes in
 * the text space: ReleaseBlocks drops space and records together once no row is left.
 */
#include "engine/EdStringList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
bool FitsByte(std::int32_t Value) {
    return Value >= 0 && Value <= 0xFF;
}
} // namespace

TheStringList::~TheStringList() {
    // Going away is not a change anybody is told about.
    OnChange = nullptr;
    OnChanging = nullptr;
}

// The index is checked before anything is touched, so callers that fetch the row first fail with
// the list unchanged and no event fired.
TRowSlot& TheStringList::Item(int Index) {
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return At(Index);
}

const TRowSlot& TheStringList::Item(int Index) const {
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return At(Index);
}

// ---- Records

std::uint32_t TheStringList::NewRecord() {
    // A freed record is taken before the deque grows. ReleaseRow has already reset it, so once
    // NextFree is back at 0 it equals a new one.
    if (FFreeRecord != kNoRecord) {
        const std::uint32_t index = FFreeRecord;
        FFreeRecord = FRecords[index].NextFree;
        FRecords[index].NextFree = 0;
        return index;
    }
    // Growing a deque at its end moves no element, so references to other records stay valid.
    FRecords.emplace_back();
    return static_cast<std::uint32_t>(FRecords.size() - 1);
}

TRowRecord& TheStringList::RecordOf(TRowSlot& Row) {
    if (Row.HasRecord())
        return Record(Row);
    const std::uint32_t index = NewRecord();
    // The slot still holds offset and length here, and the view must be taken from them before Ref
    // and Size are overwritten below. Word and Word2 stay as they are.
    TRowRecord& record = FRecords[index];
    // The text stays where it lies: the space keeps it.
    record.Text = TRowText::Slice(FSpace.View(Row.Ref, Row.Size));
    Row.Ref = index;
    Row.Size = TRowSlot::kRecord;
    return record;
}

// Resetting the record frees its text and second string before it becomes the head of the free
// list. The slot ends as an empty row without a record, so releasing the same slot again does
// nothing.
void TheStringList::ReleaseRow(TRowSlot& Row) noexcept {
    if (!Row.HasRecord())
        return;
    TRowRecord& record = FRecords[Row.Ref];
    record = TRowRecord();
    record.NextFree = FFreeRecord;
    FFreeRecord = Row.Ref;
    Row.Ref = 0;
    Row.Size = 0;
}

void TheStringList::ReleaseRows(const TRowSlot* First, std::size_t Count) noexcept {
    for (std::size_t k = 0; k < Count; ++k) {
        // A copy is released, so the caller's slots keep their old record indexes and must not be
        // used afterwards.
        TRowSlot row = First[k];
        ReleaseRow(row);
    }
}

// Without a wide record the state is read from the slot: Word 0x03020110 gives element index 1,
// wrapped length 2 and aux state 3. The low byte is not part of it.
void TheStringList::WideState(const TRowSlot& Row, std::int32_t& ElementIndex, std::int32_t& WrappedLength,
                              std::int32_t& AuxState) const {
    if (Row.HasRecord() && Record(Row).Wide) {
        const TRowRecord& record = Record(Row);
        ElementIndex = record.ElementIndex;
        WrappedLength = record.WrappedLength;
        AuxState = record.AuxState;
        return;
    }
    ElementIndex = static_cast<std::int32_t>((Row.Word >> 8) & 0xFFu);
    WrappedLength = static_cast<std::int32_t>((Row.Word >> 16) & 0xFFu);
    AuxState = static_cast<std::int32_t>(Row.Word >> 24);
}

// One value outside 0 to 255 sends all three to the record: an element index of 300 does so even
// if the others are 0. The bytes in Word then go stale, and Wide tells WideState to pass them
// over. When the values fit again Wide is cleared, but the row keeps its record.
void TheStringList::SetWideState(TRowSlot& Row, std::int32_t ElementIndex, std::int32_t WrappedLength,
                                 std::int32_t AuxState) {
    const bool fits = FitsByte(ElementIndex) && FitsByte(WrappedLength) && FitsByte(AuxState);
    if (!fits) {
        TRowRecord& record = RecordOf(Row);
        record.Wide = true;
        record.ElementIndex = ElementIndex;
        record.WrappedLength = WrappedLength;
        record.AuxState = AuxState;
        return;
    }
    if (Row.HasRecord())
        Record(Row).Wide = false;
    Row.Word = (Row.Word & 0xFFu) | (static_cast<std::uint32_t>(ElementIndex) << 8) |
               (static_cast<std::uint32_t>(WrappedLength) << 16) | (static_cast<std::uint32_t>(AuxState) << 24);
}

std::int32_t TheStringList::GetData(int Index) const {
    const TRowSlot& row = Item(Index);
    return row.HasRecord() ? Record(row).Data : 0;
}

void TheStringList::SetData(int Index, std::int32_t Value) {
    TRowSlot& row = Item(Index);
    // Storing 0 in a row without a record needs none, since GetData answers 0 for it anyway.
    if (Value != 0 || row.HasRecord())
        RecordOf(row).Data = Value;
}

const std::string& TheStringList::GetDataString(int Index) const {
    static const std::string empty;
    const TRowSlot& row = Item(Index);
    return row.HasRecord() ? Record(row).DataString.str() : empty;
}

void TheStringList::SetDataString(int Index, const std::string& Value) {
    TRowSlot& row = Item(Index);
    // An empty string makes no record either, yet OwnerFieldsStored is called in both cases.
    if (!Value.empty() || row.HasRecord())
        RecordOf(row).DataString = Value;
    OwnerFieldsStored(Index);
}

// ---- Rows in and out

TRowSlot TheStringList::CopiedRow(std::string_view Text) {
    TRowSlot row;
    // Text already lying in the space is used where it is; Append copies it in otherwise. Either
    // way Ref receives the offset.
    if (FSpace.Holds(Text, row.Ref) || FSpace.Append(Text, row.Ref)) {
        row.Size = static_cast<std::uint32_t>(Text.size());
        return row;
    }
    row.Ref = NewRecord();
    row.Size = TRowSlot::kRecord;
    // If the copy fails, the record just taken goes back on the free list; no row would refer to
    // it.
    try {
        FRecords[row.Ref].Text.assign(Text);
    } catch (...) {
        ReleaseRow(row);
        throw;
    }
    return row;
}

TRowSlot TheStringList::RowOf(TheStringItem&& Item) {
    TRowSlot row;
    // Only the low byte is taken from the item's word: bits 8 to 31 are filled from the item's
    // full-width fields by SetWideState.
    row.Word = Item.AttributeWord & 0xFFu;
    row.Word2 = Item.AttributeWord2;
    row.Ref = NewRecord();
    row.Size = TRowSlot::kRecord;
    TRowRecord& record = FRecords[row.Ref];
    record.Text = std::move(Item.Text);
    record.DataString = std::move(Item.DataString);
    record.Data = Item.Data;
    // This must follow the setting of Ref and Size. On a slot without kRecord, a wide state would
    // make RecordOf take a second record.
    SetWideState(row, Item.ElementIndex, Item.WrappedLength, Item.AuxState);
    return row;
}

TheStringList::TRows TheStringList::RowsOf(TItems&& Items) {
    TRows rows;
    // With the room reserved, push_back cannot fail after RowOf has taken a record, so the handler
    // below sees every row that was made.
    rows.reserve(Items.size());
    try {
        for (TheStringItemPtr& item : Items)
            rows.push_back(RowOf(std::move(*item)));
    } catch (...) {
        ReleaseRows(rows.data(), rows.size());
        throw;
    }
    return rows;
}

TheStringList::TItems TheStringList::TakeItems() {
    TItems taken;
    taken.reserve(FRows.size());
    // Everything that can fail comes before the list changes.
    for (const TRowSlot& row : FRows) {
        TheStringItemPtr item = NewItem();
        item->AttributeWord = row.Word;
        item->AttributeWord2 = row.Word2;
        WideState(row, item->ElementIndex, item->WrappedLength, item->AuxState);
        if (row.HasRecord()) {
            const TRowRecord& record = Record(row);
            item->Text.assign(record.Text.view());
            item->DataString = record.DataString;
            item->Data = record.Data;
        } else {
            item->Text.assign(TextOf(row));
        }
        taken.push_back(std::move(item));
    }
    TRows().swap(FRows);
    FCapacity = 0;
    ReleaseBlocks();
    return taken;
}

void TheStringList::TakeItemsOf(TheStringList& Source) {
    if (&Source == this || Source.FRows.empty())
        return;
    // Offsets and record indexes mean the same as before when space, records and free list move
    // together, so no slot needs rewriting.
    if (FRows.empty() && FRecords.empty() && FSpace.empty()) {
        // Everything changes hands as it is.
        FSpace.swap(Source.FSpace);
        FRecords.swap(Source.FRecords);
        std::swap(FFreeRecord, Source.FFreeRecord);
        FRows.swap(Source.FRows);
        FCapacity = std::max(Source.FCapacity, Count());
        Source.FCapacity = 0;
        Source.ReleaseBlocks();
        return;
    }
    const std::size_t wanted = FRows.size() + Source.FRows.size();
    if (wanted > static_cast<std::size_t>(FCapacity))
        SetCapacity(static_cast<int>(wanted));
    // Source's records join this list's, their indexes moved by recordBase; its free ones stay free.
    const auto recordBase = static_cast<std::uint32_t>(FRecords.size());
    // With 10 records here, Source's record 3 becomes record 13, and its rows get the same shift
    // below.
    FRecords.insert(FRecords.end(), std::make_move_iterator(Source.FRecords.begin()),
                    std::make_move_iterator(Source.FRecords.end()));
    for (std::uint32_t free = Source.FFreeRecord; free != kNoRecord;) {
        const std::uint32_t index = free + recordBase;
        // The next free index is still one of Source's and must be read before NextFree is
        // relinked into this list's chain.
        free = FRecords[index].NextFree;
        FRecords[index].NextFree = FFreeRecord;
        FFreeRecord = index;
    }
    const TRowTextSpace::TRebase rebase = FSpace.TakeBlocksOf(Source.FSpace);
    // Rows with a record shift their index, and other non-empty rows have their offset rebased.
    // Where the rebase gives no offset, the row gets a record that reads the bytes in place.
    for (TRowSlot& row : Source.FRows) {
        if (row.HasRecord()) {
            row.Ref += recordBase;
        } else if (row.Size != 0 && !rebase(row.Ref, row.Ref)) {
            // The text keeps lying where it lies, in a block the space keeps.
            const std::string_view bytes = rebase.Bytes(row.Ref, row.Size);
            row.Ref = NewRecord();
            row.Size = TRowSlot::kRecord;
            FRecords[row.Ref].Text = TRowText::Slice(bytes);
        }
    }
    FRows.insert(FRows.end(), Source.FRows.begin(), Source.FRows.end());
    TRows().swap(Source.FRows);
    Source.FCapacity = 0;
    Source.ReleaseBlocks();
}

// The old slots go with the parameter, without releasing their records. ReleaseBlocks acts only if
// the new rows are empty.
void TheStringList::ReplaceAllRows(TRows NewRows) {
    FRows.swap(NewRows);
    FCapacity = static_cast<int>(FRows.size());
    ReleaseBlocks();
}

TRowSlot& TheStringList::AppendItem(std::string_view Text) {
    ReserveFor(1);
    FRows.push_back(CopiedRow(Text));
    return FRows.back();
}

TRowSlot& TheStringList::AppendSlice(std::string_view Text) {
    ReserveFor(1);
    TRowSlot row;
    // An empty text needs no place in the space and leaves Ref and Size at 0.
    if (Text.empty() || FSpace.OffsetOf(Text.data(), row.Ref)) {
        row.Size = static_cast<std::uint32_t>(Text.size());
    } else {
        row.Ref = NewRecord();
        row.Size = TRowSlot::kRecord;
        FRecords[row.Ref].Text = TRowText::Slice(Text);
    }
    FRows.push_back(row);
    return FRows.back();
}

void TheStringList::AppendEmptyRows(std::size_t Count) {
    const std::size_t wanted = FRows.size() + Count;
    if (wanted > static_cast<std::size_t>(FCapacity))
        SetCapacity(static_cast<int>(wanted));
    FRows.resize(wanted);
}

void TheStringList::WriteSliceRecord(std::size_t Index, std::string_view Text, int Attribute) {
    TRowSlot& row = FRows[Index];
    // Taking a record changes the deque and the free list, which all rows share, so unlike
    // WriteSlice this must not run in several threads at once.
    TRowRecord& record = RecordOf(row);
    record.Text = TRowText::Slice(Text);
    row.Word = static_cast<std::uint32_t>(Attribute) & 0x3u;
}

// ---- The list

void TheStringList::Changing() {
    if (FUpdating == 0 && OnChanging)
        OnChanging(this);
}

void TheStringList::Changed() {
    if (FUpdating == 0 && OnChange)
        OnChange(this);
}

// Changing is called before the counter rises and Changed after it falls, so the outermost pair
// gives one event each and pairs nested inside stay silent.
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
    // From 0 the capacity goes 4, 8, 12, 28, 44, 60, 76, 95: steps of 4, then 16, then a quarter.
    const int delta = FCapacity > 64 ? FCapacity / 4 : FCapacity > 8 ? 16 : 4;
    SetCapacity(FCapacity + delta);
}

void TheStringList::ReserveFor(std::size_t Extra) {
    const std::size_t wanted = FRows.size() + Extra;
    while (static_cast<std::size_t>(FCapacity) < wanted)
        Grow();
}

void TheStringList::SetCapacity(int NewCapacity) {
    // A capacity below the row count is raised to it, so no row is ever cut off.
    if (NewCapacity < Count())
        NewCapacity = Count();
    ReserveRows(static_cast<std::size_t>(NewCapacity));
    FCapacity = NewCapacity;
}

void TheStringList::ReserveRows(std::size_t Rows) {
    // The vector may have more room than FCapacity says. A reserve for 65536 rows asks for 81920,
    // which is just what the next Grow wants, so that call ends here.
    if (Rows <= FRows.capacity())
        return;
    // A long list gets the room of its next growth step at once: that room is address space only
    // until rows fill it, and the step then moves no row. Else the first row added to a long text
    // (a key typed below its last line) would copy every row and hold both copies for a moment.
    FRows.reserve(Rows >= kRoomyRows ? Rows + Rows / 4 : Rows);
}

// The new text goes into the row's record, not the text space. Copy and record are made before
// Changing, so a failure leaves the old text readable and reports nothing.
void TheStringList::Put(int Index, const std::string& Value) {
    TRowSlot& row = Item(Index);
    TRowText text(Value);
    TRowRecord& record = RecordOf(row);
    Changing();
    record.Text = std::move(text);
    Changed();
}

// Index may equal Count, which appends. ReserveFor has made the room, so the insertion itself
// moves rows but allocates nothing.
void TheStringList::Insert(int Index, const std::string& Value) {
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    ReserveFor(1);
    const TRowSlot row = CopiedRow(Value);
    Changing();
    FRows.insert(FRows.begin() + Index, row);
    Changed();
}

void TheStringList::Delete(int Index) {
    // The slot is copied because erase overwrites it, and the record is released through the copy.
    TRowSlot row = Item(Index);
    Changing();
    FRows.erase(FRows.begin() + Index);
    ReleaseRow(row);
    Changed();
}

void TheStringList::Exchange(int Index1, int Index2) {
    // Both indexes are checked before the event. Swapping the slots carries text, words and
    // records along, since each slot brings its own Ref.
    Item(Index1);
    Item(Index2);
    Changing();
    std::swap(FRows[static_cast<std::size_t>(Index1)], FRows[static_cast<std::size_t>(Index2)]);
    OwnerFieldsStored(Index1);
    OwnerFieldsStored(Index2);
    Changed();
}

void TheStringList::Clear() {
    // A list emptied by Delete still holds its text space and records; they are freed here without
    // events.
    if (FRows.empty()) {
        ReleaseBlocks();
        return;
    }
    Changing();
    TRows().swap(FRows);
    FCapacity = 0;
    ReleaseBlocks();
    Changed();
}

// With any row left this does nothing, as offsets and indexes may still be in use. The free list
// head has to be reset with the deque, or NewRecord would follow an index into records that are
// gone.
void TheStringList::ReleaseBlocks() {
    if (FRows.empty()) {
        FSpace.Clear();
        std::deque<TRowRecord>().swap(FRecords);
        FFreeRecord = kNoRecord;
    }
}
