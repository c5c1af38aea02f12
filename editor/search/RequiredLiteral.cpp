#include "editor/search/RequiredLiteral.h"

#include "platform/Cp932.h"
#include "editor/search/SjisChars.h"
#include "encoding/LiteralScan.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kMeta = ".*+?()[]{}|^$";
// What a backslash makes literal here.
constexpr std::string_view kEscapedLiteral = ".*+?()[]{}|^$\\/-";

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The length of a "{m}", "{m,}", "{,n}" or "{m,n}" quantifier at i, or 0.
std::size_t IntervalLength(std::string_view p, std::size_t i) {
    std::size_t j = i + 1;
    bool digits = false;
    while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j]))) {
        ++j;
        digits = true;
    }
    if (j < p.size() && p[j] == ',') {
        ++j;
        while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j]))) {
            ++j;
            digits = true;
        }
    }
    return digits && j < p.size() && p[j] == '}' ? j + 1 - i : 0;
}

// The length of a bracket expression at i that cannot match a line feed, or 0.
std::size_t BracketLength(std::string_view p, std::size_t i) {
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '^')
        return 0;
    for (bool first = true; j < p.size(); first = false) {
        const auto c = static_cast<unsigned char>(p[j]);
        if (c == ']')
            return first ? 0 : j + 1 - i;
        if (c == '\\' || c == '[' || c == '&' || c < 0x20)
            return 0;
        if (!cp932::IsLeadByte(c))
            ++j;
        else if (j + 1 < p.size() && cp932::IsTrailByte(static_cast<unsigned char>(p[j + 1])))
            j += 2;
        else
            return 0;
    }
    return 0;
}

// How seldom a run's rarest byte stands in ordinary text: letters by their frequency in English
// (either case), every other byte as seldom as the rarest letter. Of two runs of one length the
// rarer one lets the search skip more.
std::size_t Rarity(std::string_view run) {
    constexpr std::string_view kCommonFirst = "etaoinsrhldcumfpgwybvkxjqz";
    std::size_t rarity = 0;
    for (const char c : run) {
        const std::size_t rank = IsAsciiLetter(static_cast<unsigned char>(c)) ? kCommonFirst.find(char(c | 0x20))
                                                                               : kCommonFirst.size() - 1;
        rarity = std::max(rarity, rank);
    }
    return rarity;
}

// The length of the quantifier at i, maybe lazy or possessive; 0 when there is none, npos when it is
// beyond this scan (a quantifier on a quantifier or a malformed interval).
std::size_t QuantifierLength(std::string_view p, std::size_t i) {
    if (i >= p.size() || std::string_view("*+?{").find(p[i]) == std::string_view::npos)
        return 0;
    std::size_t q = p[i] == '{' ? IntervalLength(p, i) : 1;
    if (q == 0)
        return std::string_view::npos;
    if (i + q < p.size() && (p[i + q] == '?' || p[i + q] == '+'))
        ++q;
    if (i + q < p.size() && std::string_view("*+?{").find(p[i + q]) != std::string_view::npos)
        return std::string_view::npos;
    return q;
}

// The most texts a set holds, and the longest text; a larger set proves nothing, and a longer text is
// not joined to the next piece.
constexpr std::size_t kMostLiterals = 16;
constexpr std::size_t kLongestLiteral = 256;
// How deep groups may nest before the scan gives up.
constexpr int kDeepestGroup = 64;

// A set of texts, sorted and without repeats. A set holding the empty text proves nothing.
using TTexts = std::vector<std::string>;
const TTexts kNothing{std::string()};

bool ProvesSomething(const TTexts& texts) { return !texts.empty() && !texts.front().empty(); }

TTexts Sorted(TTexts texts) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// Every text of a followed by every text of b; nothing when that is too many.
std::optional<TTexts> Joined(const TTexts& a, const TTexts& b) {
    if (a.size() * b.size() > kMostLiterals)
        return std::nullopt;
    TTexts joined;
    for (const std::string& x : a)
        for (const std::string& y : b) {
            if (x.size() + y.size() > kLongestLiteral)
                return std::nullopt;
            joined.push_back(x + y);
        }
    return Sorted(std::move(joined));
}

