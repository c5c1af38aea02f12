#pragma once
// Finding a run of bytes fast: sixteen places are looked at at once, and only the places where the
// run's first and last bytes stand are handed on to be compared whole. An ASCII letter may be taken in
// either case; the comparison whole decides what such a place is worth.
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first place in From..Last (Last is the last place a run of Size bytes may start) where First
// stands at the place, Final at the place + Size - 1 (letters in either case when FoldLetters), and
// Accept(place) holds; npos when there is none.
template <class TAccept>
std::size_t FindFirstLastPlaces(std::string_view Bytes, std::size_t From, std::size_t Last, std::size_t Size, char First,
                                char Final, bool FoldLetters, TAccept&& Accept) {
    if (Size == 0 || From > Last || Last > Bytes.size() - Size)
        return std::string_view::npos;
    // A letter is compared with its lower-case bit set on both sides.
    const auto caseBit = [FoldLetters](char C) {
        const char lower = char(C | 0x20);
        return FoldLetters && lower >= 'a' && lower <= 'z' ? char(0x20) : char(0);
    };
    const char firstBit = caseBit(First), finalBit = caseBit(Final);
    const char first = char(First | firstBit), final = char(Final | finalBit);
    const char* const b = Bytes.data();
    std::size_t at = From;
#if defined(__SSE2__)
    const auto test = [](__m128i V, char Bit, char C) {
        return _mm_cmpeq_epi8(_mm_or_si128(V, _mm_set1_epi8(Bit)), _mm_set1_epi8(C));
    };
    const auto load = [b](std::size_t At) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + At)); };
    for (; at + 15 <= Last; at += 16) {
        const __m128i both = _mm_and_si128(test(load(at), firstBit, first), test(load(at + Size - 1), finalBit, final));
        for (unsigned places = unsigned(_mm_movemask_epi8(both)); places != 0; places &= places - 1) {
            const std::size_t place = at + std::size_t(std::countr_zero(places));
            if (Accept(place))
                return place;
        }
    }
#endif
    for (; at <= Last; ++at)
        if (char(b[at] | firstBit) == first && char(b[at + Size - 1] | finalBit) == final && Accept(at))
            return at;
    return std::string_view::npos;
}
