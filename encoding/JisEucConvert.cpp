// Shift-JIS to and from JIS (ISO-2022-JP) and EUC-JP, pair by pair through the standard transforms.
#include "encoding/ByteWriter.h"
#include "encoding/ByteClasses.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "encoding/JisCodes.h"
#include "platform/PairStarts.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace byte_classes;

namespace {

bool IsHalfWidthKana(unsigned c) {
    return In(c, 0xA1, 0xDF);
}

// Counts the characters a conversion cannot give back, for a caller that asked.
class LossCount {
public:
    explicit LossCount(std::size_t* lost) : lost_(lost) {
        if (lost_)
            *lost_ = 0;
    }
    void operator++() {
        if (lost_)
            ++*lost_;
    }
    // Counts a Shift-JIS pair that JIS and EUC-JP cannot carry (looked up only when asked).
    void CheckPair(unsigned char lead, unsigned char trail) {
        if (lost_ && !HasJisForm(lead, trail))
            ++*lost_;
    }

private:
    std::size_t* lost_;
};

// JIS X 0208 code of each half-width katakana A1-DF.
constexpr unsigned short kKanaToJis[63] = {
    0x2123, 0x2156, 0x2157, 0x2122, 0x2126, 0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565,
    0x2567, 0x2543, 0x213C, 0x2522, 0x2524, 0x2526, 0x2528, 0x252A, 0x252B, 0x252D, 0x252F, 0x2531, 0x2533,
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D, 0x253F, 0x2541, 0x2544, 0x2546, 0x2548, 0x254A, 0x254B, 0x254C,
    0x254D, 0x254E, 0x254F, 0x2552, 0x2555, 0x2558, 0x255B, 0x255E, 0x255F, 0x2560, 0x2561, 0x2562, 0x2564,
    0x2566, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x256D, 0x256F, 0x2573, 0x212B, 0x212C,
};
constexpr unsigned char kVoicedMark = 0xDE, kSemiVoicedMark = 0xDF;

// The JIS code of the half-width katakana at `at`, merged with a following voiced or semi-voiced
// mark when the two make one character; `used` receives the bytes taken (1 or 2).
unsigned KanaToJis(const unsigned char* at, const unsigned char* end, std::size_t& used) {
    const unsigned c = *at;
    unsigned jis = kKanaToJis[c - 0xA1];
    used = 1;
    if (at + 1 == end)
        return jis;
    const unsigned mark = at[1];
    const bool hToHo = In(c, 0xCA, 0xCE);
    if (mark == kVoicedMark && c == 0xB3) {
        jis = 0x2574;
    } else if (mark == kVoicedMark && (In(c, 0xB6, 0xC4) || hToHo)) {
        jis += 1;
    } else if (mark == kSemiVoicedMark && hToHo) {
        jis += 2;
    } else {
        return jis;
    }
    used = 2;
    return jis;
}

#if defined(__SSE2__)
// The standard transform of JIS X 0208 pairs, 16 bytes side by side: `jis` holds row and cell bytes
// (21-7E), `isLead` marks the row bytes, and `before` holds the byte before each byte, so that a cell
// byte finds its row there.
__m128i SjisOfJisBytes(__m128i jis, __m128i isLead, __m128i before) {
    const __m128i row5F = _mm_set1_epi8(0x5F);
    // Lead: ((j1 + 1) >> 1) + (j1 < 5F ? 70 : B0).
    const __m128i lead =
        _mm_add_epi8(_mm_avg_epu8(jis, _mm_setzero_si128()),
                     _mm_sub_epi8(_mm_set1_epi8(char(0xB0)), _mm_and_si128(_mm_cmplt_epi8(jis, row5F), _mm_set1_epi8(0x40))));
    // Trail: after an odd row j2 + 1F, one more from 60 up; after an even row j2 + 7E.
    const __m128i oddRow = _mm_cmpeq_epi8(_mm_and_si128(before, _mm_set1_epi8(1)), _mm_set1_epi8(1));
    const __m128i afterOdd = _mm_sub_epi8(_mm_add_epi8(jis, _mm_set1_epi8(0x1F)), _mm_cmpgt_epi8(jis, row5F));
    const __m128i afterEven = _mm_add_epi8(jis, _mm_set1_epi8(0x7E));
    const __m128i trail = _mm_or_si128(_mm_and_si128(oddRow, afterOdd), _mm_andnot_si128(oddRow, afterEven));
    return _mm_or_si128(_mm_and_si128(isLead, lead), _mm_andnot_si128(isLead, trail));
}

// Converts runs of 16 printable bytes (21-7E) at `in`, eight JIS pairs each, while the input and the
// output's room last (up to `stop`).
void JisPairRunsToSjis(const unsigned char*& in, const unsigned char* stop, unsigned char*& p) {
    const __m128i rowBytes = _mm_set1_epi16(0x00FF);
    while (stop - in >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i offset = _mm_sub_epi8(bytes, _mm_set1_epi8(0x21));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(0x5D)), offset)) != 0xFFFF)
            return;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), SjisOfJisBytes(bytes, rowBytes, _mm_slli_si128(bytes, 1)));
        in += 16;
        p += 16;
    }
}
#endif

