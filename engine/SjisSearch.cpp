// The plain search over Shift-JIS text. Candidates are found with memchr on the bytes a hit can
// start with (or by the first and last bytes of a pattern that matches byte for byte up to case), then
// kept only where they start a character; the character test looks back over the run of lead-range
// bytes before the position, so no class array of the whole text is built.
#include "engine/SjisSearch.h"

#include "platform/Cp932.h"
#include "encoding/LiteralScan.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {
using Byte = unsigned char;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A byte's next position not looked up yet.
constexpr std::size_t kNoSkip = kNone - 1;

// Character boundaries of a text. A lead byte pairs with the next byte only when that can be a trail
// byte, so a broken character never swallows a line end.
class TTextScan {
public:
    explicit TTextScan(std::string_view Text)
        : FText(reinterpret_cast<const Byte*>(Text.data())), FLength(Text.size()) {}

    const Byte* Data() const { return FText; }
    std::size_t Length() const { return FLength; }
    Byte At(std::size_t Index) const { return FText[Index]; }

    int CharLength(std::size_t Index) const {
        return cp932::IsLeadByte(FText[Index]) && Index + 1 < FLength && cp932::IsTrailByte(FText[Index + 1]) ? 2 : 1;
    }

    // Whether a character starts at Index. A byte that cannot be a trail byte always starts one;
    // otherwise the lead-range bytes right before Index pair up from the last byte that is none.
    bool IsBoundary(std::size_t Index) {
        if (Index == 0 || Index >= FLength || !cp932::IsTrailByte(FText[Index]))
            return true;
        std::size_t runStart = Index;
        while (runStart > 0 && cp932::IsLeadByte(FText[runStart - 1])) {
            if (runStart > FRunStart && runStart <= FRunEnd) {
                runStart = FRunStart;
                break;
            }
            --runStart;
        }
        // Remember the run: every byte in it is lead-range and the byte before it is not.
        FRunStart = runStart;
        FRunEnd = Index;
        return (Index - runStart) % 2 == 0;
    }

    bool IsWordStart(std::size_t Index) {
        if (WordDelimiters[FText[Index]])
            return false;
        // The byte before is tested as it stands: the trail byte of a full-width space or of the
        // long vowel mark is a delimiter, so a word after either starts there.
        return Index == 0 || WordDelimiters[FText[Index - 1]];
    }
    bool EndsWord(std::size_t End) const { return End >= FLength || WordDelimiters[FText[End]]; }

private:
    const Byte* FText;
    std::size_t FLength;
    std::size_t FRunStart = 0;
    std::size_t FRunEnd = 0;
};

// The search text as prepared once per call: one code per character (a byte, or lead << 8 | trail).
struct TPattern {
    std::string Bytes;
    std::vector<std::uint16_t> Chars;
};

TPattern PreparePattern(std::string_view SearchValue, TSearchOptions Options) {
    const bool matchCase = Options.testFlag(sfrMatchCase);
    TPattern pattern;
    pattern.Bytes.assign(SearchValue);
    if (!matchCase) {
        // Only single-byte characters: a trail byte may be a small ASCII letter.
        TTextScan scan(pattern.Bytes);
        for (std::size_t at = 0; at < pattern.Bytes.size(); at += static_cast<std::size_t>(scan.CharLength(at)))
            if (scan.CharLength(at) == 1)
                pattern.Bytes[at] = static_cast<char>(SearchUpperTable[scan.At(at)]);
    }
    if (Options.testFlag(sfrNoMatchZenkaku))
        pattern.Bytes = ToZenkaku(pattern.Bytes);
    TTextScan scan(pattern.Bytes);
    std::string folded;
    for (std::size_t at = 0; at < pattern.Bytes.size();) {
        std::uint16_t code = scan.At(at);
        if (scan.CharLength(at) == 2) {
            code = static_cast<std::uint16_t>(code << 8 | scan.At(at + 1));
            // Capitals in the pattern too, so that small and capital letters find each other both ways.
            if (!matchCase)
                code = DbcsUpper(code);
            folded += static_cast<char>(code >> 8);
            at += 2;
        } else {
            ++at;
        }
        folded += static_cast<char>(code & 0xFF);
        pattern.Chars.push_back(code);
    }
    pattern.Bytes = std::move(folded);
    return pattern;
}

