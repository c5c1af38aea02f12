#pragma once
// A set of pairs of bytes (some only before given third bytes), and the search of a text for the next
// place where one of them stands: a table look-up a byte, or, where the processor has byte shuffles,
// sixteen places at a time through two small tables per byte (by its low and its high half) that pass
// every pair of the set and a few more, the look-up settling those few.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TBytePairSet {
public:
    using TPair = std::pair<unsigned char, unsigned char>;
    // A pair that counts only where a given third byte follows it; a pair given by several triples
    // counts before any of their third bytes.
    struct TTriple {
        unsigned char First, Second, Third;
    };

    explicit TBytePairSet(const std::vector<TPair>& Pairs = {}, const std::vector<TTriple>& Triples = {});

    // The first place from At on, before Last, where a pair of the set begins (its second byte before
    // or at Last) and, for a pair of triples, one of their third bytes follows it, or the text ends
    // after it (at Last); Last when there is none. Bytes holds Last + 1 bytes at least.
    std::size_t Next(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;

private:
    // The pair's two bytes as one number, as the machine reads them.
    static std::uint16_t Index(const unsigned char* Pair);
    // Whether a pair of the set begins at At, with its third byte where it needs one.
    bool Holds(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;
    std::size_t NextByLookUp(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;
    std::size_t NextSixteenAtATime(const unsigned char* Bytes, std::size_t At, std::size_t Last) const;

    // By pair: 0 not in the set, 1 in it, k > 1 in it before the third bytes of FThirds[k - 2].
    std::vector<std::uint8_t> FMarks;
    std::vector<std::bitset<0x100>> FThirds;
    // Eight groups of pairs by their first byte: bit k of a table's entry for a half-byte value says
    // that a first (second) byte of group k has that low (high) half.
    std::array<std::uint8_t, 16> FFirstLow{}, FFirstHigh{}, FSecondLow{}, FSecondHigh{};
};