// Every text of a and of b; nothing when that is too many.
std::optional<TTexts> Union(const TTexts& a, const TTexts& b) {
    TTexts both = a;
    both.insert(both.end(), b.begin(), b.end());
    both = Sorted(std::move(both));
    return both.size() > kMostLiterals ? std::nullopt : std::optional<TTexts>(std::move(both));
}

// Texts one of which a match of either piece holds, by what each piece holds.
TTexts Either(const TTexts& a, const TTexts& b) { return Union(a, b).value_or(kNothing); }

// Whether set a lets a search skip more than set b: its shortest text longer, then fewer texts, then
// its commonest text rarer.
bool Better(const TTexts& a, const TTexts& b) {
    if (!ProvesSomething(a))
        return false;
    if (!ProvesSomething(b))
        return true;
    const auto shortest = [](const TTexts& t) {
        std::size_t n = t.front().size();
        for (const std::string& x : t)
            n = std::min(n, x.size());
        return n;
    };
    const auto rarity = [](const TTexts& t) {
        std::size_t r = Rarity(t.front());
        for (const std::string& x : t)
            r = std::min(r, Rarity(x));
        return r;
    };
    return std::make_tuple(shortest(a), b.size(), rarity(a)) > std::make_tuple(shortest(b), a.size(), rarity(b));
}

// What a piece of a pattern proves of its matches: every text it can match when that is a small set,
// texts one of which starts every match, texts one of which ends it, and texts one of which it holds.
struct TProof {
    std::optional<TTexts> Exact;
    TTexts Prefix = kNothing, Suffix = kNothing, Held = kNothing;

    static TProof Literal(std::string text) { return {TTexts{text}, {text}, {text}, {text}}; }
    static TProof Empty() { return {TTexts{std::string()}}; }
    static TProof Unknown() { return {}; }

    void Hold(const TTexts& texts) {
        // A text that holds another one of the set is held wherever it stands: it adds nothing.
        TTexts kept;
        for (const std::string& text : texts)
            if (std::none_of(texts.begin(), texts.end(),
                             [&](const std::string& other) { return other != text && text.find(other) != std::string::npos; }))
                kept.push_back(text);
        if (Better(kept, Held))
            Held = std::move(kept);
    }
    // This piece followed by the next one.
    void Append(const TProof& next) {
        std::optional<TTexts> across = Joined(Suffix, next.Prefix);
        if (Exact)
            Prefix = next.Exact ? Joined(*Exact, *next.Exact).value_or(*Exact) : Joined(*Exact, next.Prefix).value_or(*Exact);
        Suffix = next.Exact ? Joined(Suffix, *next.Exact).value_or(*next.Exact) : next.Suffix;
        Exact = Exact && next.Exact ? Joined(*Exact, *next.Exact) : std::nullopt;
        Hold(next.Held);
        if (across)
            Hold(*across);
        if (Exact)
            Hold(*Exact);
    }
    // This piece or the other one.
    void Or(const TProof& other) {
        Exact = Exact && other.Exact ? Union(*Exact, *other.Exact) : std::nullopt;
        Prefix = Either(Prefix, other.Prefix);
        Suffix = Either(Suffix, other.Suffix);
        Held = Either(Held, other.Held);
    }
    // This piece repeated at least once: what each repeat proves, but no longer its every text.
    void Repeat() { Exact.reset(); }
};

// Reads a pattern piece by piece; nothing when a piece is beyond it.
class TProofReader {
public:
    TProofReader(std::string_view pattern, bool matchCase) : p(pattern), matchCase(matchCase) {}

