#include "encoding/SjisUtf8.h"
#include "encoding/ByteClasses.h"

#include "encoding/ByteWriter.h"
#include "platform/Cp932.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace byte_classes;

namespace {

static_assert(std::endian::native == std::endian::little, "table entries are stored as they are held");

// Stores four bytes at once; the caller advances by the length it needs.
void Store4(unsigned char* p, std::uint32_t bytes) {
    std::memcpy(p, &bytes, 4);
}

// The UTF-8 form of every Shift-JIS byte 80-FF together with the byte after it, indexed by
// (first - 0x80) << 8 | second: the bytes (first in the low byte) and their count in bits 24-25.
// The second byte belongs to the character when the two are a lead and a trail byte.
class Utf8OfSjis {
public:
    static const Utf8OfSjis& Get() {
        static const Utf8OfSjis table;
        return table;
    }
    std::uint32_t operator()(unsigned char first, unsigned char second) const {
        return entries_[std::size_t(first - 0x80) << 8 | second];
    }
    static unsigned Length(std::uint32_t entry) { return entry >> 24; }
    // Bytes the character takes, found without the table so that the next character's address
    // does not wait for the table's answer.
    static unsigned Taken(unsigned char first, unsigned char second) {
        return 1 + unsigned(cp932::IsLeadByte(first) & cp932::IsTrailByte(second));
    }

private:
    Utf8OfSjis() {
        for (unsigned first = 0x80; first < 0x100; ++first) {
            const auto lead = static_cast<unsigned char>(first);
            const std::uint32_t single = Entry(cp932::DecodeSingle(lead));
            for (unsigned second = 0; second < 0x100; ++second) {
                const auto trail = static_cast<unsigned char>(second);
                entries_[std::size_t(first - 0x80) << 8 | second] =
                    Taken(lead, trail) == 2 ? Entry(cp932::DecodePair(lead, trail)) : single;
            }
        }
    }
    // Code page 932 decodes to no surrogate, so every character has its plain UTF-8 form.
    static std::uint32_t Entry(char16_t u) {
        std::uint32_t bytes;
        unsigned length;
        if (u < 0x80) {
            bytes = u;
            length = 1;
        } else if (u < 0x800) {
            bytes = (0xC0u | u >> 6) | (0x80u | (u & 0x3F)) << 8;
            length = 2;
        } else {
            bytes = (0xE0u | u >> 12) | (0x80u | (u >> 6 & 0x3F)) << 8 | (0x80u | (u & 0x3F)) << 16;
            length = 3;
        }
        return bytes | length << 24;
    }

