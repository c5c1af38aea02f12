#include "engine/ByteOffsetIndex.h"

#include "engine/RowAttributeStringList.h"

#include <algorithm>

namespace {
// The bytes from the start of row Row to the start of the next: its text and its line end.
std::int64_t RowBytes(const TRowAttributeStringList& Rows, int Row) {
    return static_cast<std::int64_t>(Rows.Text(Row).size()) + (Rows.GetRowAttribute(Row) == 0 ? 2 : 0);
}

// The last row among Row..Last whose start is not after Offset (Row when none is), walked from Row,
// which starts at Start; Start becomes that row's start.
int WalkRows(const TRowAttributeStringList& Rows, int Row, int Last, std::int64_t& Start, std::int64_t Offset) {
    for (; Row < Last; ++Row) {
        const std::int64_t next = Start + RowBytes(Rows, Row);
        if (next > Offset)
            break;
        Start = next;
    }
    return Row;
}
} // namespace

void TByteOffsetIndex::InvalidateFrom(int Row) {
    // The start of Row itself stays right: only rows before it lead up to it.
    const int groups = std::max(Row, 0) / kGroup + 1;
    FStarts.resize(static_cast<std::size_t>(std::clamp(groups, 1, static_cast<int>(FStarts.size()))));
    FCount = -1;
}

void TByteOffsetIndex::Sync(const TRowAttributeStringList& Rows) const {
    const int count = Rows.Count();
    if (FCount != -1 && FCount != count)
        FStarts.resize(1); // changed without a word: trust nothing
    if (KnownRow() > count)
        FStarts.resize(static_cast<std::size_t>(count / kGroup) + 1);
    FCount = count;
}

void TByteOffsetIndex::Extend(const TRowAttributeStringList& Rows, int Row) const {
    Row = std::min(Row, Rows.Count());
    if (KnownRow() + kGroup > Row)
        return;
    FStarts.reserve(static_cast<std::size_t>(Rows.Count() / kGroup) + 1);
    while (KnownRow() + kGroup <= Row) {
        const int first = KnownRow();
        FStarts.push_back(FStarts.back() + Rows.RowsBytes(first, first + kGroup));
    }
}

std::int64_t TByteOffsetIndex::RowStart(const TRowAttributeStringList& Rows, int Row) const {
    Sync(Rows);
    Row = std::clamp(Row, 0, Rows.Count());
    Extend(Rows, Row);
    return FStarts[static_cast<std::size_t>(Row / kGroup)] + Rows.RowsBytes(Row / kGroup * kGroup, Row);
}

int TByteOffsetIndex::RowAt(const TRowAttributeStringList& Rows, int From, int Last, std::int64_t Offset,
                            std::int64_t& Start) const {
    Extend(Rows, From);
    // Work further only until a start passes Offset.
    constexpr int Step = 4096;
    while (KnownRow() + kGroup <= Last && FStarts.back() <= Offset)
        Extend(Rows, std::min(Last, KnownRow() + Step));
    // The last group among those of From..Last that starts at or before Offset, From's at least; then
    // its rows, from From on where From lies in it.
    const auto first = FStarts.begin() + From / kGroup + 1;
    const auto last = FStarts.begin() + std::min(Last / kGroup, static_cast<int>(FStarts.size()) - 1) + 1;
    const int group = From / kGroup + static_cast<int>(std::upper_bound(first, last, Offset) - first);
    int row = group * kGroup;
    Start = FStarts[static_cast<std::size_t>(group)];
    if (row < From) {
        Start += Rows.RowsBytes(row, From);
        row = From;
    }
    return WalkRows(Rows, row, Last, Start, Offset);
}

std::int64_t TByteOffsetIndex::Between(const TRowAttributeStringList& Rows, int From, int To) const {
    if (To < From)
        return -Between(Rows, To, From);
    Sync(Rows);
    From = std::clamp(From, 0, Rows.Count());
    To = std::clamp(To, 0, Rows.Count());
    if (KnowsGroupOf(From))
        return RowStart(Rows, To) - RowStart(Rows, From);
    return Rows.RowsBytes(From, To);
}

int TByteOffsetIndex::RowAfter(const TRowAttributeStringList& Rows, int From, int Last, std::int64_t Bytes,
                               std::int64_t& Rest) const {
    Sync(Rows);
    if (Rows.Count() == 0) {
        Rest = Bytes;
        return 0;
    }
    Last = std::clamp(Last, 0, Rows.Count() - 1);
    From = std::clamp(From, 0, Last);
    std::int64_t start = 0;
    if (KnowsGroupOf(From)) {
        const std::int64_t target = RowStart(Rows, From) + Bytes;
        const int row = RowAt(Rows, From, Last, target, start);
        Rest = target - start;
        return row;
    }
    const int row = WalkRows(Rows, From, Last, start, Bytes);
    Rest = Bytes - start;
    return row;
}
