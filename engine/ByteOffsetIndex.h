#pragma once
// Where the rows of a store start in the byte offsets that the rest of the program exchanges
// (Shift-JIS bytes from the start of the text, every line end two bytes). The starts are worked out
// from the top only as far as a query needs them and kept; an edit drops those from its first row on.
// So a loop that edits and asks for offsets while it moves down the text (a replace-all) costs one
// walk over the text in all, and a query near the end of an unchanged text a binary search.
//
// The index must hear of every edit of its store (InvalidateFrom): the editor tells it of its own
// edits at once and of every other edit when the store reports its changes. A row count it did not
// expect drops everything, as a last guard. Only the start of every kGroup-th row is kept; a row's
// start is its group's start and the bytes of the rows before it in the group.
#include <cstdint>
#include <vector>

class TRowAttributeStringList;

class TByteOffsetIndex {
public:
    void Invalidate() { InvalidateFrom(0); }
    // Rows from Row on may have changed, and the row count with them.
    void InvalidateFrom(int Row);

    // Offset of the first byte of Row; Row may be the row count (the length of the text).
    std::int64_t RowStart(const TRowAttributeStringList& Rows, int Row) const;
    // Bytes from the start of From to the start of To, negative when To lies above From. Where the
    // starts are not worked out as far as From, the rows between are added up instead, so an edit far
    // down a text just opened costs the rows it spans, not a walk from the top.
    std::int64_t Between(const TRowAttributeStringList& Rows, int From, int To) const;
    // The last row among From..Last whose start lies at most Bytes after From's (From when none
    // does), and in Rest the bytes from that start on; rows walked from From where From's start is
    // not worked out.
    int RowAfter(const TRowAttributeStringList& Rows, int From, int Last, std::int64_t Bytes, std::int64_t& Rest) const;

private:
    static constexpr int kGroup = 64;

    void Sync(const TRowAttributeStringList& Rows) const;
    // Works the starts out up to and including the group of row Row.
    void Extend(const TRowAttributeStringList& Rows, int Row) const;
    // The last row whose start is known.
    int KnownRow() const { return (static_cast<int>(FStarts.size()) - 1) * kGroup; }
    // Whether the start of Row's group is known (after Sync).
    bool KnowsGroupOf(int Row) const { return Row / kGroup < static_cast<int>(FStarts.size()); }
    // The last row among From..Last (both in the text, after Sync) whose start is not after Offset,
    // From when none is, and in Start that row's start; the starts worked out as far as it needs.
    int RowAt(const TRowAttributeStringList& Rows, int From, int Last, std::int64_t Offset, std::int64_t& Start) const;

    mutable std::vector<std::int64_t> FStarts{0}; // the starts known: rows 0, kGroup, 2 kGroup...
    mutable int FCount = 0;                       // row count the starts were worked out for; -1 any
};
