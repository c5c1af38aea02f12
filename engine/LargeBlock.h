#pragma once
// Memory for the blocks a load fills front to back: a block of 2 MB or more comes straight from the
// system, aligned to and advised for huge pages, so filling it faults a page in once per 2 MB instead
// of once per 4 KB; smaller blocks come from the heap.
#include <cstddef>

class TLargeBlock {
public:
    TLargeBlock() = default;
    explicit TLargeBlock(std::size_t Size);
    TLargeBlock(const TLargeBlock&) = delete;
    TLargeBlock& operator=(const TLargeBlock&) = delete;
    TLargeBlock(TLargeBlock&& Other) noexcept { Take(Other); }
    TLargeBlock& operator=(TLargeBlock&& Other) noexcept;
    ~TLargeBlock() { Free(); }

    char* data() const { return FData; }
    std::size_t size() const { return FSize; }

    static constexpr std::size_t kHugePage = std::size_t(2) << 20;

private:
    void Take(TLargeBlock& Other);
    void Free();

    char* FData = nullptr;
    std::size_t FSize = 0;
    bool FMapped = false;
};