// Whether the prepared pattern holds a double-byte letter that case folding can reach from another
// one (single-byte letters fold byte by byte and need no such care).
bool HasDoubleByteFoldTarget(const TPattern& Pattern) {
    for (const std::uint16_t c : Pattern.Chars)
        if ((c >= 0x8260 && c <= 0x8279) || (c >= 0x839F && c <= 0x83B6) || (c >= 0x8440 && c <= 0x8460) ||
            (c >= 0x8754 && c <= 0x875D))
            return true;
    return false;
}

// The pattern's bytes found byte for byte, or with ASCII letters in either case (the pattern's
// letters are capitals then). A place found may begin with a trail byte, or be one where a trail
// byte only looks like a letter; the caller checks every place it reports.
class TLiteral {
public:
    TLiteral(std::string_view Pattern, bool MatchCase) : FPattern(Pattern), FFold(!MatchCase) {
        for (char& c : FPattern)
            c = static_cast<char>(Fold(static_cast<Byte>(c)));
    }

    // The first place in From..Last where the pattern starts, or kNone.
    std::size_t Find(const Byte* Text, std::size_t From, std::size_t Last) const {
        const std::string_view text(reinterpret_cast<const char*>(Text), Last + FPattern.size());
        const auto matches = [&](std::size_t At) {
            for (std::size_t i = 1; i + 1 < FPattern.size(); ++i)
                if (Fold(Text[At + i]) != static_cast<Byte>(FPattern[i]))
                    return false;
            return true;
        };
        const std::size_t at = FindFirstLastPlaces(text, From, Last, FPattern.size(), FPattern.front(),
                                                   FPattern.back(), FFold, matches);
        return at == std::string_view::npos ? kNone : at;
    }

private:
    Byte Fold(Byte B) const { return FFold ? SearchUpperTable[B] : B; }

    std::string FPattern;
    bool FFold;
};

class TMatcher {
public:
    TMatcher(TTextScan& Scan, const TPattern& Pattern, TSearchOptions Options)
        : FScan(Scan), FPattern(Pattern), FMatchCase(Options.testFlag(sfrMatchCase)),
          FZenkaku(Options.testFlag(sfrNoMatchZenkaku)), FSkipLineEnds(Options.testFlag(sfrIncludeCRLF)),
          FSkipBlanks(Options.testFlag(sfrIncludeSpace)) {}

    // The length of the hit at Index, or -1.
    std::int64_t MatchAt(std::size_t Index) const {
        std::size_t at = Index;
        bool matchedAny = false;
        for (std::size_t i = 0; i < FPattern.Chars.size();) {
            if (at >= FScan.Length())
                return -1;
            const int taken = CompareChar(at, FPattern.Chars[i]);
            if (taken > 0) {
                at += static_cast<std::size_t>(taken);
                ++i;
                matchedAny = true;
                continue;
            }
            const int skipped = matchedAny ? Skippable(at) : 0;
            if (skipped == 0)
                return -1;
            at += static_cast<std::size_t>(skipped);
        }
        return static_cast<std::int64_t>(at - Index);
    }

    // Whether a text character starting with Byte could match the pattern's first character.
    bool CanStartWith(Byte First) const {
        const std::uint16_t c = FPattern.Chars.front();
        if (c > 0xFF && (First == c >> 8 || (!FMatchCase && First == 0xEE && c >= 0x8754 && c <= 0x875D)))
            return true;
        if (SingleByteCode(First) == c)
            return true;
        return FZenkaku && (CombinesTo(First, 0xDE, c) || CombinesTo(First, 0xDF, c));
    }

private:
    std::uint16_t SingleByteCode(Byte B) const {
        if (!FZenkaku)
            return FMatchCase ? B : SearchUpperTable[B];
        return FMatchCase ? ZenkakuTable[B] : DbcsUpper(ZenkakuTable[B]);
    }
    bool CombinesTo(Byte Kana, Byte Mark, std::uint16_t Code) const {
        return IsCombiningPair(Kana, Mark) && CombinedKana(Kana, Mark) == Code;
    }

