#include "engine/HugePageHeapRoom.h"

#include "engine/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {
// Keeps the compiler from dropping an allocation that is freed unused.
void* Kept(void* Block) {
    asm volatile("" : : "r"(Block) : "memory");
    return Block;
}
} // namespace

THugePageHeapRoom::THugePageHeapRoom(std::size_t Bytes) {
#if defined(__GLIBC__)
    constexpr std::uintptr_t huge = TLargeBlock::kHugePage;
    if (Bytes == 0)
        return;
    // A boundary lies within the first 2 MB, and the allocation fits between it and the last one.
    const std::size_t room = (std::min(Bytes, kLargestRoom) + 3 * huge + huge - 1) / huge * huge;
    std::free(Kept(std::malloc(room + huge)));
    char* const heap = static_cast<char*>(Kept(std::malloc(room)));
    if (!heap)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(heap);
    // A chunk of the heap starts 16 bytes before what it gives and is 32 bytes at least. The filler's
    // chunk runs from the room's chunk to 16 bytes before the boundary, so it is as long as the
    // stretch from the start to the boundary.
    constexpr std::uintptr_t chunkHead = 16;
    constexpr std::uintptr_t smallestChunk = 32;
    const std::uintptr_t boundary = (start + smallestChunk + huge - 1) & ~(huge - 1);
    const std::uintptr_t end = (start + room) & ~(huge - 1);
    ::madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
    // The room shrunk in place to the filler, which keeps the stretch before the boundary taken: the
    // next chunk gives memory from the boundary on. (Freed and taken anew, the filler could come from
    // a free chunk elsewhere that fits it.)
    FFiller = std::realloc(heap, boundary - chunkHead - start);
    if (!FFiller)
        std::free(heap);
#else
    (void)Bytes;
#endif
}

THugePageHeapRoom::~THugePageHeapRoom() { std::free(FFiller); }

void AdviseHugePages(const void* Data, std::size_t Bytes) {
    constexpr std::uintptr_t huge = TLargeBlock::kHugePage;
    const auto start = reinterpret_cast<std::uintptr_t>(Data);
    const std::uintptr_t first = (start + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (start + Bytes) & ~(huge - 1);
    if (Data && last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void THugePageHeapRoom::AdviseMapped(const void* Data, std::size_t Size) {
    if (Size > kLargestRoom)
        AdviseHugePages(Data, Size);
}

THugePageHeapRun::THugePageHeapRun(std::size_t Expected) {
    if (Expected < TLargeBlock::kHugePage)
        return;
    FLeft = Expected;
    Ready();
}

void THugePageHeapRun::Ready() {
    FRoom = std::min(FLeft, THugePageHeapRoom::kLargestRoom);
    FLeft -= FRoom;
    FTaken = 0;
    if (FRoom < TLargeBlock::kHugePage) {
        FLeft = 0;
        return;
    }
    const THugePageHeapRoom room(FRoom);
}
