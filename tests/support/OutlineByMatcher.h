#pragma once
// The outline entry of a row as the pattern matcher alone finds it, run over the whole row from its
// start: the first hit standing alone, matching going on after one that does not; the hit's keyword
// is the table's keyword its characters fold to one for one. The reference the outline's own search
// is held to by the tests and the fuzz target.
#include "editor/StatementOutline.h"
#include "editor/search/AWKStrEx.h"
#include "editor/search/SjisChars.h"
#include "platform/AWKStr.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace outline_reference {

// The characters of Text, each folded.
inline std::vector<std::uint16_t> FoldedChars(std::string_view Text) {
    std::vector<std::uint16_t> codes;
    for (std::size_t at = 0, length = 0; at < Text.size(); at += length) {
        length = CharLengthAt(Text, at);
        const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[at + K]); };
        codes.push_back(FuzzyFold(static_cast<std::uint16_t>(length == 2 ? byte(0) << 8 | byte(1) : byte(0))));
    }
    return codes;
}

// The index in the keyword table of the keyword Word folds to; -1 for none.
inline int KeywordIndexOf(std::string_view Word) {
    const std::vector<std::uint16_t> word = FoldedChars(Word);
    for (std::size_t k = 0; k < TStatementOutline::kOutlineKeywords.size(); ++k)
        if (FoldedChars(TStatementOutline::kOutlineKeywords[k]) == word)
            return static_cast<int>(k);
    return -1;
}

// The entry Matcher gives Row (its Row field 0); none when no hit stands alone.
inline std::optional<TOutlineEntry> EntryByMatcher(const TAWKStrEx& Matcher, std::string_view Row) {
    std::size_t start = 0, end = 0;
    for (std::size_t from = 0; from < Row.size() && Matcher.MatchFrom(Row, from, start, end); from = end) {
        if (end <= start)
            break;
        if (!OutlineHitStandsAlone(Row, start, end))
            continue;
        const int keyword = KeywordIndexOf(Row.substr(start, end - start));
        if (keyword < 0)
            break;
        return TOutlineEntry{OutlineEntryText(Row, keyword, start, end), 0, keyword};
    }
    return std::nullopt;
}

} // namespace outline_reference