    // The bytes of the text character at Index when it matches the pattern character Code, else 0.
    int CompareChar(std::size_t Index, std::uint16_t Code) const {
        const Byte b = FScan.At(Index);
        if (FScan.CharLength(Index) == 2) {
            const auto text = static_cast<std::uint16_t>(b << 8 | FScan.At(Index + 1));
            return (FMatchCase ? text : DbcsUpper(text)) == Code ? 2 : 0;
        }
        if (FZenkaku && Index + 1 < FScan.Length() && IsCombiningPair(b, FScan.At(Index + 1))) {
            const std::uint16_t kana = CombinedKana(b, FScan.At(Index + 1));
            return kana == Code ? 2 : 0;
        }
        return SingleByteCode(b) == Code ? 1 : 0;
    }

    // The bytes that may stand between two matched characters at Index, or 0.
    int Skippable(std::size_t Index) const {
        const Byte b = FScan.At(Index);
        if (FSkipLineEnds && (b == '\r' || b == '\n'))
            return 1;
        if (!FSkipBlanks)
            return 0;
        if (b == '\t' || b == ' ')
            return 1;
        return b == 0x81 && FScan.CharLength(Index) == 2 && FScan.At(Index + 1) == 0x40 ? 2 : 0;
    }

    TTextScan& FScan;
    const TPattern& FPattern;
    bool FMatchCase;
    bool FZenkaku;
    bool FSkipLineEnds;
    bool FSkipBlanks;
};

// The next position in direction of the search whose byte can start a hit: memchr over up to three
// bytes, the pattern's first and last bytes for a pattern that matches byte for byte up to case
// (forwards), a table walk otherwise.
class TCandidates {
public:
    TCandidates(const TTextScan& Scan, const TMatcher& Matcher, const TPattern& Pattern, bool Literal, bool MatchCase)
        : FText(Scan.Data()) {
        if (Literal)
            FLiteral.emplace(Pattern.Bytes, MatchCase);
        for (int b = 0; b < 256; ++b)
            if (Matcher.CanStartWith(static_cast<Byte>(b))) {
                FStarts[static_cast<std::size_t>(b)] = true;
                if (FBytes.size() <= kMemchrBytes)
                    FBytes.push_back(static_cast<Byte>(b));
            }
        FNext.assign(FBytes.size(), kNoSkip);
    }

    // The first candidate in From..Last, or kNone.
    std::size_t Forward(std::size_t From, std::size_t Last) {
        if (From > Last)
            return kNone;
        if (FLiteral)
            return FLiteral->Find(FText, From, Last);
        if (FBytes.size() > kMemchrBytes) {
            for (std::size_t at = From; at <= Last; ++at)
                if (FStarts[FText[at]])
                    return at;
            return kNone;
        }
        std::size_t best = kNone;
        for (std::size_t k = 0; k < FBytes.size(); ++k) {
            // A remembered position stays valid until the search passes it; Last is the same for
            // every call, so a byte found nowhere stays found nowhere.
            if (FNext[k] == kNoSkip || (FNext[k] != kNone && FNext[k] < From)) {
                const void* hit = std::memchr(FText + From, FBytes[k], Last - From + 1);
                FNext[k] = hit ? static_cast<std::size_t>(static_cast<const Byte*>(hit) - FText) : kNone;
            }
            best = std::min(best, FNext[k]);
        }
        return best;
    }

    // The last candidate in 0..From, or kNone.
    std::size_t Backward(std::size_t From) {
        if (FBytes.size() > kMemchrBytes) {
            for (std::size_t at = From + 1; at-- > 0;)
                if (FStarts[FText[at]])
                    return at;
            return kNone;
        }
        std::size_t best = kNone;
        for (std::size_t k = 0; k < FBytes.size(); ++k) {
            if (FNext[k] == kNoSkip || (FNext[k] != kNone && FNext[k] > From)) {
                const void* hit = memrchr(FText, FBytes[k], From + 1);
                FNext[k] = hit ? static_cast<std::size_t>(static_cast<const Byte*>(hit) - FText) : kNone;
            }
            if (FNext[k] != kNone && (best == kNone || FNext[k] > best))
                best = FNext[k];
        }
        return best;
    }

private:
    static constexpr std::size_t kMemchrBytes = 3;
    const Byte* FText;
    std::optional<TLiteral> FLiteral;
    std::array<bool, 256> FStarts{};
    std::vector<Byte> FBytes;
    std::vector<std::size_t> FNext;
};

