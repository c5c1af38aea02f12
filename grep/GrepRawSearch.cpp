#include "grep/GrepRawSearch.h"

#include "editor/DocumentDecode.h"
#include "encoding/EncodingCodes.h"
#include "encoding/LiteralScan.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
bool IsSurrogate(char32_t Unit) { return Unit >= 0xD800 && Unit < 0xE000; }

// For every UTF-16 unit, the ASCII letter or digit it converts to, or 0: besides those themselves,
// the characters Shift-JIS holds only in a near form, such as "é" written as "e".
const std::vector<char>& ConvertedLetters() {
    static const std::vector<char> letters = [] {
        std::vector<char> made(0x10000, 0);
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            if (IsSurrogate(unit))
                continue;
            const char16_t wide = char16_t(unit);
            const std::string sjis = WideToSJIS(QStringView(&wide, 1));
            if (sjis.size() == 1 && std::isalnum(static_cast<unsigned char>(sjis[0])))
                made[unit] = sjis[0];
        }
        return made;
    }();
    return letters;
}
} // namespace

// What becomes of UTF-16 units in Shift-JIS, for finding the characters of a UTF-8 text that may
// convert to a letter or digit of the literal.
struct TRawLiteral::TNearForms {
    // For every UTF-16 unit, whether it converts to one ASCII letter or digit of the literal (in
    // either case when the case is folded); a character that converts to another one can be no part
    // of the literal in the converted text.
    std::vector<std::uint8_t> Becomes;
    // For each block of 64 units that a three-byte UTF-8 sequence's first two bytes select, whether
    // one of them needs a closer look: it converts so, or has no well-formed three-byte form (below
    // U+0800 or a surrogate). Most Japanese text lies in blocks that need none.
    std::vector<std::uint8_t> BlockNeedsLook;
    // The lead bytes of three-byte sequences (0xE0-0xEF) with a block that needs a look.
    std::vector<unsigned char> LeadsToLook;
};

namespace {
using TNearForms = TRawLiteral::TNearForms;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The near forms of the letters and digits of Literal, lower case when Fold.
std::shared_ptr<const TNearForms> NearFormsOf(std::string_view Literal, bool Fold) {
    auto made = std::make_shared<TNearForms>();
    const std::vector<char>& letters = ConvertedLetters();
    made->Becomes.assign(0x10000, 0);
    made->BlockNeedsLook.assign(0x10000 / 64, 0);
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const char letter = Fold ? LowerAscii(letters[unit]) : letters[unit];
        made->Becomes[unit] = letter != 0 && Literal.find(letter) != std::string_view::npos;
        if (unit < 0x800 || IsSurrogate(unit) || made->Becomes[unit])
            made->BlockNeedsLook[unit / 64] = 1;
    }
    for (unsigned lead = 0; lead < 16; ++lead)
        if (std::any_of(made->BlockNeedsLook.begin() + lead * 64, made->BlockNeedsLook.begin() + (lead + 1) * 64,
                        [](std::uint8_t Needs) { return Needs != 0; }))
            made->LeadsToLook.push_back(static_cast<unsigned char>(0xE0 + lead));
    return made;
}

bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// The bytes the scan for plain text takes at a time.
constexpr std::size_t kBlock = 32;

