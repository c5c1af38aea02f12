#include "engine/HugePageHeapRoom.h"
#include "engine/LargeBlock.h"
#include "tests/engine/MappingFlags.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Allocates blocks of two sizes, each in a room of its size, and says on the error output what went
// wrong; gives the number of blocks that did not start on a huge page advised for huge pages.
int BlocksMissingTheirRoom() {
    int missing = 0;
    for (const std::size_t size : {std::size_t(6) << 20, THugePageHeapRoom::kLargestRoom + (std::size_t(3) << 20)}) {
        void* block = nullptr;
        {
            const THugePageHeapRoom room(size);
            block = std::malloc(size);
            if (!block)
                return -1;
            std::memset(block, 1, size);
        }
        const std::string flags = MappingFlags(block);
        if (reinterpret_cast<std::uintptr_t>(block) % TLargeBlock::kHugePage != 0 ||
            flags.find(" hg") == std::string::npos) {
            std::fprintf(stderr, "a block of %zu bytes at %p: %s\n", size, block, flags.c_str());
            ++missing;
        }
        std::free(block);
    }
    return missing;
}

TEST(HugePageHeapRoom, TheAllocationMadeInItStartsOnAHugePageAdvisedForHugePages) {
    // In a process of its own: blocks that earlier tests freed would otherwise serve the allocation
    // first, as the heap takes the free block that fits best before its top.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(BlocksMissingTheirRoom()), testing::ExitedWithCode(0), "");
}
#endif

} // namespace
