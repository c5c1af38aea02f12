#include "Cp932.h"

#include "Cp932Buffers.h"
#include "Cp932Table.h"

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

// The look-alike bytes of a character without a code of its own, kNoCode when it has none.
std::uint16_t BestFitBytes(char16_t unit) {
    const table::BestFit* const end = table::kBestFit + table::kBestFitCount;
    const table::BestFit* found = std::lower_bound(
        table::kBestFit, end, unit, [](const table::BestFit& entry, char16_t ch) { return entry.Char < ch; });
    return found != end && found->Char == unit ? found->Bytes : table::kNoCode;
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

// Of the possible lead bytes of a block that starts at a character, those that begin a character: in
// every run of consecutive possible lead bytes the first one does, the second is its trail byte, the
// third begins the next character, and so on. (A lead byte whose next byte cannot be a trail byte
// ends its run, as such a byte is never a possible lead byte.)
std::uint64_t LeadStarts(std::uint64_t lead) {
    constexpr std::uint64_t even = 0x5555555555555555;
    const std::uint64_t runStarts = lead & ~(lead << 1);
    // Adding a run's first bit clears the whole run: so are found the runs that start at odd bits.
    const std::uint64_t oddRuns = lead & ~(lead + (runStarts & ~even));
    const std::uint64_t evenRuns = lead & ~oddRuns;
    return (evenRuns & even) | (oddRuns & ~even);
}

// Decodes the block at `in` into `out` without a branch on the bytes: every character's place is
// known from the masks. Returns the bytes taken, 64 or (when the last byte begins a pair) 65.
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
    const std::uint64_t pairs = LeadStarts(masks.lead) & masks.trailNext;
    std::uint64_t starts = ~(pairs << 1);
    const char16_t* const flat = &table::kDecode[0][0];
    while (starts != 0) {
        const int i = std::countr_zero(starts);
        starts &= starts - 1;
        const unsigned c = in[i];
        // A pair reads its row's entry for the trail byte; any other byte its entry in row 0.
        const unsigned pairMask = 0u - unsigned((pairs >> i) & 1);
        const unsigned index = ((unsigned(table::kLeadRow[c]) << 8 | in[i + 1]) & pairMask) | (c & ~pairMask);
        *out++ = flat[index];
    }
    return kBlock + std::size_t(pairs >> 63);
}

int CodeOfBytes(std::uint16_t bytes) {
    if (bytes == table::kNoCode)
        return -1;
    return bytes > 0xFF ? (bytes & 0xFF) << 8 | bytes >> 8 : bytes;
}

} // namespace

char16_t DecodeSingle(unsigned char c) {
    return table::kDecode[0][c];
}

char16_t DecodePair(unsigned char lead, unsigned char trail) {
    const char16_t ch = table::kDecode[table::kLeadRow[lead]][trail];
    return table::kLeadRow[lead] == 0 || ch == table::kNotATrail ? kReplacementChar : ch;
}

int EncodeChar(char16_t ch) {
    return CodeOfBytes(table::kEncode[ch]);
}

int EncodeCharBestFit(char16_t ch) {
    const std::uint16_t bytes = table::kEncode[ch];
    return CodeOfBytes(bytes != table::kNoCode ? bytes : BestFitBytes(ch));
}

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

QString ToUnicode(std::string_view bytes) {
    // Every byte yields at most one UTF-16 unit, so the output never outgrows the input.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    text.truncate(qsizetype(ToUnicodeInto(bytes, reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

std::size_t FromUnicodeInto(QStringView text, char* bytes, std::size_t* unmappable, Mapping mapping) {
    auto* out = reinterpret_cast<unsigned char*>(bytes);
    auto* const first = out;
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    std::size_t missing = 0;
    while (in < end) {
#if defined(__SSE2__)
        // Eight ASCII units at once.
        if (*in < 0x80 && end - in >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i wide = _mm_and_si128(units, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
                in += 8;
                out += 8;
                continue;
            }
        }
#endif
        const char16_t unit = *in++;
        std::uint16_t code = table::kEncode[unit];
        if (code == table::kNoCode && mapping == Mapping::BestFit && (code = BestFitBytes(unit)) != table::kNoCode)
            ++missing; // written as its look-alike, which does not read back as the character
        if (code != table::kNoCode) [[likely]] {
            // Both bytes are stored without a branch; a single byte's second store is overwritten
            // by the next character or cut off at the end (the buffer has two bytes per unit).
            out[0] = static_cast<unsigned char>(code);
            out[1] = static_cast<unsigned char>(code >> 8);
            out += 1 + (code > 0xFF);
        } else {
            // A surrogate pair is one character, so it becomes one default character.
            if (IsHighSurrogate(unit) && in < end && IsLowSurrogate(*in))
                ++in;
            *out++ = kDefaultChar;
            ++missing;
        }
    }
    if (unmappable)
        *unmappable = missing;
    return std::size_t(out - first);
}

std::string FromUnicode(QStringView text, std::size_t* unmappable, Mapping mapping) {
    std::string bytes(std::size_t(text.size()) * 2, '\0');
    bytes.resize(FromUnicodeInto(text, bytes.data(), unmappable, mapping));
    return bytes;
}

} // namespace cp932
