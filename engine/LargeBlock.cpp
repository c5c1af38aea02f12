/*
 * Takes blocks under 2 MB from the heap and larger ones from mmap, and gives each back the way it
 * came. FMapped records which way that was, so it must travel with the pointer and size whenever a
 * block moves.
 */
#include "engine/LargeBlock.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

TLargeBlock::TLargeBlock(std::size_t Size) {
    if (Size == 0)
        return;
    if (Size < kHugePage) {
        FData = new char[Size];
        FSize = Size;
        return;
    }
    // Rounds up to whole huge pages, so size() can exceed the request: 3 MB gives 4 MB.
    const std::size_t size = (Size + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped one huge page larger, so that an aligned stretch of the size lies inside; the rest goes
    // back.
    const std::size_t mapped = size + kHugePage;
    void* map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    // With 4 MB wanted and 6 MB mapped at 5 MB, the block starts at 6 MB; 5 to 6 and 10 to 11 are
    // unmapped.
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(map, aligned - start);
    if (const std::uintptr_t end = start + mapped; end > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    FData = reinterpret_cast<char*>(aligned);
    FSize = size;
    FMapped = true;
    // Only advice: without huge pages the block works the same.
    ::madvise(FData, FSize, MADV_HUGEPAGE);
}

TLargeBlock& TLargeBlock::operator=(TLargeBlock&& Other) noexcept {
    if (this != &Other) {
        Free();
        Take(Other);
    }
    return *this;
}

void TLargeBlock::Take(TLargeBlock& Other) {
    FData = Other.FData;
    FSize = Other.FSize;
    FMapped = Other.FMapped;
    // Left empty, Other frees nothing when destroyed.
    Other.FData = nullptr;
    Other.FSize = 0;
    Other.FMapped = false;
}

void TLargeBlock::Free() {
    if (FMapped)
        ::munmap(FData, FSize);
    else
        delete[] FData;
    FData = nullptr;
    FSize = 0;
    FMapped = false;
}
