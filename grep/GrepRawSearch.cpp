#include "GrepRawSearch.h"

#include "DocumentDecode.h"
#include "EncodingCodes.h"
#include "TextMatcher.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// What becomes of UTF-16 units in Shift-JIS, for finding the characters of a UTF-8 text that may
// convert to an ASCII letter or digit.
struct TNearForms {
    // For every UTF-16 unit, whether it converts to one ASCII letter or digit: besides those
    // themselves, the characters Shift-JIS holds only in a near form, such as "é" written as "e".
    std::vector<std::uint8_t> Becomes;
    // For each block of 64 units that a three-byte UTF-8 sequence's first two bytes select, whether
    // one of them needs a closer look: it converts so, or has no well-formed three-byte form (below
    // U+0800 or a surrogate). Most Japanese text lies in blocks that need none.
    std::vector<std::uint8_t> BlockNeedsLook;
};

bool IsSurrogate(char32_t Unit) { return Unit >= 0xD800 && Unit < 0xE000; }

const TNearForms& NearForms() {
    static const TNearForms forms = [] {
        TNearForms made;
        made.Becomes.assign(0x10000, 0);
        made.BlockNeedsLook.assign(0x10000 / 64, 0);
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            if (!IsSurrogate(unit)) {
                const char16_t wide = char16_t(unit);
                const std::string sjis = WideToSJIS(QStringView(&wide, 1));
                made.Becomes[unit] = sjis.size() == 1 && std::isalnum(static_cast<unsigned char>(sjis[0]));
            }
            if (unit < 0x800 || IsSurrogate(unit) || made.Becomes[unit])
                made.BlockNeedsLook[unit / 64] = 1;
        }
        return made;
    }();
    return forms;
}

bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull, kLows = 0x7F7F7F7F7F7F7F7Full;

std::uint64_t LoadEight(const char* At) {
    std::uint64_t v;
    std::memcpy(&v, At, 8);
    return v;
}

// The high bit of every one of the eight bytes of V that equals C.
std::uint64_t BytesEqual(std::uint64_t V, unsigned char C) {
    const std::uint64_t x = V ^ (kOnes * C);
    return ~(((x & kLows) + kLows) | x | kLows);
}

// How many bytes have their high bit set in Flags, which has no other bit set.
int FlaggedBytes(std::uint64_t Flags) { return int(((Flags >> 7) * kOnes) >> 56); }

// The places in UTF-8 bytes of characters that may convert to an ASCII letter or digit other than
// their own byte: near forms, and every sequence that is not a well-formed character of two or three
// bytes (its conversion is not looked into).
std::vector<std::size_t> NearFormPlaces(std::string_view Bytes) {
    std::vector<std::size_t> places;
    const TNearForms& forms = NearForms();
    const auto* b = reinterpret_cast<const unsigned char*>(Bytes.data());
    const std::size_t size = Bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            // A run of ASCII, eight bytes at a time.
            while (size - i >= 8 && (LoadEight(Bytes.data() + i) & kHighs) == 0)
                i += 8;
            while (i < size && b[i] < 0x80)
                ++i;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && i + 2 < size && IsContinuation(b[i + 1]) && IsContinuation(b[i + 2])) {
            const unsigned block = ((c & 0x0Fu) << 6) | (b[i + 1] & 0x3Fu);
            if (forms.BlockNeedsLook[block]) {
                const char16_t unit = char16_t((block << 6) | (b[i + 2] & 0x3F));
                if (unit < 0x800 || IsSurrogate(unit) || forms.Becomes[unit])
                    places.push_back(i);
            }
            i += 3;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < size && IsContinuation(b[i + 1])) {
            if (forms.Becomes[((c & 0x1F) << 6) | (b[i + 1] & 0x3F)])
                places.push_back(i);
            i += 2;
        } else {
            places.push_back(i);
            ++i;
        }
    }
    return places;
}

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Line breaks (CR LF, CR or LF) in Bytes[From, To), eight bytes at a time.
int CountBreaks(std::string_view Bytes, std::size_t From, std::size_t To) {
    const char* p = Bytes.data() + From;
    const char* const end = Bytes.data() + To;
    const char* const last = Bytes.data() + Bytes.size();
    int breaks = 0;
    // Each LF, and each CR whose next byte (read from the eight after) is no LF.
    while (end - p >= 8 && last - p >= 9) {
        const std::uint64_t v = LoadEight(p);
        breaks += FlaggedBytes(BytesEqual(v, '\n')) +
                  FlaggedBytes(BytesEqual(v, '\r') & ~BytesEqual(LoadEight(p + 1), '\n'));
        p += 8;
    }
    for (; p < end; ++p)
        if (*p == '\n' || (*p == '\r' && (p + 1 == last || p[1] != '\n')))
            ++breaks;
    return breaks;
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
    return literal;
}

