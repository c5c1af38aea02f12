#pragma once
// Row lists of the editor: the row attribute, the scanner state at the row start and the row marks
// of every row, kept in the words of the string list's items.
#include "engine/EdStringList.h"
#include "engine/RowAttributeData.h"

#include <cstdint>

// Row marks: bit n set = mark n. Marks 0-9 are the bookmarks.
using TRowMarks = std::uint16_t;

// The lowest of the marks From..To (other than Except) that Marks carries; -1 for none.
inline int LowestRowMark(TRowMarks Marks, int From, int To, int Except = -1) {
    for (int mark = From; mark <= To; ++mark)
        if (mark != Except && (Marks & (1u << mark)))
            return mark;
    return -1;
}

class TRowAttributeStringList : public TheStringList {
public:
    // Setters change only their own field and fire no change event.
    int GetRowAttribute(int Index) const { return Item(Index).Word & 0x3u; }
    void SetRowAttribute(int Index, int Value) { SetBits(Item(Index).Word, 0, 0x3u, Value); }
    int GetPrevRowAttribute(int Index) const { return (Item(Index).Word >> 2) & 0x3u; }
    void SetPrevRowAttribute(int Index, int Value) { SetBits(StateOf(Index).Word, 2, 0x3u, Value); }
    // Stored as index + 2: -2 not scanned, -1 no bracket open, 0-13 an open bracket item. 254 stores
    // 0 as well (not scanned).
    int GetBracketIndex(int Index) const { return static_cast<int>((Item(Index).Word >> 4) & 0xFu) - 2; }
    void SetBracketIndex(int Index, int Value) { SetBits(StateOf(Index).Word, 4, 0xFu, (Value + 2) & 0xFF); }
    int GetElementIndex(int Index) const { return WideField(Index, &TRowAttributeData::ElementIndex); }
    void SetElementIndex(int Index, int Value) { SetWideField(Index, &TRowAttributeData::ElementIndex, Value); }
    int GetWrappedLength(int Index) const { return WideField(Index, &TRowAttributeData::WrappedLength); }
    void SetWrappedLength(int Index, int Value) { SetWideField(Index, &TRowAttributeData::WrappedLength, Value); }
    int GetAuxState(int Index) const { return WideField(Index, &TRowAttributeData::AuxState); }
    void SetAuxState(int Index, int Value) { SetWideField(Index, &TRowAttributeData::AuxState, Value); }
    int GetPrevToken(int Index) const { return Item(Index).Word2 & 0xFFu; }
    void SetPrevToken(int Index, int Value) { SetBits(StateOf(Index).Word2, 0, 0xFFu, Value); }
    int GetSubState(int Index) const { return (Item(Index).Word2 >> 8) & 0xFFu; }
    void SetSubState(int Index, int Value) { SetBits(StateOf(Index).Word2, 8, 0xFFu, Value); }
    TRowMarks GetRowMarks(int Index) const { return MarksOf(Item(Index)); }
    void SetRowMarks(int Index, TRowMarks Value) { SetMarksOf(Item(Index), Value); }

    // The bytes from the start of row First to the start of row Last (First..Last-1 in range): their
    // texts and their line ends, two bytes each.
    std::int64_t RowsBytes(int First, int Last) const;

    // The scanner state stored for a row; RowAttribute is the row's own attribute.
    TRowAttributeData GetRowAttributeData(int Index) const;
    // Stores every field of Data but RowAttribute, which stays the row's own.
    void SetRowAttributeData(int Index, const TRowAttributeData& Data);
    // Puts a row back into the unscanned state.
    void ResetRowAttributeData(int Index) { SetRowAttributeData(Index, TRowAttributeData::Unscanned()); }

    // Adds a row with its attribute and no other state, without change events.
    void AddRow(std::string_view Text, int Attribute);
    // AddRow for a row that reads Text where it lies: in a block adopted by AdoptText, a NUL after it.
    void AddSlicedRow(std::string_view Text, int Attribute);
    // The rows of a text read into Block slice it: the block lives as long as this list's rows.
    void AdoptText(TLargeBlock&& Block) { AdoptTextBlock(std::move(Block)); }
    // For the rows of a large text: adopts Block and appends Count rows, each to be set once by
    // SetSlicedRow to a line of the block. True when rows apart may be set from threads of their own;
    // false: from one thread only.
    bool AppendSlicedRows(TLargeBlock&& Block, std::size_t Count);
    // Row Index reads Text where it lies in the block of AppendSlicedRows, a NUL after it.
    void SetSlicedRow(std::size_t Index, std::string_view Text, int Attribute) {
        if (FSliceAddressed)
            WriteSlice(Index, Text, FSliceBase, FSliceData, Attribute);
        else
            WriteSliceRecord(Index, Text, Attribute);
    }
    // Moves every row of Source (unscanned rows, made by AddRow or AddSlicedRow) to the end of this
    // list, with the blocks they live in or read; Source is left empty. Without change events.
    void TakeRowsOf(TRowAttributeStringList& Source);

