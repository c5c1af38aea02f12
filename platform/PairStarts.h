#pragma once
// Where the two-byte characters of a block of 64 bytes begin, from a bit mask of the block (bit i for
// byte i), for the converters that take text 64 bytes at a time.
#include <cstdint>

namespace pair_starts {

// Of the bytes flagged in `lead` (bytes that may begin a two-byte character), those that begin one in
// a block that starts at a character: in every run of consecutive flagged bytes the first one does,
// the second is its trail byte, the third begins the next character, and so on.
inline std::uint64_t PairStarts(std::uint64_t lead) {
    constexpr std::uint64_t even = 0x5555555555555555;
    const std::uint64_t runStarts = lead & ~(lead << 1);
    // Adding a run's first bit clears the whole run: so are found the runs that start at odd bits.
    const std::uint64_t oddRuns = lead & ~(lead + (runStarts & ~even));
    const std::uint64_t evenRuns = lead & ~oddRuns;
    return (evenRuns & even) | (oddRuns & ~even);
}

} // namespace pair_starts
