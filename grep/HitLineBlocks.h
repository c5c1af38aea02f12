#pragma once
// The buffers that hold the hit lines of the files a run searches. The lines of one file lie in one
// piece of a 2 MB block that the files after it share; a block goes back to a short free list once
// no row holds a piece of it. A run whose rows are dropped after use thus keeps reusing a few warm
// blocks, and a grid that keeps a million rows keeps a few dozen blocks, not a fresh page per 4 KB.
// Pieces are handed out on any thread.
#include <cstddef>
#include <memory>
#include <string_view>

class THitLines {
public:
    struct TBlock;
    THitLines(std::shared_ptr<TBlock> Block, char* Data, std::size_t Size)
        : FBlock(std::move(Block)), FData(Data), FSize(Size) {}
    char* Data() { return FData; }
    std::string_view Bytes() const { return {FData, FSize}; }

private:
    std::shared_ptr<TBlock> FBlock;
    char* FData;
    std::size_t FSize;
};

// A piece of Size bytes, its contents undefined.
std::shared_ptr<THitLines> NewHitLines(std::size_t Size);