// Converts the run of Shift-JIS pairs at `in` (at least one whole pair) to JIS pairs with
// `highBits` set: 0 for JIS, 0x80 for EUC-JP. Returns where the run ends, or where the output's
// room ran out. Runs of double-byte characters are the bulk of Japanese text.
const unsigned char* SjisPairRunToJis(const unsigned char* in, const unsigned char* end,
                                      unsigned char highBits, ByteWriter& out, LossCount& loss) {
    std::size_t room;
    unsigned char* p = out.Claim(std::size_t(end - in), room);
    end = in + room; // a pair gives as many bytes as it takes
    do {
        loss.CheckPair(in[0], in[1]);
        const BytePair jis = in[0] < 0xFA ? SjisToJisPair(in[0], in[1]) : [&] {
            const BytePair nec = IbmExtensionToNecPair(in[0], in[1]);
            return SjisToJisPair(nec.first, nec.second);
        }();
        *p++ = jis.first | highBits;
        *p++ = jis.second | highBits;
        in += 2;
    } while (end - in >= 2 && in[0] >= 0x80 && !IsHalfWidthKana(in[0]));
    out.Commit(p);
    return in;
}

} // namespace

std::string SJISToJIS(std::string_view text, bool useJ, std::size_t* lost, JisKana kana) {
    ByteWriter out(text.size() + text.size() / 4);
    SJISToJIS(text, useJ, out, lost, kana);
    return out.Finish();
}

void SJISToJIS(std::string_view text, bool useJ, ByteWriter& out, std::size_t* lost, JisKana kana) {
    LossCount loss(lost);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    const unsigned char returnFinal = useJ ? 'J' : 'B';
    enum class Set { Single, Double, Kana } set = Set::Single; // what ESC announced last
    bool shifted = false;                                       // between SO and SI
    const auto announce = [&](Set wanted, unsigned char kind, unsigned char final) {
        if (set != wanted)
            out.Put(ESC, kind, final);
        set = wanted;
    };
    const auto shiftIn = [&] {
        if (shifted)
            out.Put(SI);
        shifted = false;
    };
    const auto returnToSingle = [&] {
        shiftIn();
        announce(Set::Single, '(', returnFinal);
    };
    while (in < end) {
        out.Reserve(8);
        const unsigned c = *in;
        if (c < 0x80) {
            // A line end, like any single byte, returns to single bytes first.
            returnToSingle();
            const std::size_t run = PlainRunLength(in, end, false);
            out.PutRun(in, run);
            in += run;
            continue;
        }
        const bool halfWidth = IsHalfWidthKana(c);
        if (!halfWidth && in + 1 == end) {
            // A lead byte cut off by the end of the text has no pair to become.
            ++loss;
            ++in;
            continue;
        }
        if (halfWidth && kana == JisKana::Escape) {
            announce(Set::Kana, '(', 'I');
            out.Put(c & 0x7F);
            ++in;
            continue;
        }
        if (halfWidth && kana == JisKana::ShiftOut) {
            if (set == Set::Double)
                announce(Set::Single, '(', returnFinal);
            if (!shifted)
                out.Put(SO);
            shifted = true;
            out.Put(c & 0x7F);
            ++in;
            continue;
        }
        shiftIn();
        announce(Set::Double, '$', 'B');
        if (halfWidth) {
            ++loss; // widened: it does not come back as it was
            std::size_t used;
            const unsigned jis = KanaToJis(in, end, used);
            out.Put(jis >> 8, jis & 0xFF);
            in += used;
            continue;
        }
        in = SjisPairRunToJis(in, end, 0x00, out, loss);
    }
    out.Reserve(4);
    returnToSingle();
}