#if defined(__x86_64__)
// SkipPlainBlocks with a block at a time, on processors that have AVX2.
__attribute__((target("avx2"))) std::size_t SkipPlainBlocksWide(const unsigned char* Bytes, std::size_t At,
                                                                 std::size_t Size, const TNearForms& Forms) {
    __m256i looked[16];
    const std::size_t lookedCount = std::min<std::size_t>(Forms.LeadsToLook.size(), 16);
    for (std::size_t n = 0; n < lookedCount; ++n)
        looked[n] = _mm256_set1_epi8(char(Forms.LeadsToLook[n]));
    std::uint32_t spill = 0; // the continuation bytes at the start of the block the block before asks for
    while (Size - At >= kBlock) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Bytes + At));
        const __m256i leads =
            _mm256_cmpeq_epi8(_mm256_and_si256(v, _mm256_set1_epi8(char(0xF0))), _mm256_set1_epi8(char(0xE0)));
        const __m256i continuations = _mm256_cmpgt_epi8(_mm256_set1_epi8(char(0xC0)), v);
        __m256i odd = _mm256_andnot_si256(
            leads, _mm256_andnot_si256(continuations, _mm256_cmpgt_epi8(_mm256_setzero_si256(), v)));
        for (std::size_t n = 0; n < lookedCount; ++n)
            odd = _mm256_or_si256(odd, _mm256_cmpeq_epi8(v, looked[n]));
        const auto lead = std::uint32_t(_mm256_movemask_epi8(leads));
        const auto continuation = std::uint32_t(_mm256_movemask_epi8(continuations));
        // The blocks lie back to back, whatever their characters: a character that runs past a
        // block leaves its continuation bytes expected at the start of the next.
        if (_mm256_movemask_epi8(odd) != 0 || continuation != ((lead << 1) | (lead << 2) | spill))
            break;
        spill = (lead >> 31) ? 0b11u : (lead >> 30) ? 0b01u : 0u;
        At += kBlock;
    }
    // Back to the lead byte of a character the last block passed did not end.
    return At - (spill == 0b11u ? 1 : spill == 0b01u ? 2 : 0);
}
#endif

// From At, the start of a character, past every whole block that holds only ASCII and well-formed
// three-byte characters whose lead byte starts no sequence that needs a look; returns the start of
// the first character not passed. (Without SSE2, At itself.)
std::size_t SkipPlainBlocks(const unsigned char* Bytes, std::size_t At, std::size_t Size, const TNearForms& Forms) {
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        return SkipPlainBlocksWide(Bytes, At, Size, Forms);
#endif
#if defined(__SSE2__)
    // For sixteen bytes: the lead bytes of three-byte sequences, the continuation bytes (0x80-0xBF,
    // read as signed bytes those below 0xC0), and the odd ones: any other byte from 0xC0 on, and the
    // leads that start a sequence needing a look.
    struct TKinds {
        std::uint32_t Lead, Continuation, Odd;
    };
    __m128i looked[16];
    const std::size_t lookedCount = std::min<std::size_t>(Forms.LeadsToLook.size(), 16);
    for (std::size_t n = 0; n < lookedCount; ++n)
        looked[n] = _mm_set1_epi8(char(Forms.LeadsToLook[n]));
    const auto kindsOf = [&looked, lookedCount](const unsigned char* At16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At16));
        const __m128i lead = _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xF0))), _mm_set1_epi8(char(0xE0)));
        const __m128i continuation = _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0)));
        __m128i odd = _mm_andnot_si128(lead, _mm_andnot_si128(continuation, _mm_cmplt_epi8(v, _mm_setzero_si128())));
        for (std::size_t n = 0; n < lookedCount; ++n)
            odd = _mm_or_si128(odd, _mm_cmpeq_epi8(v, looked[n]));
        return TKinds{std::uint32_t(_mm_movemask_epi8(lead)), std::uint32_t(_mm_movemask_epi8(continuation)),
                      std::uint32_t(_mm_movemask_epi8(odd))};
    };
    while (Size - At >= kBlock) {
        const TKinds low = kindsOf(Bytes + At), high = kindsOf(Bytes + At + 16);
        const std::uint32_t lead = low.Lead | high.Lead << 16;
        const std::uint32_t continuation = low.Continuation | high.Continuation << 16;
        // Each lead byte is followed by exactly two continuation bytes, and no other byte is one. A
        // character whose continuation bytes run past the block is not checked here: stop at its lead.
        if ((low.Odd | high.Odd) != 0 || continuation != ((lead << 1) | (lead << 2)))
            return At;
        At += (lead >> 31) ? kBlock - 1 : (lead >> 30) ? kBlock - 2 : kBlock;
    }