// Where a backward search begins: Chars characters before Start, a kana with its sound mark
// counting as one.
std::int64_t StepBackChars(TTextScan& Scan, std::int64_t Start, std::size_t Chars) {
    for (std::size_t k = 0; k < Chars && Start >= 0; ++k) {
        --Start;
        if (Start <= 0)
            continue;
        const auto at = static_cast<std::size_t>(Start);
        if (!Scan.IsBoundary(at) ||
            (Scan.IsBoundary(at - 1) && Scan.CharLength(at - 1) == 1 && IsCombiningPair(Scan.At(at - 1), Scan.At(at))))
            --Start;
    }
    return Start;
}
} // namespace

std::optional<int> FindTextPos(std::string_view Text, TSearchRange& Range, std::string_view SearchValue,
                               TSearchOptions Options) {
    const auto length = static_cast<std::int64_t>(Text.size());
    if (Range.Start < 0 || Range.Start > length || Range.Length < 0 || length > INT_MAX || SearchValue.empty())
        return std::nullopt;
    const TPattern pattern = PreparePattern(SearchValue, Options);
    const bool zenkaku = Options.testFlag(sfrNoMatchZenkaku);
    const bool wholeWord = Options.testFlag(sfrWholeWord);
    TTextScan scan(Text);
    const TMatcher matcher(scan, pattern, Options);
    const bool literal = !zenkaku && !Options.testFlag(sfrIncludeCRLF) && !Options.testFlag(sfrIncludeSpace) &&
                         (Options.testFlag(sfrMatchCase) || !HasDoubleByteFoldTarget(pattern));
    const bool down = Options.testFlag(sfrDown);
    TCandidates candidates(scan, matcher, pattern, literal && down, Options.testFlag(sfrMatchCase));

    // A hit starts a character (in width-blind search a kana with its sound mark is one) and, for
    // whole words, a word; the text's ends are tested like any other place.
    auto hitAt = [&](std::size_t At) -> std::int64_t {
        if (!scan.IsBoundary(At) || (wholeWord && !scan.IsWordStart(At)))
            return -1;
        if (zenkaku && At > 0 && scan.IsBoundary(At - 1) && scan.CharLength(At - 1) == 1 &&
            IsCombiningPair(scan.At(At - 1), scan.At(At)))
            return -1;
        const std::int64_t hit = matcher.MatchAt(At);
        return hit >= 0 && (!wholeWord || scan.EndsWord(At + static_cast<std::size_t>(hit))) ? hit : -1;
    };
    auto found = [&Range](std::size_t At, std::int64_t Length) {
        Range.Length = static_cast<std::int32_t>(Length);
        return static_cast<int>(At);
    };

    const std::int64_t needed = static_cast<std::int64_t>(zenkaku ? pattern.Chars.size() : pattern.Bytes.size());
    if (down) {
        std::int64_t start = static_cast<std::int64_t>(Range.Start) + Range.Length;
        if (start < length && !scan.IsBoundary(static_cast<std::size_t>(start)))
            ++start;
        const std::int64_t last = length - needed;
        if (start > last)
            return std::nullopt;
        for (auto at = static_cast<std::size_t>(start);; ++at) {
            at = candidates.Forward(at, static_cast<std::size_t>(last));
            if (at == kNone)
                return std::nullopt;
            if (const std::int64_t hit = hitAt(at); hit >= 0)
                return found(at, hit);
        }
    }
    std::int64_t start = zenkaku ? StepBackChars(scan, Range.Start, pattern.Chars.size()) : Range.Start - needed;
    if (start < 0)
        return std::nullopt;
    for (auto at = static_cast<std::size_t>(start);; --at) {
        at = candidates.Backward(at);
        if (at == kNone)
            return std::nullopt;
        if (const std::int64_t hit = hitAt(at); hit >= 0)
            return found(at, hit);
        if (at == 0)
            return std::nullopt;
    }
}

bool SearchText(std::string_view Text, TSearchRange& Range, std::string_view SearchValue, TSearchOptions Options) {
    if (Text.empty() || SearchValue.empty())
        return false;
    const std::optional<int> at = FindTextPos(Text, Range, SearchValue, Options);
    if (!at)
        return false;
    Range.Start = *at;
    return true;
}
