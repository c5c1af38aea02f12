#include "editor/BytePairSet.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define QUILLET_BYTE_SHUFFLES 1
#endif

TBytePairSet::TBytePairSet(const std::vector<TPair>& Pairs, const std::vector<TTriple>& Triples) : FMarks(0x10000, 0) {
    std::vector<TPair> all = Pairs;
    for (const TTriple& triple : Triples)
        all.emplace_back(triple.First, triple.Second);
    std::vector<unsigned char> firsts;
    for (const auto& [first, second] : all)
        firsts.push_back(first);
    std::sort(firsts.begin(), firsts.end());
    firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
    for (const auto& [first, second] : all) {
        const auto rank = static_cast<std::size_t>(std::lower_bound(firsts.begin(), firsts.end(), first) - firsts.begin());
        const auto group = static_cast<std::uint8_t>(1u << (rank * 8 / firsts.size()));
        FFirstLow[first & 0xF] |= group;
        FFirstHigh[first >> 4] |= group;
        FSecondLow[second & 0xF] |= group;
        FSecondHigh[second >> 4] |= group;
    }
    for (const TTriple& triple : Triples) {
        const unsigned char pair[2] = {triple.First, triple.Second};
        std::uint8_t& mark = FMarks[Index(pair)];
        if (mark == 0 && FThirds.size() < 0xFE) {
            FThirds.emplace_back();
            mark = static_cast<std::uint8_t>(FThirds.size() + 1);
        }
        if (mark > 1)
            FThirds[mark - 2].set(triple.Third);
        else
            mark = 1; // past the room for third bytes the pair counts before any
    }
    for (const auto& [first, second] : Pairs) {
        const unsigned char pair[2] = {first, second};
        FMarks[Index(pair)] = 1;
    }
}

std::uint16_t TBytePairSet::Index(const unsigned char* Pair) {
    std::uint16_t index;
    std::memcpy(&index, Pair, 2);
    return index;
}

bool TBytePairSet::Holds(const unsigned char* Bytes, std::size_t At, std::size_t Last) const {
    const std::uint8_t mark = FMarks[Index(Bytes + At)];
    return mark == 1 || (mark > 1 && (At + 2 > Last || FThirds[mark - 2].test(Bytes[At + 2])));
}

std::size_t TBytePairSet::NextByLookUp(const unsigned char* Bytes, std::size_t At, std::size_t Last) const {
    const std::uint8_t* marks = FMarks.data();
    for (; At < Last; ++At) {
        while (At + 4 <= Last &&
               !(marks[Index(Bytes + At)] | marks[Index(Bytes + At + 1)] | marks[Index(Bytes + At + 2)] | marks[Index(Bytes + At + 3)]))
            At += 4;
        if (At < Last && Holds(Bytes, At, Last))
            return At;
    }
    return Last;
}

#ifdef QUILLET_BYTE_SHUFFLES
namespace {

// For each of sixteen bytes, the groups that a byte with its low half (by Low) and its high half (by
// High) may belong to.
__attribute__((target("ssse3"))) inline __m128i GroupsOf(__m128i Sixteen, __m128i Low, __m128i High) {
    const __m128i halves = _mm_set1_epi8(0x0F);
    return _mm_and_si128(_mm_shuffle_epi8(Low, _mm_and_si128(Sixteen, halves)),
                         _mm_shuffle_epi8(High, _mm_and_si128(_mm_srli_epi16(Sixteen, 4), halves)));
}

// The places of the sixteen from Bytes on whose pair of bytes may be one of the set, as bits: the
// first byte's groups meet the second byte's. Tables: first low, first high, second low, second high.
__attribute__((target("ssse3"))) inline unsigned MayHold(const unsigned char* Bytes, const __m128i* Tables) {
    const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes));
    const __m128i seconds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + 1));
    const __m128i both = _mm_and_si128(GroupsOf(firsts, Tables[0], Tables[1]), GroupsOf(seconds, Tables[2], Tables[3]));
    return static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_setzero_si128())) & 0xFFFF);
}

__m128i TableOf(const std::array<std::uint8_t, 16>& Table) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Table.data()));
}

} // namespace

__attribute__((target("ssse3"))) std::size_t TBytePairSet::NextSixteenAtATime(const unsigned char* Bytes, std::size_t At,
                                                                              std::size_t Last) const {
    const __m128i tables[4] = {TableOf(FFirstLow), TableOf(FFirstHigh), TableOf(FSecondLow), TableOf(FSecondHigh)};
    const auto marked = [&](std::size_t Block, unsigned Places) -> std::size_t {
        for (; Places != 0; Places &= Places - 1) {
            const std::size_t at = Block + static_cast<std::size_t>(__builtin_ctz(Places));
            if (Holds(Bytes, at, Last))
                return at;
        }
        return Last;
    };
    // Sixteen places a step: a place's two bytes are lane i of the bytes from it and from the next.
    for (; At + 16 <= Last; At += 16)
        if (const std::size_t at = marked(At, MayHold(Bytes + At, tables)); at != Last)
            return at;
    if (At >= Last || Last < 16)
        return NextByLookUp(Bytes, At, Last);
    // The last places: the sixteen before Last, those before At left out.
    const std::size_t block = Last - 16;
    return marked(block, MayHold(Bytes + block, tables) & ~((1u << (At - block)) - 1));
}
#endif

std::size_t TBytePairSet::Next(const unsigned char* Bytes, std::size_t At, std::size_t Last) const {
#ifdef QUILLET_BYTE_SHUFFLES
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    if (shuffles)
        return NextSixteenAtATime(Bytes, At, Last);
#endif
    return NextByLookUp(Bytes, At, Last);
}