std::size_t TRawLiteral::Find(std::string_view Bytes, std::size_t From) const {
    const std::size_t size = FLiteral.size();
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t k = 0; k < size; ++k)
            if ((FFold ? LowerAscii(Bytes[at + k]) : Bytes[at + k]) != FLiteral[k])
                return false;
        return true;
    };
    // The next place of the first letter in either case; each is looked for again only once passed.
    const char first = FLiteral[0];
    const char other = FFold && first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    std::size_t low = Bytes.find(first, From);
    std::size_t high = other == first ? std::string_view::npos : Bytes.find(other, From);
    for (;;) {
        const std::size_t at = std::min(low, high);
        if (at == std::string_view::npos || at + size > Bytes.size())
            return std::string_view::npos;
        if (matchesAt(at))
            return at;
        if (at == low)
            low = Bytes.find(first, at + 1);
        else
            high = Bytes.find(other, at + 1);
    }
}

bool SearchRawLines(const QByteArray& Bytes, std::uint8_t Encoding, const TRawLiteral& Literal,
                    TTextMatcher& Matcher, const std::function<bool()>& Cancelled, std::vector<TGrepHit>& Hits) {
    Hits.clear();
    const bool utf8 = Encoding == EditorEncoding::UTF8 || Encoding == EditorEncoding::UTF8N;
    if (!utf8 && Encoding != EditorEncoding::ShiftJIS)
        return false;
    const std::string_view bytes(Bytes.constData(), std::size_t(Bytes.size()));
    // NUL bytes are read as blanks, and a line too long for a row refuses the whole file: the whole
    // conversion handles both. (A UTF-8 line never gets longer as Shift-JIS.)
    if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr || HasOverlongLine(bytes))
        return false;
    // A line may hold a hit where the literal stands, and in a UTF-8 file where a character converts
    // to a letter or digit.
    const std::vector<std::size_t> nearForms = utf8 ? NearFormPlaces(bytes) : std::vector<std::size_t>();
    const auto nextCandidate = [&](std::size_t From) {
        const auto near = std::lower_bound(nearForms.begin(), nearForms.end(), From);
        return std::min(Literal.Find(bytes, From), near == nearForms.end() ? std::string_view::npos : *near);
    };
    int row = 0;
    std::size_t counted = 0; // row is the number of breaks before this byte
    for (std::size_t at = nextCandidate(0); at != std::string_view::npos;) {
        std::size_t lineStart = at;
        while (lineStart > 0 && bytes[lineStart - 1] != '\n' && bytes[lineStart - 1] != '\r')
            --lineStart;
        std::size_t lineEnd = bytes.find_first_of("\r\n", at);
        if (lineEnd == std::string_view::npos)
            lineEnd = bytes.size();
        row += CountBreaks(bytes, counted, lineStart);
        counted = lineStart;
        // The line as the whole conversion gives it: a UTF-8 file's byte-order mark belongs to
        // the first line only.
        const QByteArray lineBytes(bytes.data() + lineStart, qsizetype(lineEnd - lineStart));
        const std::uint8_t code = utf8 && lineStart > 0 ? EditorEncoding::UTF8N : Encoding;
        const std::string line = Encoding == EditorEncoding::ShiftJIS ? lineBytes.toStdString()
                                                                      : DecodeDocumentBytes(lineBytes, code, false).Text;
        Matcher.SetSubject(line);
        TTextMatch match;
        for (std::size_t from = 0; from <= line.size() && Matcher.FindFrom(from, match);) {
            Hits.push_back({row, int(match.Start), line});
            if (Cancelled && Cancelled())
                return true;
            from = std::max(match.End, match.Start + 1);
        }
        at = lineEnd < bytes.size() ? nextCandidate(lineEnd) : std::string_view::npos;
    }
    return true;
}