JisKana FindJisKanaForm(std::string_view jisText) {
    for (std::size_t i = 0; i < jisText.size(); ++i) {
        const unsigned char c = jisText[i];
        if (c == SO)
            return JisKana::ShiftOut;
        if (c == ESC && jisText.substr(i + 1, 2) == "(I")
            return JisKana::Escape;
    }
    return JisKana::FullWidth;
}

std::string JISToSJIS(std::string_view text, std::size_t* lost) {
    ByteWriter out(text.size());
    JISToSJIS(text, out, lost);
    return out.Finish();
}

void JISToSJIS(std::string_view text, ByteWriter& out, std::size_t* lost) {
    LossCount loss(lost);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    enum class Set { Single, Double, Kana } set = Set::Single;
    bool shifted = false; // SO shifts to half-width katakana until SI
    while (in < end) {
        // No sequence gives more bytes than it takes.
        const unsigned char* stop;
        unsigned char* p = out.ClaimFor(in, end, 1, stop);
        while (in < stop) {
            // The hardware prefetch stops at page ends; long texts are read ahead across them.
            __builtin_prefetch(in + 4096);
            if (set == Set::Double && !shifted) {
                // Pairs of printable bytes, the bulk of a double-byte run, go straight through, eight
                // pairs at a time while they last.
#if defined(__SSE2__)
                JisPairRunsToSjis(in, stop, p);
#endif
                const auto printable = [](unsigned char B) { return B >= 0x21 && B <= 0x7E; };
                while (stop - in >= 2 && printable(in[0]) && printable(in[1])) {
                    const BytePair sjis = JisToSjisPair(in[0], in[1]);
                    *p++ = sjis.first;
                    *p++ = sjis.second;
                    in += 2;
                }
                if (in == stop)
                    break;
            }
            const unsigned c = *in;
            if (c == ESC) {
                if (end - in < 3) {
                    // An escape cut off by the end of the text announces nothing more.
                    ++loss;
                    in = end;
                    break;
                }
                const unsigned kind = in[1], final = in[2];
                if (kind == '$' && final == '(') {
                    // ESC $ ( D, the four-byte announcement of JIS X 0212.
                    set = Set::Double;
                    in += std::min<std::ptrdiff_t>(4, end - in);
                    continue;
                }
                if (kind == '$')
                    set = Set::Double;
                else if (kind == '(' && (final == 'B' || final == 'J'))
                    set = Set::Single;
                else if (kind == '(' && final == 'I')
                    set = Set::Kana;
                in += 3;
                continue;
            }
            if (c == 0 || c == SO || c == SI) {
                shifted = c == SO || (shifted && c == 0);
                ++in;
                continue;
            }
            if (shifted || set == Set::Kana) {
                // Half-width katakana are 21-5F here, A1-DF in Shift-JIS.
                *p++ = c >= 0x21 && c <= 0x5F ? c | 0x80 : c;
                ++in;
                continue;
            }
            if (set == Set::Single) {
                CopyUntilJisControl(in, end, p);
                continue;
            }
            // NUL bytes are dropped inside a pair too.
            const auto* trail = in + 1;
            while (trail < end && *trail == 0)
                ++trail;
            if (trail == end) {
                ++loss;
                in = end;
                break;
            }
            const BytePair sjis = JisToSjisPair(c, *trail);
            *p++ = sjis.first;
            *p++ = sjis.second;
            in = trail + 1;
        }
        out.Commit(p);
    }
}

std::string EUCToSJIS(std::string_view text, std::size_t* lost) {
    ByteWriter out(text.size());
    EUCToSJIS(text, out, lost);
    return out.Finish();
}

