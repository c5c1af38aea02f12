#pragma once
// Room on the heap for one large allocation that a library makes on this thread (a toolkit list
// that grows by megabytes at once, say): memory advised for huge pages, starting at a huge-page
// boundary, so that filling it faults a page in once per 2 MB instead of once per 4 KB.
//
// The C library maps a request this large on its own unless a mapped block at least as large was
// freed before, which raises the size from which it maps; the room maps and frees such a block
// first, then readies memory at the top of the heap and keeps the stretch before the next boundary
// taken while it lives. The raised size stays, as it does whenever the program frees a mapped block
// that large. All of it is advice: where the heap places the allocation elsewhere (in a free block
// freed earlier that fits it better, say), the allocation works as it would have.
#include "engine/LargeBlock.h"

#include <cstddef>

class THugePageHeapRoom {
public:
    // Room for an allocation of up to Bytes bytes; a larger one gets the largest room, which it
    // starts with.
    explicit THugePageHeapRoom(std::size_t Bytes);
    THugePageHeapRoom(const THugePageHeapRoom&) = delete;
    THugePageHeapRoom& operator=(const THugePageHeapRoom&) = delete;
    ~THugePageHeapRoom();

    // Bytes, for an allocation large enough to gain from a room; 0 (no room) for one smaller than a
    // huge page.
    static constexpr std::size_t IfLarge(std::size_t Bytes) { return Bytes < TLargeBlock::kHugePage ? 0 : Bytes; }

    // The largest room given: freeing a mapped block raises the size from which the C library maps
    // up to 32 MB at most, and the room maps one a few megabytes larger than itself.
    static constexpr std::size_t kLargestRoom = std::size_t(20) << 20;

    // For an allocation larger than the largest room, which the C library maps on its own: advises
    // the huge pages that lie whole within its Size bytes at Data, before they are first written.
    // Nothing for a smaller one.
    static void AdviseMapped(const void* Data, std::size_t Size);

private:
    void* FFiller = nullptr;
};

// Rooms for many small allocations in a row (the rows of a whole text made anew, say): a room at the
// top of the heap, given up at once, serves the small allocations that follow from memory advised
// for huge pages; a new room is readied each time the allocations counted have about filled one.
class THugePageHeapRun {
public:
    // Expected: the bytes the run is about to allocate; a run of less than a huge page readies nothing.
    explicit THugePageHeapRun(std::size_t Expected);
    // What a small heap allocation costs beyond its bytes: the chunk's head, the rounding.
    static constexpr std::size_t kChunkOverhead = 32;

    // Counts Bytes allocated (with their heap overhead) and readies the next room when one is full.
    void Allocated(std::size_t Bytes) {
        if (FLeft == 0)
            return;
        FTaken += Bytes;
        if (FTaken >= FRoom)
            Ready();
    }

private:
    void Ready();

    std::size_t FLeft = 0; // bytes still expected
    std::size_t FRoom = 0; // of the room last readied
    std::size_t FTaken = 0;
};

// Advises the whole huge pages inside Bytes bytes from Data for huge pages: a block the heap has
// just given, not yet filled (a list reserved at its size, say), then faults in once per 2 MB
// instead of once per 4 KB as it fills. Only advice, also where the block was filled before.
void AdviseHugePages(const void* Data, std::size_t Bytes);
