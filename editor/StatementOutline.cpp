#include "editor/StatementOutline.h"

#include "editor/search/SjisChars.h"
#include "platform/AWKStr.h"
#include "engine/RowAttributeStringList.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// The pairs of bytes that, standing at the start of a character, may begin a hit of keywords that
// begin with the (folded) first characters Firsts, Pairs giving the first two characters each. A
// double-byte character there begins one when it folds to a first character; a single-byte one when
// it does and the character after it makes a pair with it: that byte, or the double-byte character it
// leads, which the third byte, its trail, settles.
TBytePairSet StartPairsOf(const std::vector<std::uint16_t>& Firsts, const std::vector<std::uint32_t>& Pairs) {
    const auto isFirst = [&](unsigned Code) {
        return std::find(Firsts.begin(), Firsts.end(), FuzzyFold(static_cast<std::uint16_t>(Code))) != Firsts.end();
    };
    const auto isPair = [&](unsigned First, std::uint16_t FoldedSecond) {
        const std::uint32_t pair = static_cast<std::uint32_t>(FuzzyFold(static_cast<std::uint16_t>(First))) << 16 | FoldedSecond;
        return std::find(Pairs.begin(), Pairs.end(), pair) != Pairs.end();
    };
    // For every lead byte, the trail bytes after which the double-byte character folds to a second
    // character, and that character.
    std::array<std::vector<std::pair<unsigned char, std::uint16_t>>, 0x100> secondsLed;
    for (unsigned lead = 0; lead < 0x100; ++lead) {
        if (!cp932::IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            if (!cp932::IsTrailByte(static_cast<unsigned char>(trail)))
                continue;
            const std::uint16_t folded = FuzzyFold(static_cast<std::uint16_t>(lead << 8 | trail));
            if (std::any_of(Pairs.begin(), Pairs.end(), [&](std::uint32_t P) { return (P & 0xFFFF) == folded; }))
                secondsLed[lead].emplace_back(static_cast<unsigned char>(trail), folded);
        }
    }
    std::vector<TBytePairSet::TPair> starts;
    std::vector<TBytePairSet::TTriple> triples;
    for (unsigned first = 0; first < 0x100; ++first) {
        const bool lead = cp932::IsLeadByte(static_cast<unsigned char>(first));
        const bool singleFirst = isFirst(first);
        if (!lead && !singleFirst)
            continue;
        for (unsigned second = 0; second < 0x100; ++second) {
            const auto firstByte = static_cast<unsigned char>(first), secondByte = static_cast<unsigned char>(second);
            if (lead && cp932::IsTrailByte(secondByte)) {
                if (isFirst(first << 8 | second))
                    starts.emplace_back(firstByte, secondByte);
                continue;
            }
            if (!singleFirst)
                continue;
            // The second byte alone, as where it leads no character.
            if (isPair(first, FuzzyFold(static_cast<std::uint16_t>(second))))
                starts.emplace_back(firstByte, secondByte);
            else
                for (const auto& [trail, folded] : secondsLed[second])
                    if (isPair(first, folded))
                        triples.push_back({firstByte, secondByte, trail});
        }
    }
    return TBytePairSet(starts, triples);
}

// Bytes a keyword may stand next to.
bool IsBoundaryByte(char C) {
    switch (C) {
    case '\0': case '\t': case '\n': case '\r': case ' ': case '(': case ')': case ',': case '.': case '/': case ';':
        return true;
    default:
        return false;
    }
}

// One character at a time: tabs, and full-width spaces when asked, become spaces.
std::string BlanksToSpaces(std::string_view Text, bool WideSpaces) {
    std::string out(Text);
    for (std::size_t at = 0, length = 0; at < out.size(); at += length) {
        length = CharLengthAt(out, at);
        if (length == 1 && out[at] == '\t') {
            out[at] = ' ';
        } else if (WideSpaces && length == 2 && out.compare(at, 2, "\x81\x40") == 0) {
            out.replace(at, 2, " ");
            length = 1;
        }
    }
    return out;
}

std::string Trimmed(std::string_view Text) {
    const auto blank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
    std::size_t first = 0, last = Text.size();
    while (first < last && blank(Text[first]))
        ++first;
    while (last > first && blank(Text[last - 1]))
        --last;
    return std::string(Text.substr(first, last - first));
}

// Whether C is a single-byte character of Stops.
bool IsStop(std::string_view Stops, char C) { return std::find(Stops.begin(), Stops.end(), C) != Stops.end(); }

// Text up to the first of the stop bytes, which are all single-byte and hence never inside a
// double-byte character's lead position.
std::string CutBefore(std::string_view Text, std::string_view Stops) {
    for (std::size_t at = 0, length = 0; at < Text.size(); at += length) {
        length = CharLengthAt(Text, at);
        if (length == 1 && IsStop(Stops, Text[at]))
            return std::string(Text.substr(0, at));
    }
    return std::string(Text);
}

