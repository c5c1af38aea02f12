/*
 * Packs the scanner state of a row into two words of its list slot, with a record beside them for
 * a data string, and tracks which rows may hold such a state. Storing a state goes through
 * StateOf, which raises FScanBound and trims the known unscanned run; inserting, deleting and
 * replacing rows shift both along with the rows. StoredRowBelow trusts the two to pass over rows
 * without reading them, and widens the run with what it learns. Code that moves rows or stores
 * states without updating them would make that search miss a stored state.
 */
#include "engine/RowAttributeStringList.h"

#include <algorithm>

TRowAttributeData TRowAttributeStringList::GetRowAttributeData(int Index) const {
    const TRowSlot& row = Item(Index);
    TRowAttributeData data;
    data.RowAttribute = static_cast<unsigned char>(row.Word & 0x3u);
    data.PrevRowAttribute = static_cast<unsigned char>((row.Word >> 2) & 0x3u);
    data.BracketIndex = static_cast<int>((row.Word >> 4) & 0xFu) - 2;
    WideState(row, data.ElementIndex, data.WrappedLength, data.AuxState);
    data.WrappedKind = static_cast<unsigned char>(row.Word2 & 0xFFu);
    data.SubState = static_cast<unsigned char>((row.Word2 >> 8) & 0xFFu);
    if (row.HasRecord())
        data.DataString = Record(row).DataString;
    return data;
}

void TRowAttributeStringList::SetRowAttributeData(int Index, const TRowAttributeData& Data) {
    TRowSlot& row = StateOf(Index);
    // A record is asked for only when there is a string to keep. An existing record has its string
    // cleared, since GetRowAttributeData reads it back whenever the row has a record.
    if (!Data.DataString.empty())
        RecordOf(row).DataString = Data.DataString;
    else if (row.HasRecord())
        Record(row).DataString.clear();
    SetWideState(row, Data.ElementIndex, Data.WrappedLength, Data.AuxState);
    SetBits(row.Word, 2, 0x3u, Data.PrevRowAttribute);
    // Four bits hold the index plus 2, so 13 is stored as 15 and -2 as 0; a word with these bits
    // zero therefore reads as not scanned.
    SetBits(row.Word, 4, 0xFu, (Data.BracketIndex + 2) & 0xFF);
    SetBits(row.Word2, 0, 0xFFu, Data.WrappedKind);
    SetBits(row.Word2, 8, 0xFFu, Data.SubState);
}

int TRowAttributeStringList::WideField(int Index, int TRowAttributeData::*Field) const {
    TRowAttributeData data;
    WideState(Item(Index), data.ElementIndex, data.WrappedLength, data.AuxState);
    return data.*Field;
}

// The three wide numbers are stored together, so the two that do not change are read first and
// written back with the new one.
void TRowAttributeStringList::SetWideField(int Index, int TRowAttributeData::*Field, int Value) {
    TRowSlot& row = StateOf(Index);
    TRowAttributeData data;
    WideState(row, data.ElementIndex, data.WrappedLength, data.AuxState);
    data.*Field = Value;
    SetWideState(row, data.ElementIndex, data.WrappedLength, data.AuxState);
}

// Assigning the whole word zeroes the bracket bits, which means not scanned; the mask on Word2
// keeps the marks in its upper half. The scan bound may stay, being only an upper bound.
void TRowAttributeStringList::ClearScanState(TRowSlot& Row, int Attribute) {
    Row.Word = static_cast<std::uint32_t>(Attribute) & 0x3u;
    Row.Word2 &= 0xFFFF0000u;
    if (Row.HasRecord()) {
        TRowRecord& record = Record(Row);
        record.Wide = false;
        record.DataString.clear();
    }
}

void TRowAttributeStringList::AddRow(std::string_view Text, int Attribute) {
    AppendItem(Text).Word = static_cast<std::uint32_t>(Attribute) & 0x3u;
}

void TRowAttributeStringList::AddSlicedRow(std::string_view Text, int Attribute) {
    AppendSlice(Text).Word = static_cast<std::uint32_t>(Attribute) & 0x3u;
}

// The address is read before Block is moved from, and the offset is asked for only once the list
// has adopted the block. When there is none, SetSlicedRow writes through WriteSliceRecord instead.
bool TRowAttributeStringList::AppendSlicedRows(TLargeBlock&& Block, std::size_t Count) {
    FSliceData = Block.data();
    AdoptText(std::move(Block));
    FSliceAddressed = TextOffsetOf(FSliceData, FSliceBase);
    AppendEmptyRows(Count);
    return FSliceAddressed;
}

void TRowAttributeStringList::TakeRowsOf(TRowAttributeStringList& Source) {
    // Rows that carry scanner state keep it: the bound covers them where they land.
    const int bound = Source.FScanBound;
    // Read before the rows move: this is where row 0 of Source lands. With 100 rows here and a
    // source bound of 3, the last row that may hold a state becomes row 102 and the bound 103.
    const int first = Count();
    TakeItemsOf(Source);
    Source.FScanBound = 0;
    Source.ForgetUnscannedRun();
    if (bound > 0)
        RaiseScanBound(first + bound - 1);
}

