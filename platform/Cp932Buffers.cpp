// The block codec behind Cp932.h: decoding 64 bytes and encoding 16 units at a time, into buffers of
// the caller. It uses no Qt library code, so that a program converting streams needs no more than it.
#include "platform/Cp932Buffers.h"

#include "platform/Cp932Table.h"
#include "platform/PairStarts.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cp932 {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decoding works on blocks of 64 bytes that start at a character, described by bit masks (bit i for
// byte i): which bytes have their high bit set, which may be lead bytes, and which bytes are followed
// by a possible trail byte.
struct BlockMasks {
    std::uint64_t high = 0;
    std::uint64_t lead = 0;
    std::uint64_t trailNext = 0;
};

constexpr std::size_t kBlock = 64;

// The masks of the 64 bytes at `in`; the byte after them is read too.
BlockMasks MasksOf(const unsigned char* in) {
    BlockMasks masks;
#if defined(__SSE2__)
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part + 1));
        // Lead bytes 0x81-0x9F and 0xE0-0xFC are, with bit 5 flipped, the one range 0xA1-0xDC.
        const __m128i leadOffset = _mm_sub_epi8(_mm_xor_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8(char(0xA1)));
        const __m128i lead = _mm_cmpeq_epi8(_mm_min_epu8(leadOffset, _mm_set1_epi8(0x3B)), leadOffset);
        // Trail bytes: 0x40-0xFC without 0x7F.
        const __m128i trailOffset = _mm_sub_epi8(next, _mm_set1_epi8(0x40));
        const __m128i trail = _mm_andnot_si128(_mm_cmpeq_epi8(next, _mm_set1_epi8(0x7F)),
                                               _mm_cmpeq_epi8(_mm_min_epu8(trailOffset, _mm_set1_epi8(char(0xBC))), trailOffset));
        const int shift = 16 * part;
        masks.high |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(bytes))) << shift;
        masks.lead |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(lead))) << shift;
        masks.trailNext |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(trail))) << shift;
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        masks.high |= in[i] >= 0x80 ? bit : 0;
        masks.lead |= IsLeadByte(in[i]) ? bit : 0;
        masks.trailNext |= IsTrailByte(in[i + 1]) ? bit : 0;
    }
#endif
    return masks;
}

// The index into the flat decoding table of every byte of a block: the byte itself for a byte that
// stands alone, its lead row and trail byte (row << 8 | trail) for the lead byte of a pair. A lead
// byte's row is its place among the lead bytes: 0x81-0x9F are rows 1-31, 0xE0-0xFC rows 32-60.
void IndexesOf(const unsigned char* in, std::uint64_t pairs, std::uint16_t* index) {
#if defined(__SSE2__)
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part + 1));
        const __m128i pair = pair_starts::BytesOfBits(std::uint16_t(pairs >> (16 * part)));
        const __m128i upper = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(char(0xE0))), bytes);
        const __m128i row = _mm_sub_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8(char(0x80))),
                                         _mm_and_si128(upper, _mm_set1_epi8(0x40)));
        const __m128i high = _mm_and_si128(pair, row);
        const __m128i low = _mm_or_si128(_mm_and_si128(pair, next), _mm_andnot_si128(pair, bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(index + 16 * part), _mm_unpacklo_epi8(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(index + 16 * part + 8), _mm_unpackhi_epi8(low, high));
    }
#else
    for (std::size_t i = 0; i < kBlock; ++i)
        index[i] = (pairs >> i) & 1 ? std::uint16_t(table::kLeadRow[in[i]] << 8 | in[i + 1]) : in[i];
#endif
}

// Decodes the block at `in` into `out`: every character's place and table entry are known from the
// masks, so the only branch is the loop over the characters. Returns the bytes taken, 64 or (when
// the last byte begins a pair) 65.
std::size_t DecodeBlock(const unsigned char* in, char16_t*& out) {
    const BlockMasks masks = MasksOf(in);
    if (masks.high == 0) {
#if defined(__SSE2__)
        for (std::size_t part = 0; part < kBlock; part += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + part));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + part), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + part + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
        }
#else
        std::copy(in, in + kBlock, out);
#endif
        out += kBlock;
        return kBlock;
    }
    // A lead byte followed by a byte that cannot be a trail byte ends its run, as every lead byte can
    // be a trail byte; the pair bits are then cut to those whose trail byte is one.
    const std::uint64_t pairs = pair_starts::PairStarts(masks.lead) & masks.trailNext;
    alignas(16) std::uint16_t index[kBlock];
    IndexesOf(in, pairs, index);
    const char16_t* const flat = &table::kDecode[0][0];
    for (std::uint64_t starts = ~(pairs << 1); starts != 0; starts &= starts - 1)
        *out++ = flat[index[std::countr_zero(starts)]];
    return kBlock + std::size_t(pairs >> 63);
}