// The character-aligned position of the last byte of Stops in Text, or npos.
std::size_t LastOf(std::string_view Text, std::string_view Stops) {
    std::size_t found = std::string_view::npos;
    for (std::size_t at = 0, length = 0; at < Text.size(); at += length) {
        length = CharLengthAt(Text, at);
        if (length == 1 && IsStop(Stops, Text[at]))
            found = at;
    }
    return found;
}

// The character-aligned position of Needle in Text from From on, or npos.
std::size_t FindAligned(std::string_view Text, std::string_view Needle, std::size_t From) {
    for (std::size_t at = 0; at < Text.size(); at += CharLengthAt(Text, at))
        if (at >= From && Text.substr(at, Needle.size()) == Needle)
            return at;
    return std::string_view::npos;
}

// Every single-byte character, folded: the outline folds them at every place it compares.
const std::array<std::uint16_t, 0x100>& FoldedBytes() {
    static const auto folded = [] {
        std::array<std::uint16_t, 0x100> table{};
        for (unsigned byte = 0; byte < table.size(); ++byte)
            table[byte] = FuzzyFold(static_cast<std::uint16_t>(byte));
        return table;
    }();
    return folded;
}

// The character at At of Text, folded; Length gets its bytes.
std::uint16_t FoldedCharAt(std::string_view Text, std::size_t At, std::size_t& Length) {
    Length = CharLengthAt(Text, At);
    const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[At + K]); };
    return Length == 2 ? FuzzyFold(static_cast<std::uint16_t>(byte(0) << 8 | byte(1))) : FoldedBytes()[byte(0)];
}

std::vector<std::uint16_t> FoldedCodes(std::string_view Text) {
    std::vector<std::uint16_t> codes;
    for (std::size_t at = 0, length = 0; at < Text.size(); at += length)
        codes.push_back(FoldedCharAt(Text, at, length));
    return codes;
}

} // namespace

bool OutlineHitStandsAlone(std::string_view Text, std::size_t Start, std::size_t End) {
    if (Start > 0) {
        std::size_t previous = 0;
        for (std::size_t at = 0; at < Start; at += CharLengthAt(Text, at))
            previous = at;
        if (CharLengthAt(Text, previous) == 1 && !IsBoundaryByte(Text[previous]))
            return false;
    }
    return End >= Text.size() || CharLengthAt(Text, End) == 2 || IsBoundaryByte(Text[End]);
}

std::string OutlineEntryText(std::string_view Text, int Keyword, std::size_t Start, std::size_t End) {
    using K = TStatementOutline;
    const std::string_view text(Text);
    switch (Keyword) {
    case K::okProcedure:
    case K::okFunction:
    case K::okCursor: {
        const std::string_view after = text.substr(std::min(End + 1, text.size()));
        return CutBefore(Trimmed(BlanksToSpaces(after, false)), std::string_view("\0\t\n\r ();[]", 10));
    }
    case K::okOpenCursor: {
        const std::size_t assign = FindAligned(text, ":=", 0);
        const std::string target = Trimmed(BlanksToSpaces(text.substr(0, assign == std::string_view::npos ? 0 : assign), true));
        const std::size_t cut = LastOf(target, "/\n");
        return (cut == std::string_view::npos ? target : target.substr(cut + 1)) + " OPEN";
    }
    case K::okCloseCursor: {
        const std::size_t open = FindAligned(text, "(", End);
        if (open == std::string_view::npos)
            return " CLOSE";
        const std::size_t close = FindAligned(text, ")", open + 1);
        const std::size_t length = close == std::string_view::npos ? std::string_view::npos : close - open - 1;
        return Trimmed(text.substr(open + 1, length)) + " CLOSE";
    }
    case K::okOpen:
    case K::okClose:
    case K::okCommit:
    case K::okRollback:
        return CutBefore(text, std::string_view("\0\n\r;", 4));
    default:
        return std::string(text.substr(Start, End - Start));
    }
}

TStatementOutline::TKeywordChoice TStatementOutline::DefaultKeywords() {
    TKeywordChoice choice{};
    std::fill(choice.begin(), choice.begin() + okSelect, true);
    return choice;
}

void TStatementOutline::SelectKeywords(const TKeywordChoice& Choice) {
    static_assert(okKeywordCount <= 32);
    FPattern.clear();
    FChoice = 0;
    for (std::size_t k = 0; k < Choice.size(); ++k) {
        if (!Choice[k])
            continue;
        if (!FPattern.empty())
            FPattern += '|';
        FPattern += kOutlineKeywords[k];
        FChoice |= std::uint32_t(1) << k;
    }
}