namespace {
// Converts the EUC-JP character from 80 up at `in` to `p`, never writing more bytes than it takes,
// and reading them all before it writes.
inline void EucCharToSjis(const unsigned char*& in, const unsigned char* end, unsigned char*& p, LossCount& loss) {
    const unsigned c = *in;
    if (c == 0x80 || c == 0xFF) {
        *p++ = c;
        ++in;
    } else if (end - in < 2) {
        ++loss;
        ++in;
    } else if (c == 0x8E) {
        const unsigned char kana = in[1];
        *p++ = kana;
        in += 2;
    } else if (c == 0x8F) {
        // A JIS X 0212 character takes three bytes and has no Shift-JIS form.
        ++loss;
        in += std::min<std::ptrdiff_t>(3, end - in);
        *p++ = '?';
    } else {
        const BytePair sjis = JisToSjisPair(in[0] & 0x7F, in[1] & 0x7F);
        in += 2;
        *p++ = sjis.first;
        *p++ = sjis.second;
    }
}

constexpr std::ptrdiff_t kEucBlock = 64;

// Converts the 64 bytes at `in`, where a character begins, when they hold nothing but 7-bit bytes and
// pairs of bytes A1-FE (JIS X 0208, the bulk of a text): such a pair stays two bytes, so every byte
// keeps its place and is transformed on its own, a lead byte from itself and a trail byte from itself
// and the lead byte before it, with no branch on the characters. Gives the bytes taken, 64 or (when
// the last byte leads a pair) 65, and as many written to `p`; 0, writing nothing, for a block holding
// anything else. Reads 65 bytes, all before it writes: `p` may be `in` or lie before it.
std::ptrdiff_t EucBlockToSjis(const unsigned char* in, unsigned char* p) {
#if defined(__SSE2__)
    // The hardware prefetch stops at page ends; long texts are read ahead across them.
    __builtin_prefetch(in + 4096);
    __m128i bytes[4], before[4];
    std::uint64_t high = 0, other = 0;
    for (int part = 0; part < 4; ++part) {
        bytes[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part));
        const __m128i offset = _mm_sub_epi8(bytes[part], _mm_set1_epi8(char(0xA1)));
        const __m128i pairByte = _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(0x5D)), offset);
        high |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(bytes[part]))) << (16 * part);
        other |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_andnot_si128(pairByte, bytes[part])))) << (16 * part);
    }
    if (other != 0)
        return 0;
    const std::uint64_t leads = pair_starts::PairStarts(high);
    // A lead byte's trail byte follows it in the block, but for the last byte's.
    if ((leads << 1) & ~high)
        return 0;
    // The byte before each byte; the first byte of the block is never a trail byte.
    before[0] = _mm_slli_si128(bytes[0], 1);
    for (int part = 1; part < 4; ++part)
        before[part] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * part - 1));
    const unsigned char lastLead = in[63], lastTrail = in[64];

    const __m128i low7 = _mm_set1_epi8(0x7F);
    for (int part = 0; part < 4; ++part) {
        const __m128i isLead = pair_starts::BytesOfBits(std::uint16_t(leads >> (16 * part)));
        const __m128i isHigh = _mm_cmplt_epi8(bytes[part], _mm_setzero_si128());
        const __m128i pairByte = SjisOfJisBytes(_mm_and_si128(bytes[part], low7), isLead, before[part]);
        const __m128i converted = _mm_or_si128(_mm_and_si128(isHigh, pairByte), _mm_andnot_si128(isHigh, bytes[part]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * part), converted);
    }
    if (!(leads >> 63))
        return kEucBlock;
    // The pair that the last byte leads: its lead byte is written above.
    p[kEucBlock] = JisToSjisPair(lastLead & 0x7F, lastTrail & 0x7F).second;
    return kEucBlock + 1;
#else
    (void)in;
    (void)p;
    return 0;