#else
    (void)Bytes, (void)Size, (void)Forms;
#endif
    return At;
}

// Looks at the character at At, adds its place to Places when it may convert to an ASCII letter or
// digit other than its own byte, and returns where the next one starts.
std::size_t LookAtCharacter(const unsigned char* Bytes, std::size_t At, std::size_t Size, const TNearForms& Forms,
                            std::vector<std::size_t>& Places) {
    const unsigned char c = Bytes[At];
    if (c < 0x80)
        return At + 1;
    if (c >= 0xE0 && c <= 0xEF && Size - At > 2 && IsContinuation(Bytes[At + 1]) && IsContinuation(Bytes[At + 2])) {
        const unsigned block = ((c & 0x0Fu) << 6) | (Bytes[At + 1] & 0x3Fu);
        if (Forms.BlockNeedsLook[block]) {
            const char16_t unit = char16_t((block << 6) | (Bytes[At + 2] & 0x3F));
            if (unit < 0x800 || IsSurrogate(unit) || Forms.Becomes[unit])
                Places.push_back(At);
        }
        return At + 3;
    }
    if (c >= 0xC2 && c <= 0xDF && Size - At > 1 && IsContinuation(Bytes[At + 1])) {
        if (Forms.Becomes[((c & 0x1F) << 6) | (Bytes[At + 1] & 0x3F)])
            Places.push_back(At);
        return At + 2;
    }
    Places.push_back(At);
    return At + 1;
}

// The places in UTF-8 bytes of characters that may convert to an ASCII letter or digit other than
// their own byte: near forms, and every sequence that is not a well-formed character of two or three
// bytes (its conversion is not looked into). Plain stretches are passed a block at a time; a block
// that is not plain is looked at one character at a time.
std::vector<std::size_t> NearFormPlaces(std::string_view Bytes, const TNearForms& Forms) {
    std::vector<std::size_t> places;
    const TNearForms& forms = Forms;
    const auto* b = reinterpret_cast<const unsigned char*>(Bytes.data());
    const std::size_t size = Bytes.size();
    for (std::size_t i = 0; i < size;) {
        i = SkipPlainBlocks(b, i, size, forms);
        for (const std::size_t end = std::min(size, i + kBlock); i < end;)
            i = LookAtCharacter(b, i, size, forms, places);
    }
    return places;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first CR or LF at or after From, sixteen bytes at a time; the size when there is none.
std::size_t NextBreak(std::string_view Bytes, std::size_t From) {
    const char* const b = Bytes.data();
    const std::size_t size = Bytes.size();
    std::size_t p = std::min(From, size);
#if defined(__SSE2__)
    for (; size - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + p));
        const unsigned found = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))));
        if (found != 0)
            return p + std::size_t(std::countr_zero(found));
    }
#endif
    for (; p < size; ++p)
        if (b[p] == '\r' || b[p] == '\n')
            return p;
    return size;
}
} // namespace

std::optional<TRawLiteral> TRawLiteral::Of(std::string_view FindText, TMorvaExSearchOptions Options) {
    if (FindText.empty() || (Options & moRegexp) || !std::all_of(FindText.begin(), FindText.end(), IsAsciiAlnum))
        return std::nullopt;
    TRawLiteral literal;
    literal.FFold = !(Options & moMatchCase);
    literal.FLiteral = FindText;
    if (literal.FFold)
        std::transform(literal.FLiteral.begin(), literal.FLiteral.end(), literal.FLiteral.begin(), LowerAscii);
    literal.FNearForms = NearFormsOf(literal.FLiteral, literal.FFold);
    return literal;
}