    std::array<std::uint32_t, 0x8000> entries_{};
};

// The code page 932 code of every UTF-16 unit as WideToSJIS writes it (best-fit look-alikes
// included), its bytes in output order (the first in the low byte, so that a pair is above 0xFF);
// the default character when it has none.
class SjisOfUnit {
public:
    static const SjisOfUnit& Get() {
        static const SjisOfUnit table;
        return table;
    }
    std::uint16_t operator[](char16_t u) const { return codes_[u]; }
    // Whether the unit's code is a look-alike or the default character rather than its own.
    bool Lost(char16_t u) const { return lost_[u]; }

private:
    SjisOfUnit() {
        for (unsigned u = 0; u < 0x10000; ++u) {
            const int code = cp932::EncodeCharBestFit(char16_t(u));
            codes_[u] = code < 0     ? std::uint16_t(cp932::kDefaultChar)
                        : code > 0xFF ? std::uint16_t((code & 0xFF) << 8 | code >> 8)
                                      : std::uint16_t(code);
            lost_[u] = cp932::EncodeChar(char16_t(u)) < 0;
        }
    }
    std::array<std::uint16_t, 0x10000> codes_{};
    std::bitset<0x10000> lost_;
};

constexpr std::uint32_t kSupplementary = 0x10000;

// Decodes the well-formed UTF-8 character at `in` (which has `left` bytes) into `u`, or a
// supplementary character into kSupplementary; returns its length, 0 when it is malformed or cut
// off. Three bytes, the bulk of Japanese text, are tried first with few branches.
[[gnu::always_inline]] inline unsigned DecodeUtf8(const unsigned char* in, std::ptrdiff_t left, std::uint32_t& u) {
    const unsigned c = in[0];
    if ((c & 0xF0) == 0xE0 && left >= 3) {
        const unsigned c1 = in[1], c2 = in[2];
        u = (c & 0x0F) << 12 | (c1 & 0x3F) << 6 | (c2 & 0x3F);
        // Neither overlong (below 0x800) nor a surrogate.
        const bool wellFormed =
            IsContinuation(c1) & IsContinuation(c2) & (u >= 0x800) & ((u & 0xF800) != 0xD800);
        return wellFormed ? 3 : 0;
    }
    if (c >= 0xC2 && c <= 0xDF && left >= 2 && IsContinuation(in[1])) {
        u = (c & 0x1F) << 6 | (in[1] & 0x3F);
        return 2;
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && IsContinuation(in[1]) && IsContinuation(in[2]) &&
        IsContinuation(in[3])) {
        if ((c == 0xF0 && in[1] < 0x90) || (c == 0xF4 && in[1] >= 0x90))
            return 0;
        u = kSupplementary;
        return 4;
    }
    return 0;
}

constexpr std::ptrdiff_t kUtf8Block = 64;

// Converts the characters of the 64 bytes at `in`, where a character begins, when those bytes hold
// nothing but 7-bit bytes and well-formed three-byte sequences (the bulk of Japanese text): the
// masks of the block tell every character's place at once, so that the loop goes round once for each
// three-byte sequence and a run of ASCII between two of them is copied whole. Gives the bytes taken (a
// sequence that runs past the block is left for the next one) and moves `p` past the bytes written;
// 0, writing nothing, for a block holding anything else. With kCountLost it adds to `lost` the
// characters without a code of their own. Reads 80 bytes and may store 16 past what it writes; the
// ASCII is read as it is copied, from before where the stores reach when `p` is 16 bytes or more
// behind `in`.
template <bool kCountLost>
std::ptrdiff_t Utf8BlockToSjis(const unsigned char* in, unsigned char*& p, const SjisOfUnit& codes,
                               std::size_t& lost) {
#if defined(__SSE2__)
    // The hardware prefetch stops at page ends; long texts are read ahead across them.
    __builtin_prefetch(in + 4096);
    __m128i bytes[4];
    std::uint64_t high = 0, leads = 0, continuations = 0, doubtful = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i b = bytes[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
        const __m128i lead = _mm_cmpeq_epi8(_mm_and_si128(b, _mm_set1_epi8(char(0xF0))), _mm_set1_epi8(char(0xE0)));
        // Signed, 80-BF is below C0.
        const __m128i continuation = _mm_cmplt_epi8(b, _mm_set1_epi8(char(0xC0)));
        // E0 and ED lead overlong forms and surrogates as well as characters, all rare in Japanese text:
        // a block holding them goes character by character.
        const __m128i edge = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(char(0xE0))),
                                          _mm_cmpeq_epi8(b, _mm_set1_epi8(char(0xED))));
        const int shift = 16 * part;
        high |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(b))) << shift;
        leads |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(lead))) << shift;
        continuations |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(continuation))) << shift;
        doubtful |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(edge))) << shift;
    }
    if (high != (leads | continuations) || continuations != ((leads << 1) | (leads << 2)) || doubtful != 0)
        return 0;
    if (high == 0) {
        for (int part = 0; part < 4; ++part)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * part), bytes[part]);
        p += kUtf8Block;
        return kUtf8Block;
    }
    // A sequence led from byte 62 or 63 ends in the next block.
    const std::uint64_t lastLeads = leads >> 62;
    const std::ptrdiff_t taken = lastLeads == 0 ? kUtf8Block : kUtf8Block - 2 + std::countr_zero(lastLeads);

    // Every place's character as if a three-byte sequence began there: the lead byte's low four bits
    // and the other two bytes' low six, the marker bits 10 of those two taken off at once.
    alignas(16) std::uint16_t value[kUtf8Block];
    const __m128i zero = _mm_setzero_si128(), markers = _mm_set1_epi16(0x2080);
    for (int part = 0; part < 4; ++part) {
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part + 1));
        const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part + 2));
        const __m128i firsts[2] = {_mm_unpacklo_epi8(bytes[part], zero), _mm_unpackhi_epi8(bytes[part], zero)};
        const __m128i seconds[2] = {_mm_unpacklo_epi8(second, zero), _mm_unpackhi_epi8(second, zero)};
        const __m128i thirds[2] = {_mm_unpacklo_epi8(third, zero), _mm_unpackhi_epi8(third, zero)};
        for (int half = 0; half < 2; ++half) {
            const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_slli_epi16(firsts[half], 12), _mm_slli_epi16(seconds[half], 6)),
                                              thirds[half]);
            _mm_store_si128(reinterpret_cast<__m128i*>(value + 16 * part + 8 * half), _mm_sub_epi16(sum, markers));
        }
    }
    // Each run of ASCII is copied 16 bytes a store, its first 16 bytes whatever its length (most runs
    // are empty, between two sequences), so that the loop goes round once for each three-byte
    // sequence, whose code comes from the table.
    std::uint64_t sequences = leads & (taken == kUtf8Block ? ~std::uint64_t(0) : (std::uint64_t(1) << taken) - 1);
    // A local cursor stays in a register: stores through `p` itself might change it.
    unsigned char* cursor = p;
    for (std::ptrdiff_t ascii = 0;; sequences &= sequences - 1) {
        const std::ptrdiff_t next = sequences ? std::countr_zero(sequences) : taken;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + ascii)));
        for (std::ptrdiff_t k = ascii + 16; k < next; k += 16) [[unlikely]]
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cursor + (k - ascii)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k)));
        cursor += next - ascii;
        if (!sequences)
            break;
        const char16_t unit = char16_t(value[next]);
        const std::uint16_t code = codes[unit];
        std::memcpy(cursor, &code, 2);
        cursor += 1 + (code > 0xFF);
        if constexpr (kCountLost)
            lost += codes.Lost(unit);
        ascii = next + 3;
    }
    p = cursor;
    return taken;