#endif
}
// Converts the EUC-JP text from `in` up to `stop` (of a text ending at `end`) to Shift-JIS at `p`:
// blocks of ASCII and JIS X 0208 pairs at once, a block of anything else and the end of the text
// character by character, the 7-bit bytes through Copy.
template <void (*Copy)(const unsigned char*&, const unsigned char*, unsigned char*&)>
void EucStretchToSjis(const unsigned char*& in, const unsigned char* stop, const unsigned char* end, unsigned char*& p,
                      LossCount& loss) {
    while (in < stop) {
        const unsigned char* const blockEnd = in + std::min(kEucBlock, stop - in);
        if (stop - in > kEucBlock) {
            if (const std::ptrdiff_t taken = EucBlockToSjis(in, p)) {
                in += taken;
                p += taken;
                continue;
            }
        }
        while (in < blockEnd) {
            if (*in < 0x80)
                Copy(in, end, p);
            else
                EucCharToSjis(in, end, p, loss);
        }
    }
}
} // namespace

void EUCToSJIS(std::string_view text, ByteWriter& out, std::size_t* lost) {
    LossCount loss(lost);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    while (in < end) {
        // No sequence gives more bytes than it takes.
        const unsigned char* stop;
        unsigned char* p = out.ClaimFor(in, end, 1, stop);
        EucStretchToSjis<CopyPlain>(in, stop, end, p, loss);
        out.Commit(p);
    }
}

std::size_t EUCToSJISInPlace(const char* text, std::size_t size, char* out, std::size_t* lost) {
    LossCount loss(lost);
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const end = in + size;
    // The output never passes the input: what it overwrites has been read.
    auto* const first = reinterpret_cast<unsigned char*>(out);
    unsigned char* p = first;
    EucStretchToSjis<CopyPlainInPlace>(in, end, end, p, loss);
    return std::size_t(p - first);
}

void EUCToSJISInPlace(std::string& text, std::size_t* lost) {
    text.resize(EUCToSJISInPlace(text.data(), text.size(), text.data(), lost));
}

std::string SJISToEUC(std::string_view text, std::size_t* lost) {
    ByteWriter out(text.size() + text.size() / 8);
    SJISToEUC(text, out, lost);
    return out.Finish();
}

void SJISToEUC(std::string_view text, ByteWriter& out, std::size_t* lost) {
    LossCount loss(lost);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    while (in < end) {
        out.Reserve(2);
        const unsigned c = *in;
        if (c < 0x80) {
            const std::size_t run = PlainRunLength(in, end, false);
            out.PutRun(in, run);
            in += run;
        } else if (IsHalfWidthKana(c)) {
            out.Put(0x8E, c);
            ++in;
        } else if (in + 1 == end) {
            ++loss;
            ++in;
        } else {
            in = SjisPairRunToJis(in, end, 0x80, out, loss);
        }
    }
}

std::string ConvertEncoding(std::string_view text, int source, int target, std::size_t* lost, JisKana kana) {
    LossCount{lost}; // nothing is lost where the text stays as it is
    if (source == StoredEncoding::ShiftJIS) {
        if (target == StoredEncoding::JIS_J || target == StoredEncoding::JIS_B)
            return SJISToJIS(text, target == StoredEncoding::JIS_J, lost, kana);
        if (target == StoredEncoding::EUC)
            return SJISToEUC(text, lost);
    }
    return std::string(text);
}

std::string ConvertSJISToEncoding(std::string_view text, std::uint8_t code, std::size_t* lost, JisKana kana) {
    LossCount{lost}; // nothing is lost where the text stays as it is
    switch (code) {
    case EditorEncoding::ASCII:
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B:
    case EditorEncoding::EUC:
        return ConvertEncoding(text, StoredEncoding::ShiftJIS, EditorToStoredEncoding(code), lost, kana);
    default:
        return std::string(text);
    }
}

std::string ConvertToSJISAuto(std::string_view text, std::size_t* lost) {
    LossCount{lost}; // nothing is lost where the text stays as it is
    switch (DetectJapaneseEncoding(text)) {
    case StoredEncoding::ASCII:
    case StoredEncoding::Binary:
    case StoredEncoding::ShiftJIS:
    case StoredEncoding::Undetermined:
        return std::string(text);
    case StoredEncoding::JIS_J:
    case StoredEncoding::JIS_B:
        return JISToSJIS(text, lost);
    case StoredEncoding::EUC:
        return EUCToSJIS(text, lost);
    default:
        return {};
    }
}
