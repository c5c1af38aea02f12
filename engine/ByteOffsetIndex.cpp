#include "engine/ByteOffsetIndex.h"

#include "engine/RowAttributeStringList.h"

#include <algorithm>

void TByteOffsetIndex::InvalidateFrom(int Row) {
    // The start of Row itself stays right: only rows before it lead up to it.
    FStarts.resize(static_cast<std::size_t>(std::clamp(Row + 1, 1, static_cast<int>(FStarts.size()))));
    FCount = -1;
}

void TByteOffsetIndex::Sync(const TRowAttributeStringList& Rows) const {
    const int count = Rows.Count();
    if (FCount != -1 && FCount != count)
        FStarts.resize(1); // changed without a word: trust nothing
    if (static_cast<int>(FStarts.size()) > count + 1)
        FStarts.resize(static_cast<std::size_t>(count) + 1);
    FCount = count;
}

void TByteOffsetIndex::Extend(const TRowAttributeStringList& Rows, int Row) const {
    Row = std::min(Row, Rows.Count());
    if (static_cast<int>(FStarts.size()) > Row)
        return;
    FStarts.reserve(static_cast<std::size_t>(Rows.Count()) + 1);
    for (int k = static_cast<int>(FStarts.size()) - 1; k < Row; ++k)
        FStarts.push_back(FStarts.back() + static_cast<std::int64_t>(Rows.Text(k).size()) +
                          (Rows.GetRowAttribute(k) == 0 ? 2 : 0));
}

std::int64_t TByteOffsetIndex::RowStart(const TRowAttributeStringList& Rows, int Row) const {
    Sync(Rows);
    Row = std::clamp(Row, 0, Rows.Count());
    Extend(Rows, Row);
    return FStarts[static_cast<std::size_t>(Row)];
}

int TByteOffsetIndex::RowAt(const TRowAttributeStringList& Rows, int From, int Last, std::int64_t Offset) const {
    Sync(Rows);
    if (Rows.Count() == 0)
        return 0;
    Last = std::clamp(Last, 0, Rows.Count() - 1);
    From = std::clamp(From, 0, Last);
    Extend(Rows, From);
    // Work further only until a start passes Offset.
    constexpr int Step = 4096;
    int known = static_cast<int>(FStarts.size()) - 1;
    while (known < Last && FStarts.back() <= Offset) {
        Extend(Rows, std::min(Last, known + Step));
        known = static_cast<int>(FStarts.size()) - 1;
    }
    const auto first = FStarts.begin() + From + 1;
    const auto last = FStarts.begin() + std::min(Last, known) + 1;
    return From + static_cast<int>(std::upper_bound(first, last, Offset) - first);
}
