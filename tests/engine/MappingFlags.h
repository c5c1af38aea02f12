#pragma once
// What the system lists about the mapping that holds an address, for tests of memory advice.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The flags of the mapping that holds Address, as the system lists them ("rd wr mr ... hg").
inline std::string MappingFlags(const void* Address) {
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