std::shared_ptr<const TStatementOutline::TPrepared> TStatementOutline::Prepared(std::uint32_t Choice) {
    // Every editor chooses its keywords when it is made, most of them the same ones, and few ever
    // build an outline: what a choice needs is made once, when an outline of it is first built.
    static std::mutex made;
    static std::map<std::uint32_t, std::shared_ptr<const TPrepared>> madeFor;
    const std::lock_guard lock(made);
    std::shared_ptr<const TPrepared>& shared = madeFor[Choice];
    if (shared)
        return shared;
    std::vector<TPrepared::TFoldedKeyword> keywords;
    std::vector<std::uint16_t> firsts;
    std::vector<std::uint32_t> pairs;
    for (std::size_t k = 0; k < kOutlineKeywords.size(); ++k) {
        if (!(Choice >> k & 1))
            continue;
        const std::string_view keyword = kOutlineKeywords[k];
        keywords.push_back({FoldedCodes(keyword), static_cast<int>(k)});
        const std::uint16_t first = FuzzyFold(static_cast<unsigned char>(keyword[0]));
        firsts.push_back(first);
        pairs.push_back(static_cast<std::uint32_t>(first) << 16 | FuzzyFold(static_cast<unsigned char>(keyword[1])));
    }
    shared = std::make_shared<const TPrepared>(TPrepared{std::move(keywords), StartPairsOf(firsts, pairs)});
    return shared;
}

std::size_t TStatementOutline::LongestKeywordAt(const TPrepared& Prepared, std::string_view Text, std::size_t At,
                                                int& Keyword) {
    const std::size_t size = Text.size();
    // The character at `at`, folded; `at` moves past it.
    const auto foldedAt = [&](std::size_t& at) {
        std::size_t length = 0;
        const std::uint16_t folded = FoldedCharAt(Text, at, length);
        at += length;
        return folded;
    };
    std::size_t afterFirst = At;
    const std::uint16_t first = foldedAt(afterFirst);
    std::size_t longest = 0;
    for (const TPrepared::TFoldedKeyword& keyword : Prepared.Keywords) {
        const std::vector<std::uint16_t>& codes = keyword.Codes;
        if (codes[0] != first)
            continue;
        std::size_t at = afterFirst, k = 1;
        while (k < codes.size() && at < size && foldedAt(at) == codes[k])
            ++k;
        if (k == codes.size() && at - At > longest) {
            longest = at - At;
            Keyword = keyword.Keyword;
        }
    }
    return longest;
}

bool TStatementOutline::FindKeyword(const TPrepared& Prepared, int Row, std::string_view Text,
                                    const THitTest& Counts, std::size_t& Start, std::size_t& End, int& Keyword) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(Text.data());
    const std::size_t last = Text.empty() ? 0 : Text.size() - 1;
    // A character starts at From; no hit that counts begins before it.
    std::size_t from = 0;
    for (std::size_t at = 0;; ++at) {
        at = Prepared.StartPairs.Next(bytes, std::max(at, from), last);
        if (at >= last)
            return false;
        const std::size_t length = LongestKeywordAt(Prepared, Text, at, Keyword);
        if (length == 0)
            continue;
        // Whether a character starts at At: one starts after any byte that leads none (a character
        // of its own or a trail), so the walk begins at the last such byte before At.
        std::size_t character = at;
        while (character > from && cp932::IsLeadByte(bytes[character - 1]))
            --character;
        while (character < at)
            character += CharLengthAt(Text, character);
        from = character;
        if (character != at)
            continue;
        Start = at;
        End = at + length;
        if (OutlineHitStandsAlone(Text, Start, End) && (!Counts || Counts(Row, Text, Start)))
            return true;
        from = End; // matching goes on after a hit that does not count
    }
}

TOutline TStatementOutline::Build(const TRowAttributeStringList& Rows, const THitTest& Counts) const {
    TOutline outline;
    if (FPattern.empty())
        return outline;
    const std::shared_ptr<const TPrepared> prepared = Prepared(FChoice);
    std::string joined; // the text of a wrapped line
    const int count = Rows.Count();
    for (int row = 0; row < count; ++row) {
        std::string_view text = Rows.Text(row);
        if (Rows.GetRowAttribute(row) == 1 && row + 1 < count) {
            joined.assign(text);
            joined += Rows.Text(row + 1);
            text = joined;
        }
        std::size_t start = 0, end = 0;
        int keyword = 0;
        if (FindKeyword(*prepared, row, text, Counts, start, end, keyword))
            outline.push_back({OutlineEntryText(text, keyword, start, end), row, keyword});
    }
    return outline;
}