    std::optional<TProof> Whole() {
        std::optional<TProof> proof = Alternatives(0);
        return proof && i == p.size() ? proof : std::nullopt;
    }

private:
    std::optional<TProof> Alternatives(int depth) {
        std::optional<TProof> proof = Sequence(depth);
        while (proof && i < p.size() && p[i] == '|') {
            ++i;
            const std::optional<TProof> other = Sequence(depth);
            if (!other)
                return std::nullopt;
            proof->Or(*other);
        }
        return proof;
    }

    std::optional<TProof> Sequence(int depth) {
        TProof proof = TProof::Empty();
        while (i < p.size() && p[i] != '|' && p[i] != ')') {
            const std::optional<TProof> piece = Quantified(depth);
            if (!piece)
                return std::nullopt;
            proof.Append(*piece);
        }
        return proof;
    }

    // An atom with its quantifier.
    std::optional<TProof> Quantified(int depth) {
        const bool anchor = p[i] == '^' || p[i] == '$';
        std::optional<TProof> atom = Atom(depth);
        if (!atom)
            return std::nullopt;
        const std::size_t q = QuantifierLength(p, i);
        if (q == std::string_view::npos || (q > 0 && anchor))
            return std::nullopt;
        if (q == 0)
            return atom;
        // "+" and "{m,n}" with m above 0 keep at least one repeat; the others may leave it out.
        const bool kept = p[i] == '+' || (p[i] == '{' && p[i + 1] != '0' && p[i + 1] != ',');
        i += q;
        if (!kept)
            return TProof::Unknown();
        atom->Repeat();
        return atom;
    }

    std::optional<TProof> Atom(int depth) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '(') {
            // A capture group or "(?:"; any other "(?" opens options, look-arounds and named groups.
            if (depth >= kDeepestGroup)
                return std::nullopt;
            const bool plain = p.substr(i, 3) == "(?:";
            if (!plain && p.substr(i, 2) == "(?")
                return std::nullopt;
            i += plain ? 3 : 1;
            std::optional<TProof> inner = Alternatives(depth + 1);
            if (!inner || i >= p.size() || p[i] != ')')
                return std::nullopt;
            ++i;
            return inner;
        }
        if (c < 0x20)
            return std::nullopt;
        if (c == '^' || c == '$') {
            ++i;
            return TProof::Empty();
        }
        if (c == '\\') {
            // Escaped metacharacters are literal; "\d", "\w" and "\h" are classes; anything else is
            // beyond this scan.
            const char e = i + 1 < p.size() ? p[i + 1] : '\0';
            i += 2;
            if (e == 'd' || e == 'w' || e == 'h')
                return TProof::Unknown();
            if (e == '\0' || kEscapedLiteral.find(e) == std::string_view::npos)
                return std::nullopt;
            return TProof::Literal(std::string(1, e));
        }
        if (c == '[') {
            const std::size_t length = BracketLength(p, i);
            if (length == 0)
                return std::nullopt;
            i += length;
            return TProof::Unknown();
        }
        if (kMeta.find(char(c)) != std::string_view::npos) {
            if (c != '.')
                return std::nullopt;
            ++i;
            return TProof::Unknown();
        }
        if (cp932::IsLeadByte(c)) {
            if (i + 1 >= p.size() || !cp932::IsTrailByte(static_cast<unsigned char>(p[i + 1])))
                return std::nullopt;
            i += 2;
            // Blind to case, a double-byte character may have case forms of its own.
            return matchCase ? TProof::Literal(std::string(p.substr(i - 2, 2))) : TProof::Unknown();
        }
        ++i;
        return TProof::Literal(std::string(1, char(c)));
    }

    std::string_view p;
    bool matchCase;
    std::size_t i = 0;
};

} // namespace

TRequiredLiterals RequiredLiterals(std::string_view pattern, bool matchCase) {
    const std::optional<TProof> proof = TProofReader(pattern, matchCase).Whole();
    return proof && ProvesSomething(proof->Held) ? proof->Held : TRequiredLiterals();
}