// Encoding takes 16 units at a time: all ASCII, they are narrowed at once; else each unit's bytes
// come from the table without a branch, and only a block holding a unit without a code is done
// again one character at a time.
constexpr std::ptrdiff_t kUnitBlock = 16;

bool AllAscii(const char16_t* in) {
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    const __m128i wide = _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi16(short(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) == 0xFFFF;
#else
    char16_t all = 0;
    for (std::ptrdiff_t k = 0; k < kUnitBlock; ++k)
        all |= in[k];
    return all < 0x80;
#endif
}

void NarrowAscii(const char16_t* in, unsigned char* out) {
#if defined(__SSE2__)
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
#else
    std::copy(in, in + kUnitBlock, out);
#endif
}

// Stores the table bytes of a code: both unconditionally, a single byte's second store is overwritten
// by the next character or cut off at the end (the buffer has two bytes per unit).
unsigned char* StoreCode(unsigned char* out, std::uint16_t code) {
    out[0] = static_cast<unsigned char>(code);
    out[1] = static_cast<unsigned char>(code >> 8);
    return out + 1 + (code > 0xFF);
}

// Encodes one character at `in`, a unit or a surrogate pair; counts what has no code of its own.
void EncodeOne(const char16_t*& in, const char16_t* end, unsigned char*& out, std::size_t& missing, Mapping mapping) {
    const char16_t unit = *in++;
    std::uint16_t code = table::kEncode[unit];
    if (code == table::kNoCode && mapping == Mapping::BestFit && (code = table::BestFitBytes(unit)) != table::kNoCode)
        ++missing; // written as its look-alike, which does not read back as the character
    if (code != table::kNoCode) {
        out = StoreCode(out, code);
        return;
    }
    // A surrogate pair is one character, so it becomes one default character.
    if (IsHighSurrogate(unit) && in < end && IsLowSurrogate(*in))
        ++in;
    *out++ = kDefaultChar;
    ++missing;
}

} // namespace

std::size_t ToUnicodeInto(std::string_view bytes, char16_t* out) {
    auto* const first = out;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    // Whole blocks while the byte after a block can still be read.
    while (std::size_t(end - in) > kBlock) {
        // The hardware prefetch stops at page ends; long texts are read ahead across them.
        __builtin_prefetch(in + 4096);
        in += DecodeBlock(in, out);
    }
    // Up to the last byte a lead byte always has a next byte to look at; the last byte is
    // decoded on its own below.
    while (end - in > 1) {
        const unsigned char c = *in;
        if (c < 0x80) {
            *out++ = c;
            ++in;
            continue;
        }
        if (const std::uint8_t row = table::kLeadRow[c]) {
            const char16_t ch = table::kDecode[row][in[1]];
            if (ch != table::kNotATrail) {
                *out++ = ch;
                in += 2;
                continue;
            }
        }
        // A single byte, or a stray lead byte that stands alone so that the byte after it
        // (a line end, say) survives.
        *out++ = table::kDecode[0][c];
        ++in;
    }
    if (in < end)
        *out++ = table::kDecode[0][*in];
    return std::size_t(out - first);
}

std::size_t FromUnicodeInto(std::u16string_view text, char* bytes, std::size_t* unmappable, Mapping mapping) {
    auto* out = reinterpret_cast<unsigned char*>(bytes);
    auto* const first = out;
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    std::size_t missing = 0;
    while (end - in >= kUnitBlock) {
        if (AllAscii(in)) {
            NarrowAscii(in, out);
            in += kUnitBlock;
            out += kUnitBlock;
            continue;
        }
        unsigned char* const blockOut = out;
        // kNoCode + 1 is the only table entry plus one that reaches bit 16.
        std::uint32_t noCode = 0;
        for (std::ptrdiff_t k = 0; k < kUnitBlock; ++k) {
            const std::uint16_t code = table::kEncode[in[k]];
            noCode |= std::uint32_t(code) + 1;
            out = StoreCode(out, code);
        }
        if (!(noCode >> 16)) [[likely]] {
            in += kUnitBlock;
            continue;
        }
        out = blockOut;
        // A surrogate pair may reach one unit past the block.
        for (const char16_t* const blockEnd = in + kUnitBlock; in < blockEnd;)
            EncodeOne(in, end, out, missing, mapping);
    }
    while (in < end)
        EncodeOne(in, end, out, missing, mapping);
    if (unmappable)
        *unmappable = missing;
    return std::size_t(out - first);
}

} // namespace cp932
