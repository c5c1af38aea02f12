#pragma once
// Where the two-byte characters of a block of 64 bytes begin, from a bit mask of the block (bit i for
// byte i), and such masks as bytes, for the converters that take text 64 bytes at a time.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The 16 bits of `bits` (bit i for byte i of a part of 16 bytes) as bytes of all ones or zeros.
inline __m128i BytesOfBits(std::uint16_t bits) {
    const __m128i bitOfByte = _mm_set_epi8(char(0x80), 0x40, 0x20, 0x10, 8, 4, 2, 1, char(0x80), 0x40, 0x20, 0x10, 8,
                                           4, 2, 1);
    __m128i spread = _mm_cvtsi32_si128(bits);
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bitOfByte), bitOfByte);
}
#endif

} // namespace pair_starts