#else
    (void)in;
    (void)p;
    (void)codes;
    (void)lost;
    return 0;
#endif
}

// Qt's decoder from `in` to the end, in pieces, each piece's wide text encoded as WideToSJIS does.
// A piece's text never ends inside a surrogate pair: the decoder keeps a cut-off sequence until the
// next piece.
void UTF8ToSJISThroughQt(const unsigned char* in, const unsigned char* end, ByteWriter& out) {
    constexpr std::ptrdiff_t kPiece = 1 << 16;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    while (in < end) {
        const std::ptrdiff_t length = std::min(kPiece, end - in);
        const QString wide = decoder(QByteArrayView(in, length));
        const std::string sjis = cp932::FromUnicode(wide, nullptr, cp932::Mapping::BestFit);
        out.PutRun(reinterpret_cast<const unsigned char*>(sjis.data()), sjis.size());
        in += length;
    }
}

} // namespace

void SJISToUTF8(std::string_view text, ByteWriter& out) {
    const Utf8OfSjis& table = Utf8OfSjis::Get();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    while (in < end) {
        const unsigned char* stop;
        unsigned char* p = out.ClaimFor(in, end, 3, stop);
        while (in < stop) {
            const unsigned char first = in[0];
            if (first < 0x80) {
                CopyPlain(in, end, p);
                continue;
            }
            if (end - in < 4) {
                // The last byte stands alone: NUL is never a trail byte.
                const unsigned char second = end - in >= 2 ? in[1] : 0;
                const std::uint32_t entry = table(first, second);
                Store4(p, entry);
                p += Utf8OfSjis::Length(entry);
                in += Utf8OfSjis::Taken(first, second);
                continue;
            }
            // Two characters a step where a pair is followed by another character from 80 up, as in
            // runs of double-byte characters: the second's place is known before the first's lookup.
            const unsigned char b1 = in[1], b2 = in[2], b3 = in[3];
            const std::uint32_t entry = table(first, b1);
            Store4(p, entry);
            p += Utf8OfSjis::Length(entry);
            if (Utf8OfSjis::Taken(first, b1) == 2 && b2 >= 0x80) {
                const std::uint32_t next = table(b2, b3);
                Store4(p, next);
                p += Utf8OfSjis::Length(next);
                in += 2 + Utf8OfSjis::Taken(b2, b3);
            } else {
                in += Utf8OfSjis::Taken(first, b1);
            }
        }
        out.Commit(p);
    }
}

