#pragma once
// The rows of a grep result in a compact form: the texts of all rows follow one another in large
// blocks, a hit's line as the search's Shift-JIS bytes and any other text in UTF-16, and each row is
// a few numbers (where its text starts, its length, its file, line and column) kept in blocks of
// their own. A million hits thus take a few dozen allocations. The hit lines of a file that the
// search already put in one buffer are not copied: the store keeps that buffer. The store's own
// blocks are large enough for the system to back them with large pages, and each is first touched
// on another thread, so filling them costs the adding thread no page faults.
#include "grep/HitLineBlocks.h"
#include "engine/LargeBlock.h"

#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

class TGrepRowStore {
public:
    struct TRow {
        std::uint32_t TextBlock = 0;
        bool Failure = false;
        bool Narrow = false;          // the text is Shift-JIS
        std::uint32_t TextStart = 0;  // in bytes
        std::uint32_t TextLength = 0; // in bytes when Narrow, else in UTF-16 code units
        int File = 0;
        int Line = 0;
        int Column = 0;
    };

    // Appends a row; every tab of its text becomes four blanks.
    void Append(int File, int Line, int Column, bool Failure, QStringView Text);
    // Appends a row whose text is Shift-JIS bytes, taken as they are: kept where they are when they
    // lie in Holder, else copied. Gives the new row.
    const TRow& Append(int File, int Line, int Column, bool Failure, std::string_view SJIS,
                       const std::shared_ptr<const THitLines>& Holder = {});
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    const TRow& Row(std::size_t Index) const { return RowBlock(Index)[Index % kRowsPerBlock]; }
    TRow& Row(std::size_t Index) { return RowBlock(Index)[Index % kRowsPerBlock]; }
    QString Text(std::size_t Index) const;
    // The text of a UTF-16 row; empty for a Shift-JIS one.
    QStringView TextView(std::size_t Index) const;
    // The text of a Shift-JIS row; empty for a UTF-16 one.
    std::string_view Bytes(std::size_t Index) const;
    // Gives a row another text, taken as it is.
    void SetText(std::size_t Index, QStringView Text);
    void Clear();
    // Lets go of the blocks readied for rows to come, once none are expected: a store that grows
    // again readies new ones.
    void ReleaseSpares() { FSpares.clear(); }

private:
    using TBlock = TLargeBlock;
    static constexpr std::size_t kBlockBytes = TLargeBlock::kHugePage;
    // A power of two, so that finding a row's block takes no division.
    static constexpr std::size_t kRowsPerBlock = std::bit_floor(kBlockBytes / sizeof(TRow));
    // A block of the store's own, or a buffer of hit lines it keeps.
    struct TTextBlock {
        TBlock Bytes;
        std::shared_ptr<const THitLines> Held;
        std::size_t Capacity = 0;
        std::size_t Used = 0;
        const char* Data() const { return Held ? Held->Bytes().data() : Bytes.data(); }
    };
    // A block of kBlockBytes whose pages were first touched on another thread: the system fills
    // fresh pages with zeros on their first touch, which is slow enough to hold up the adding of rows.
    TBlock TakeBlock();
    TRow* RowBlock(std::size_t Index) const { return reinterpret_cast<TRow*>(FRows[Index / kRowsPerBlock].data()); }
    // A new row at the end with its numbers set.
    TRow* NewRow(int File, int Line, int Column, bool Failure);
    // Room for Bytes bytes, starting at a multiple of Align, at the end of the store's last own text
    // block (a new block when it is full); sets the row's block and start.
    char* Reserve(std::size_t Bytes, std::size_t Align, TRow& Row);
    const char* TextOf(const TRow& Row) const { return FTexts[Row.TextBlock].Data() + Row.TextStart; }
    // Points a row at its text where it lies in Holder; false when it does not lie there.
    bool Keep(std::string_view SJIS, const std::shared_ptr<const THitLines>& Holder, TRow& Row);

    std::vector<TBlock> FRows;
    std::vector<TTextBlock> FTexts;
    static constexpr std::size_t kNoBlock = std::size_t(-1);
    std::size_t FOwnBlock = kNoBlock; // the own text block being filled
    // The next blocks TakeBlock gives, made on threads of their own (waited for on destruction).
    static constexpr std::size_t kSpareBlocks = 4;
    std::deque<std::future<TBlock>> FSpares;
    std::size_t FTaken = 0; // blocks TakeBlock gave
    std::size_t FSize = 0;
};
