#pragma once
// The rows of a grep result in a compact form: the texts of all rows follow one another in large
// UTF-16 blocks, and each row is a few numbers (where its text starts, its length, its file, line
// and column) kept in blocks of their own. A million hits thus take a few dozen allocations, and the
// blocks are large enough for the system to back them with large pages, so filling them costs few
// page faults.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class TGrepRowStore {
public:
    struct TRow {
        std::uint32_t TextBlock = 0;
        std::uint32_t TextStart = 0;
        std::uint32_t TextLength = 0;
        int File = 0;
        int Line = 0;
        int Column = 0;
        bool Failure = false;
    };

    // Appends a row; every tab of its text becomes four blanks.
    void Append(int File, int Line, int Column, bool Failure, QStringView Text);
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    const TRow& Row(std::size_t Index) const { return RowBlock(Index)[Index % kRowsPerBlock]; }
    TRow& Row(std::size_t Index) { return RowBlock(Index)[Index % kRowsPerBlock]; }
    QString Text(std::size_t Index) const { return TextView(Index).toString(); }
    QStringView TextView(std::size_t Index) const;
    // Gives a row another text, taken as it is.
    void SetText(std::size_t Index, QStringView Text);
    void Clear();

private:
    struct TFree {
        void operator()(void* Block) const;
    };
    using TBlock = std::unique_ptr<void, TFree>;
    static constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
    static constexpr std::size_t kRowsPerBlock = kBlockBytes / sizeof(TRow);
    static constexpr std::size_t kUnitsPerBlock = kBlockBytes / sizeof(char16_t);
    struct TTextBlock {
        TBlock Units;
        std::size_t Capacity = 0; // code units
        std::size_t Used = 0;
    };
    // A block of at least Bytes bytes, aligned for large pages.
    static TBlock NewBlock(std::size_t Bytes);
    TRow* RowBlock(std::size_t Index) const { return static_cast<TRow*>(FRows[Index / kRowsPerBlock].get()); }
    // Room for Length code units at the end of the last text block (a new block when it is full).
    char16_t* Reserve(std::size_t Length, std::uint32_t& Block, std::uint32_t& Start);

    std::vector<TBlock> FRows;
    std::vector<TTextBlock> FTexts;
    std::size_t FSize = 0;
};