void TRowAttributeStringList::Insert(int Index, const std::string& Value) {
    TheStringList::Insert(Index, Value);
    UnscannedRowsReplaced(Index, 0, 1);
    if (Index < FScanBound)
        ++FScanBound;
}

void TRowAttributeStringList::Delete(int Index) {
    TheStringList::Delete(Index);
    UnscannedRowsReplaced(Index, 1, 0);
    if (Index < FScanBound)
        --FScanBound;
}

void TRowAttributeStringList::Clear() {
    TheStringList::Clear();
    FScanBound = 0;
    ForgetUnscannedRun();
}

void TRowAttributeStringList::RowsReplaced(int First, int OldCount, int NewCount) {
    bool fresh = true;
    for (int k = First; k < First + NewCount && fresh; ++k)
        fresh = GetBracketIndex(k) == -2;
    // Kept because the next call cuts the run as if the new rows held states. If they are all
    // unscanned, the full run is put back: run 10-19 with rows 14-15 replaced by five such rows
    // becomes 10-22.
    const int runFirst = FUnscannedFirst;
    const int runEnd = FUnscannedEnd;
    UnscannedRowsReplaced(First, OldCount, NewCount);
    // Unscanned rows in place of rows of the run, or next to it, keep it whole.
    if (fresh && runFirst < runEnd && First <= runEnd && First + OldCount >= runFirst)
        KnowUnscannedRows(std::min(runFirst, First), std::max(First + NewCount, runEnd + NewCount - OldCount));
    // Rows edited past the bound leave the rows between it and them unscanned, and known to be so.
    if (First > FScanBound || fresh)
        KnowUnscannedRows(std::min(FScanBound, First), fresh ? First + NewCount : First);
    // The rows after the range move by NewCount - OldCount; the new rows themselves end the range.
    const int moved = First < FScanBound ? FScanBound + NewCount - OldCount : FScanBound;
    // When the replaced rows reach past the bound, the shifted bound can fall too low: bound 50
    // with 60 rows from 10 replaced by 5 gives -5, and the maximum makes it 15.
    FScanBound = std::max(moved, First + NewCount);
}

void TRowAttributeStringList::UnscannedRowsReplaced(int First, int OldCount, int NewCount) {
    if (First >= FUnscannedEnd)
        return;
    const int shift = NewCount - OldCount;
    if (First + OldCount <= FUnscannedFirst) {
        FUnscannedFirst += shift;
        FUnscannedEnd += shift;
        return;
    }
    // Rows of the run before and after the replaced range; either can be negative when the range
    // sticks out of the run. For run 10-29 with rows 12-13 replaced by five rows, they are 2 and
    // 16, so the later part stays, as rows 17-32.
    const int below = First - FUnscannedFirst;
    const int above = FUnscannedEnd - (First + OldCount);
    if (below >= above && below > 0) {
        FUnscannedEnd = First;
    } else if (above > 0) {
        FUnscannedFirst = First + NewCount;
        FUnscannedEnd += shift;
    } else {
        ForgetUnscannedRun();
    }
}

void TRowAttributeStringList::KnowUnscannedRows(int First, int End) const {
    if (End <= First)
        return;
    // Runs that overlap or merely touch are merged, as no unknown row lies between them. Otherwise
    // only one can be remembered, and the longer wins.
    if (First <= FUnscannedEnd && End >= FUnscannedFirst && FUnscannedFirst < FUnscannedEnd) {
        FUnscannedFirst = std::min(First, FUnscannedFirst);
        FUnscannedEnd = std::max(End, FUnscannedEnd);
    } else if (End - First > FUnscannedEnd - FUnscannedFirst) {
        FUnscannedFirst = First;
        FUnscannedEnd = End;
    }
}

int TRowAttributeStringList::StoredRowBelow(int Index, int Floor) const {
    // Rows from the bound on are unscanned, so the search starts below it. With Index 100, bound
    // 60 and known run 20-59, one probe jumps from row 59 to row 19.
    const int from = std::min(Index, FScanBound) - 1;
    int k = from;
    while (k >= Floor) {
        ++FStoredStateProbes;
        if (k >= FUnscannedFirst && k < FUnscannedEnd)
            k = FUnscannedFirst - 1;
        else if (GetBracketIndex(k) == -2)
            --k;
        else
            break;
    }
    // Every row above k up to the bound holds the unscanned state, as do those the search passed.
    KnowUnscannedRows(k + 1, from + 1);
    return k;
}

std::int64_t TRowAttributeStringList::RowsBytes(int First, int Last) const {
    if (First < Last) {
        Item(First);
        Item(Last - 1);
    }
    // Only attribute 0 adds a line end: rows of 5, 7 and 4 bytes with attributes 1, 0 and 2 make
    // 18.
    std::int64_t bytes = 0;
    FRowsMeasured += std::max(Last - First, 0);
    for (int k = First; k < Last; ++k) {
        const TRowSlot& row = At(k);
        // A row's length lies in its slot unless the row has a record.
        bytes += static_cast<std::int64_t>(row.HasRecord() ? TextOf(row).size() : row.Size) +
                 ((row.Word & 0x3u) == 0 ? 2 : 0);
    }
    return bytes;
}