std::size_t TRawLiteral::Find(std::string_view Bytes, std::size_t From) const {
    const std::size_t size = FLiteral.size();
    if (From > Bytes.size() || Bytes.size() - From < size)
        return std::string_view::npos;
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t k = 0; k < size; ++k)
            if ((FFold ? LowerAscii(Bytes[at + k]) : Bytes[at + k]) != FLiteral[k])
                return false;
        return true;
    };
    return FindFirstLastPlaces(Bytes, From, Bytes.size() - size, size, FLiteral.front(), FLiteral.back(), FFold,
                               matchesAt);
}

bool SearchRawLines(const QByteArray& Bytes, std::uint8_t Encoding, const TRawLiteral& Literal,
                    TTextMatcher& Matcher, const std::function<bool()>& Cancelled, std::vector<TGrepHit>& Hits) {
    Hits.clear();
    const bool utf8 = Encoding == EditorEncoding::UTF8 || Encoding == EditorEncoding::UTF8N;
    if (!utf8 && Encoding != EditorEncoding::ShiftJIS)
        return false;
    const std::string_view bytes(Bytes.constData(), std::size_t(Bytes.size()));
    // NUL bytes are read as blanks, and a line longer than a row takes is searched in the whole text:
    // the whole conversion handles both. (A UTF-8 line never gets longer as Shift-JIS.)
    if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr || HasOverlongLine(bytes))
        return false;
    // A line may hold a hit where the literal stands, and in a UTF-8 file where a character converts
    // to a letter or digit.
    const std::vector<std::size_t> nearForms = utf8 ? NearFormPlaces(bytes, Literal.NearForms()) : std::vector<std::size_t>();
    // The literal's next place is kept while near forms come before it, so no stretch is searched twice.
    bool literalKnown = false;
    std::size_t literalAt = 0;
    const auto nextCandidate = [&](std::size_t From) {
        if (!literalKnown || literalAt < From) {
            literalAt = Literal.Find(bytes, From);
            literalKnown = true;
        }
        const auto near = std::lower_bound(nearForms.begin(), nearForms.end(), From);
        return std::min(literalAt, near == nearForms.end() ? std::string_view::npos : *near);
    };
    int row = 0;
    std::size_t counted = 0; // row is the number of breaks before this byte
    std::string converted;   // a UTF-8 hit line in Shift-JIS, its room kept from line to line
    for (std::size_t at = nextCandidate(0); at != std::string_view::npos;) {
        // No break lies between the line's start and the candidate: the breaks before it are those
        // before the line, and the last of them ends the line before.
        std::size_t lineStart = counted;
        row += CountBreaks(bytes, counted, at, lineStart);
        counted = lineStart;
        const std::size_t lineEnd = NextBreak(bytes, at);
        // The line as the whole conversion gives it: a Shift-JIS line is its own bytes, and a UTF-8
        // file's byte-order mark belongs to the first line only.
        std::string_view line = bytes.substr(lineStart, lineEnd - lineStart);
        if (utf8) {
            const std::uint8_t code = lineStart > 0 ? EditorEncoding::UTF8N : Encoding;
            converted.assign(line);
            converted = DecodeDocumentText(converted, code, false).Text;
            line = converted;
        }
        Matcher.SetSubject(line);
        TTextMatch match;
        // Every hit starts where the literal stands in the converted line: the matcher is asked only
        // while the rest of the line holds it. A line found by the literal holds it (its ASCII bytes
        // convert to themselves); one found by a near form may not, and most lines hold one hit.
        bool holdsLiteral = literalAt < lineEnd;
        for (std::size_t from = 0; from <= line.size();) {
            if (!std::exchange(holdsLiteral, false) && Literal.Find(line, from) == std::string_view::npos)
                break;
            if (!Matcher.FindPlaceFrom(from, match))
                break;
            Hits.push_back({row, int(match.Start), std::string(line)});
            if (Cancelled && Cancelled())
                return true;
            from = std::max(match.End, match.Start + 1);
        }
        at = lineEnd < bytes.size() ? nextCandidate(lineEnd) : std::string_view::npos;
    }
    return true;
}
