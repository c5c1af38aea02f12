#include "HugePageHeapRoom.h"
#include "LargeBlock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The flags of the mapping that holds Address, as the system lists them ("rd wr mr ... hg").
std::string MappingFlags(const void* Address) {
    const auto at = reinterpret_cast<std::uintptr_t>(Address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            inside = from <= at && at < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(HugePageHeapRoom, TheAllocationMadeInItStartsOnAHugePageAdvisedForHugePages) {
    // A size of its own, which keeps other tests' freed blocks from serving it.
    for (const std::size_t size : {std::size_t(6) << 20, THugePageHeapRoom::kLargestRoom + (std::size_t(3) << 20)}) {
        void* block = nullptr;
        {
            const THugePageHeapRoom room(size);
            block = std::malloc(size);
            ASSERT_NE(block, nullptr);
            std::memset(block, 1, size);
        }
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % TLargeBlock::kHugePage, 0u) << size;
        EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
        std::free(block);
    }
}
#endif

} // namespace
