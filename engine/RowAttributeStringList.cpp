#include "engine/RowAttributeStringList.h"

#include <algorithm>

TRowAttributeData TRowAttributeStringList::GetRowAttributeData(int Index) const {
    const TheStringItem& row = Item(Index);
    TRowAttributeData data;
    data.RowAttribute = static_cast<unsigned char>(GetRowAttribute(Index));
    data.PrevRowAttribute = static_cast<unsigned char>(GetPrevRowAttribute(Index));
    data.BracketIndex = GetBracketIndex(Index);
    data.ElementIndex = row.ElementIndex;
    data.WrappedLength = row.WrappedLength;
    data.AuxState = row.AuxState;
    data.WrappedKind = static_cast<unsigned char>(GetPrevToken(Index));
    data.SubState = static_cast<unsigned char>(GetSubState(Index));
    data.DataString = row.DataString;
    return data;
}

void TRowAttributeStringList::SetRowAttributeData(int Index, const TRowAttributeData& Data) {
    TheStringItem& row = StateOf(Index);
    SetPrevRowAttribute(Index, Data.PrevRowAttribute);
    SetBracketIndex(Index, Data.BracketIndex);
    row.ElementIndex = Data.ElementIndex;
    row.WrappedLength = Data.WrappedLength;
    row.AuxState = Data.AuxState;
    SetPrevToken(Index, Data.WrappedKind);
    SetSubState(Index, Data.SubState);
    row.DataString = Data.DataString;
}

void TRowAttributeStringList::AddRow(std::string_view Text, int Attribute) {
    AppendItem(Text).AttributeWord = static_cast<std::uint32_t>(Attribute) & 0x3u;
}

void TRowAttributeStringList::AddSlicedRow(std::string_view Text, int Attribute) {
    AppendSlice(Text).AttributeWord = static_cast<std::uint32_t>(Attribute) & 0x3u;
}

void TRowAttributeStringList::TakeRowsOf(TRowAttributeStringList& Source) {
    // Rows that carry scanner state keep it: the bound covers them where they land.
    const int bound = Source.FScanBound;
    const int first = Count();
    TakeItemsOf(Source);
    Source.FScanBound = 0;
    if (bound > 0)
        RaiseScanBound(first + bound - 1);
}

void TRowAttributeStringList::Insert(int Index, const std::string& Value) {
    TheStringList::Insert(Index, Value);
    if (Index < FScanBound)
        ++FScanBound;
}

void TRowAttributeStringList::Delete(int Index) {
    TheStringList::Delete(Index);
    if (Index < FScanBound)
        --FScanBound;
}

void TRowAttributeStringList::Clear() {
    TheStringList::Clear();
    FScanBound = 0;
}

void TRowAttributeStringList::RowsReplaced(int First, int OldCount, int NewCount) {
    // The rows after the range move by NewCount - OldCount; the new rows themselves end the range.
    const int moved = First < FScanBound ? FScanBound + NewCount - OldCount : FScanBound;
    FScanBound = std::max(moved, First + NewCount);
}
