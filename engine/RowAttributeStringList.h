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
    int GetRowAttribute(int Index) const { return Item(Index).AttributeWord & 0x3u; }
    void SetRowAttribute(int Index, int Value) { SetBits(Item(Index).AttributeWord, 0, 0x3u, Value); }
    int GetPrevRowAttribute(int Index) const { return (Item(Index).AttributeWord >> 2) & 0x3u; }
    void SetPrevRowAttribute(int Index, int Value) { SetBits(StateOf(Index).AttributeWord, 2, 0x3u, Value); }
    // Stored as index + 2: -2 not scanned, -1 no bracket open, 0-13 an open bracket item. 254 stores
    // 0 as well (not scanned).
    int GetBracketIndex(int Index) const {
        return static_cast<int>((Item(Index).AttributeWord >> 4) & 0xFu) - 2;
    }
    void SetBracketIndex(int Index, int Value) {
        SetBits(StateOf(Index).AttributeWord, 4, 0xFu, (Value + 2) & 0xFF);
    }
    int GetElementIndex(int Index) const { return Item(Index).ElementIndex; }
    void SetElementIndex(int Index, int Value) { StateOf(Index).ElementIndex = Value; }
    int GetWrappedLength(int Index) const { return Item(Index).WrappedLength; }
    void SetWrappedLength(int Index, int Value) { StateOf(Index).WrappedLength = Value; }
    int GetAuxState(int Index) const { return Item(Index).AuxState; }
    void SetAuxState(int Index, int Value) { StateOf(Index).AuxState = Value; }
    int GetPrevToken(int Index) const { return Item(Index).AttributeWord2 & 0xFFu; }
    void SetPrevToken(int Index, int Value) { SetBits(StateOf(Index).AttributeWord2, 0, 0xFFu, Value); }
    int GetSubState(int Index) const { return (Item(Index).AttributeWord2 >> 8) & 0xFFu; }
    void SetSubState(int Index, int Value) { SetBits(StateOf(Index).AttributeWord2, 8, 0xFFu, Value); }
    TRowMarks GetRowMarks(int Index) const { return MarksOf(Item(Index)); }
    void SetRowMarks(int Index, TRowMarks Value) { SetMarksOf(Item(Index), Value); }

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
    // Moves every row of Source (unscanned rows, made by AddRow or AddSlicedRow) to the end of this
    // list, with the blocks they live in or read; Source is left empty. Without change events.
    void TakeRowsOf(TRowAttributeStringList& Source);

    void Insert(int Index, const std::string& Value) override;
    void Delete(int Index) override;
    void Clear() override;

protected:
    // Every row from ScanBound() on holds the unscanned state, so a reset of "every row from k on"
    // has to go no further than the bound. The bound is only ever an upper bound: storing a state
    // raises it, and rows inserted before it move it down the list with them.
    int ScanBound() const { return FScanBound; }
    void SetScanBound(int Bound) { FScanBound = Bound; }
    // OldCount rows from First were replaced by NewCount rows that may hold any state.
    void RowsReplaced(int First, int OldCount, int NewCount);
    void OwnerFieldsStored(int Index) override { RaiseScanBound(Index); }

    static TRowMarks MarksOf(const TheStringItem& Row) {
        return static_cast<TRowMarks>(Row.AttributeWord2 >> 16);
    }
    static void SetMarksOf(TheStringItem& Row, TRowMarks Marks) {
        Row.AttributeWord2 = (Row.AttributeWord2 & 0xFFFFu) | (static_cast<std::uint32_t>(Marks) << 16);
    }
    static int AttributeOf(const TheStringItem& Row) { return Row.AttributeWord & 0x3u; }

private:
    void RaiseScanBound(int Index) {
        if (Index >= FScanBound)
            FScanBound = Index + 1;
    }
    // The row, about to have scanner state stored into it.
    TheStringItem& StateOf(int Index) {
        TheStringItem& row = Item(Index);
        RaiseScanBound(Index);
        return row;
    }
    static void SetBits(std::uint32_t& Word, int Shift, std::uint32_t Mask, int Value) {
        Word = (Word & ~(Mask << Shift)) | ((static_cast<std::uint32_t>(Value) & Mask) << Shift);
    }

    int FScanBound = 0;
};

// A free-standing row list: what wrapping produces.
class TEditorStringList : public TRowAttributeStringList {};
