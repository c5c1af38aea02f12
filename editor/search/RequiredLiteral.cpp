#include "editor/search/RequiredLiteral.h"

#include "platform/Cp932.h"
#include "encoding/LiteralScan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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

} // namespace

std::string RequiredLiteral(std::string_view p, bool matchCase) {
    std::string best, run;
    auto endRun = [&] {
        if (run.size() > best.size() || (!run.empty() && run.size() == best.size() && Rarity(run) > Rarity(best)))
            best = run;
        run.clear();
    };
    // For each open group, the longest run and the run in progress where it opened: a quantified
    // group may be missing from a match, so what was found inside it is dropped again.
    std::vector<std::pair<std::string, std::string>> groups;
    std::size_t i = 0;
    while (i < p.size()) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '(') {
            // A plain capture group; "(?" opens options, look-arounds and named groups.
            if (i + 1 < p.size() && p[i + 1] == '?')
                return {};
            groups.emplace_back(best, run);
            ++i;
            continue;
        }
        if (c == ')') {
            if (groups.empty())
                return {};
            const std::size_t q = QuantifierLength(p, i + 1);
            if (q == std::string_view::npos)
                return {};
            if (q > 0) {
                std::tie(best, run) = std::move(groups.back());
                endRun();
            }
            groups.pop_back();
            i += 1 + q;
            continue;
        }
        std::size_t length = 1;
        std::string literal; // empty: the atom is a character class
        if (c < 0x20)
            return {};
        if (c == '\\') {
            // Escaped metacharacters are literal; "\d", "\w" and "\h" are classes; anything else is
            // beyond this scan.
            const char e = i + 1 < p.size() ? p[i + 1] : '\0';
            length = 2;
            if (e != 'd' && e != 'w' && e != 'h') {
                if (e == '\0' || kEscapedLiteral.find(e) == std::string_view::npos)
                    return {};
                literal.assign(1, e);
            }
        } else if (c == '[') {
            length = BracketLength(p, i);
            if (length == 0)
                return {};
        } else if (kMeta.find(char(c)) != std::string_view::npos) {
            if (c != '.')
                return {};
        } else if (cp932::IsLeadByte(c)) {
            if (i + 1 >= p.size() || !cp932::IsTrailByte(static_cast<unsigned char>(p[i + 1])))
                return {};
            length = 2;
            literal.append(p.substr(i, 2));
        } else {
            literal.push_back(char(c));
        }
        i += length;
        // A quantifier makes its atom optional or repeated.
        const std::size_t q = QuantifierLength(p, i);
        if (q == std::string_view::npos)
            return {};
        const bool quantified = q > 0;
        i += q;
        const auto first = literal.empty() ? 0 : static_cast<unsigned char>(literal[0]);
        // Blind to case, an ASCII letter is found in either case (FindLiteral); a double-byte character
        // may have case forms of its own and ends the run.
        const bool folds = !matchCase && (literal.size() > 1 || first >= 0x80);
        if (literal.empty() || quantified || folds)
            endRun();
        else
            run += literal;
    }
    if (!groups.empty())
        return {};
    endRun();
    return best;
}

bool EndsEveryMatch(std::string_view pattern, std::string_view literal) {
    // The literal is the longest run, so a pattern ending in its text ends in that run; a run's
    // characters are written as themselves, except escaped ones, which the text test refuses.
    return !literal.empty() && pattern.ends_with(literal) &&
           (pattern.size() == literal.size() || pattern[pattern.size() - literal.size() - 1] != '\\');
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