bool EndsEveryMatch(std::string_view pattern, std::string_view literal) {
    // The literal is the longest run, so a pattern without alternatives ending in its text ends in
    // that run; a run's characters are written as themselves, except escaped ones, which the text
    // test refuses, and the text must start on a character of the pattern, not on a trail byte.
    if (literal.empty() || !pattern.ends_with(literal))
        return false;
    const std::size_t start = pattern.size() - literal.size();
    std::size_t at = 0;
    for (; at < start; at += CharLengthAt(pattern, at))
        if (pattern[at] == '|')
            return false;
    return at == start && (start == 0 || pattern[start - 1] != '\\');
}

std::size_t FindLiteral(std::string_view text, std::string_view literal, std::size_t from, bool foldLetters) {
    if (literal.empty() || from > text.size() || literal.size() > text.size() - from)
        return std::string_view::npos;
    const auto matches = [&](std::size_t start) {
        if (!foldLetters)
            return std::memcmp(text.data() + start, literal.data(), literal.size()) == 0;
        for (std::size_t n = 0; n < literal.size(); ++n) {
            const auto want = static_cast<unsigned char>(literal[n]);
            const auto have = static_cast<unsigned char>(text[start + n]);
            if (have != want && !(IsAsciiLetter(want) && (have | 0x20) == (want | 0x20)))
                return false;
        }
        return true;
    };
    return FindFirstLastPlaces(text, from, text.size() - literal.size(), literal.size(), literal.front(), literal.back(),
                               foldLetters, matches);
}

std::size_t FindAnyLiteral(std::string_view text, const TRequiredLiterals& literals, std::size_t from, bool foldLetters) {
    if (literals.size() == 1)
        return FindLiteral(text, literals.front(), from, foldLetters);
    if (literals.empty() || from > text.size())
        return std::string_view::npos;
    const auto standsAt = [&](std::size_t at) {
        return std::any_of(literals.begin(), literals.end(), [&](const std::string& literal) {
            return !literal.empty() && literal.size() <= text.size() - at &&
                   FindLiteral(text.substr(at, literal.size()), literal, 0, foldLetters) == 0;
        });
    };
    std::size_t longest = 0;
    for (const std::string& literal : literals)
        longest = std::max(longest, literal.size());
    std::size_t at = from;
#if defined(__SSE2__)
    // A letter is compared with its lower-case bit set on both sides, as FindFirstLastPlaces does.
    struct TProbe {
        __m128i FirstBit, First, FinalBit, Final;
        std::size_t FinalAt;
    };
    const auto caseBit = [foldLetters](char c) {
        const char lower = char(c | 0x20);
        return foldLetters && lower >= 'a' && lower <= 'z' ? char(0x20) : char(0);
    };
    std::vector<TProbe> probes;
    for (const std::string& literal : literals) {
        const char first = literal.front(), final = literal.back();
        probes.push_back({_mm_set1_epi8(caseBit(first)), _mm_set1_epi8(char(first | caseBit(first))),
                          _mm_set1_epi8(caseBit(final)), _mm_set1_epi8(char(final | caseBit(final))),
                          literal.size() - 1});
    }
    const char* const b = text.data();
    const auto load = [b](std::size_t place) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + place)); };
    for (; text.size() >= longest + 15 && at <= text.size() - longest - 15; at += 16) {
        const __m128i here = load(at);
        unsigned places = 0;
        for (const TProbe& probe : probes) {
            const __m128i first = _mm_cmpeq_epi8(_mm_or_si128(here, probe.FirstBit), probe.First);
            const __m128i final = _mm_cmpeq_epi8(_mm_or_si128(load(at + probe.FinalAt), probe.FinalBit), probe.Final);
            places |= unsigned(_mm_movemask_epi8(_mm_and_si128(first, final)));
        }
        for (; places != 0; places &= places - 1) {
            const std::size_t place = at + std::size_t(std::countr_zero(places));
            if (standsAt(place))
                return place;
        }
    }
#endif
    for (; at < text.size(); ++at)
        if (standsAt(at))
            return at;
    return std::string_view::npos;
}
