#pragma once
// A set of pairs of bytes, and the search of a text for the next place where one of them stands: a
// table look-up a byte, or, where the processor has byte shuffles, sixteen places at a time through
// two small tables per byte (by its low and its high half) that pass every pair of the set and a few
// more, the look-up settling those few.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TBytePairSet {
public:
    using TPair = std::pair<unsigned char, unsigned char>;

    explicit TBytePairSet(const std::vector<TPair>& Pairs = {});


    // The first place from At on, before Last, where a pair of the set begins (its second byte before
    // or at Last); Last when there is none. Bytes holds Last + 1 bytes at least.
    std::size_t Next(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;

private:
    // The pair's two bytes as one number, as the machine reads them.
    static std::uint16_t Index(const unsigned char* Pair);
    std::size_t NextByLookUp(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;
    std::size_t NextSixteenAtATime(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;

    std::vector<std::uint8_t> FMarks;
    // Eight groups of pairs by their first byte: bit k of a table's entry for a half-byte value says
    // that a first (second) byte of group k has that low (high) half.
    std::array<std::uint8_t, 16> FFirstLow{}, FFirstHigh{}, FSecondLow{}, FSecondHigh{};
};