    // Rows the searches for the nearest stored state have looked at, for the checks that they stay few.
    std::int64_t StoredStateProbes() const { return FStoredStateProbes; }
    // Rows whose bytes RowsBytes has added up, for the checks that byte offsets cost few.
    std::int64_t RowsMeasured() const { return FRowsMeasured; }

    void Insert(int Index, const std::string& Value) override;
    void Delete(int Index) override;
    void Clear() override;

protected:
    // Every row from ScanBound() on holds the unscanned state, so a reset of "every row from k on"
    // has to go no further than the bound. The bound is only ever an upper bound: storing a state
    // raises it, and rows inserted before it move it down the list with them. Below the bound one
    // run of rows is also known to hold the unscanned state (the rows between the states scanned so
    // far and a row edited past them), so that finding the nearest stored state costs the same
    // however far the edit lies from the scanned rows.
    int ScanBound() const { return FScanBound; }
    // Forgets the known unscanned run too: the rows may have moved.
    void SetScanBound(int Bound) {
        FScanBound = Bound;
        ForgetUnscannedRun();
    }
    // OldCount rows from First were replaced by NewCount rows that may hold any state.
    void RowsReplaced(int First, int OldCount, int NewCount);
    void OwnerFieldsStored(int Index) override { StateStored(Index); }
    // The nearest row below Index, and not below Floor, that holds a state; Floor - 1 when none does.
    // The rows it passes over are remembered as unscanned.
    int StoredRowBelow(int Index, int Floor) const;
    // The first row from Index on that may hold a state: Index, or the end of the known unscanned run
    // that holds Index.
    int SkipUnscannedRun(int Index) const { return Index >= FUnscannedFirst && Index < FUnscannedEnd ? FUnscannedEnd : Index; }

    static TRowMarks MarksOf(const TRowSlot& Row) { return static_cast<TRowMarks>(Row.Word2 >> 16); }
    static void SetMarksOf(TRowSlot& Row, TRowMarks Marks) {
        Row.Word2 = (Row.Word2 & 0xFFFFu) | (static_cast<std::uint32_t>(Marks) << 16);
    }
    static int AttributeOf(const TRowSlot& Row) { return Row.Word & 0x3u; }
    // Puts Row into the state of a row fresh from wrapping: its attribute, its marks and
    // data word kept, the scanner state cleared.
    void ClearScanState(TRowSlot& Row, int Attribute);

private:
    void RaiseScanBound(int Index) {
        if (Index >= FScanBound)
            FScanBound = Index + 1;
    }
    // Row Index may hold a state from now on.
    void StateStored(int Index) {
        RaiseScanBound(Index);
        if (Index == FUnscannedFirst && Index < FUnscannedEnd)
            ++FUnscannedFirst; // a scan down the list
        else if (Index > FUnscannedFirst && Index < FUnscannedEnd)
            UnscannedRowsReplaced(Index, 1, 1);
    }
    // The row, about to have scanner state stored into it.
    TRowSlot& StateOf(int Index) {
        TRowSlot& row = Item(Index);
        StateStored(Index);
        return row;
    }
    // Keeps the known unscanned run sound when OldCount rows from First make way for NewCount rows
    // that may hold any state: the part of the run on either side of them, the longer one, stays.
    void UnscannedRowsReplaced(int First, int OldCount, int NewCount);
    // Rows First..End-1 hold the unscanned state: they become the known run when they join it or
    // outnumber it.
    void KnowUnscannedRows(int First, int End) const;
    void ForgetUnscannedRun() const { FUnscannedFirst = FUnscannedEnd = 0; }
    int WideField(int Index, int TRowAttributeData::*Field) const;
    void SetWideField(int Index, int TRowAttributeData::*Field, int Value);
    static void SetBits(std::uint32_t& Word, int Shift, std::uint32_t Mask, int Value) {
        Word = (Word & ~(Mask << Shift)) | ((static_cast<std::uint32_t>(Value) & Mask) << Shift);
    }

    int FScanBound = 0;
    // The known unscanned run, rows FUnscannedFirst..FUnscannedEnd-1: what a search learns as well.
    mutable int FUnscannedFirst = 0;
    mutable int FUnscannedEnd = 0;
    mutable std::int64_t FStoredStateProbes = 0;
    mutable std::int64_t FRowsMeasured = 0;
    // The block of AppendSlicedRows.
    const char* FSliceData = nullptr;
    std::uint32_t FSliceBase = 0;
    bool FSliceAddressed = false;
};

// A free-standing row list: what wrapping produces.
class TEditorStringList : public TRowAttributeStringList {};