void UTF8ToSJIS(std::string_view text, ByteWriter& out) {
    const SjisOfUnit& codes = SjisOfUnit::Get();
    std::size_t unused = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    while (in < end) {
        // A character gives at most two bytes and takes at least one.
        const unsigned char* stop;
        unsigned char* p = out.ClaimFor(in, end, 2, stop);
        while (in < stop) {
            if (stop - in >= kUtf8Block + 16) {
                if (const std::ptrdiff_t taken = Utf8BlockToSjis<false>(in, p, codes, unused)) {
                    in += taken;
                    continue;
                }
            }
            // A block of anything else, and the end of the text, character by character.
            for (const unsigned char* const blockEnd = in + std::min(kUtf8Block, stop - in); in < blockEnd;) {
                if (*in < 0x80) {
                    CopyPlain(in, end, p);
                    continue;
                }
                std::uint32_t u;
                const unsigned length = DecodeUtf8(in, end - in, u);
                if (length == 0) {
                    out.Commit(p);
                    UTF8ToSJISThroughQt(in, end, out);
                    return;
                }
                in += length;
                // A supplementary character is a surrogate pair, which has no code: one default char.
                const std::uint16_t code =
                    u != kSupplementary ? codes[char16_t(u)] : std::uint16_t(cp932::kDefaultChar);
                std::memcpy(p, &code, 2);
                p += 1 + (code > 0xFF);
            }
        }
        out.Commit(p);
    }
}

bool UTF8ToSJISInPlace(std::string& text, std::size_t from, std::size_t& converted, std::size_t& lost) {
    std::size_t size = text.size();
    const bool whole = UTF8ToSJISInPlace(text.data(), size, from, converted, lost);
    text.resize(size);
    return whole;
}

bool UTF8ToSJISInPlace(char* text, std::size_t& size, std::size_t from, std::size_t& converted, std::size_t& lost) {
    const SjisOfUnit& codes = SjisOfUnit::Get();
    auto* const first = reinterpret_cast<unsigned char*>(text);
    const unsigned char* in = first + std::min(from, size);
    const unsigned char* const end = first + size;
    // The output never passes the input: what it overwrites has been read.
    unsigned char* p = first;
    std::size_t missing = 0;
    // One character, or a run of up to eight bytes below 80; false at a malformed or cut-off sequence.
    const auto step = [&] {
        if (*in < 0x80) {
            CopyPlainInPlace(in, end, p);
            return true;
        }
        std::uint32_t u;
        const unsigned length = DecodeUtf8(in, end - in, u);
        if (length == 0)
            return false;
        // A character from 80 up takes two bytes or more and gives two at most.
        in += length;
        if (u == kSupplementary) {
            // A surrogate pair in wide text: one default character, one lost.
            *p++ = cp932::kDefaultChar;
            ++missing;
            return true;
        }
        const std::uint16_t code = codes[char16_t(u)];
        std::memcpy(p, &code, 2);
        p += 1 + (code > 0xFF);
        missing += codes.Lost(char16_t(u));
        return true;
    };
    bool whole = true;
    while (in < end && whole) {
        // Once the output is 16 bytes behind the input, what a block stores past its output has been read.
        if (end - in >= kUtf8Block + 16 && in - p >= 16) {
            if (const std::ptrdiff_t taken = Utf8BlockToSjis<true>(in, p, codes, missing)) {
                in += taken;
                continue;
            }
        }
        // A block of anything else, and the end of the text, character by character.
        for (const unsigned char* const blockEnd = in + std::min(kUtf8Block, end - in); in < blockEnd && whole;)
            whole = step();
    }
    converted = std::size_t(p - first);
    lost = missing;
    const std::size_t rest = std::size_t(end - in);
    if (!whole)
        std::memmove(p, in, rest);
    size = converted + (whole ? 0 : rest);
    return whole;
}
