#pragma once
// The searches and replacements of a grep run on a whole text whose lines end in CR LF, shared by
// the work editor and the worker threads of a run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TTextMatcher;

// One hit: its row (= line, the work editor does not wrap), its 0-based byte column in the row and
// the whole line that holds it.
struct TGrepHit {
    int Row = 0;
    int Col = 0;
    std::string LineText;
};

// Every hit of the matcher in the text, in text order; stops early once Cancelled says so. Raises
// what the matcher raises. A hit that takes one of the Placeholders (offsets of "?" standing for
// characters the text has no form for, in order) is none: those characters match nothing typed.
std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text,
                                    const std::function<bool()>& Cancelled = {},
                                    const std::vector<std::size_t>& Placeholders = {});

// Where the breaks of a replaced text come from. In: the text's own breaks by line-end code (empty when
// all are alike); out: the result's, those kept from the text with their codes and those a replacement
// brought with NewBreak. Kept is false when a hit took one byte of a CR LF and left the other.
struct TGrepReplacedBreaks {
    std::vector<std::uint8_t> Breaks;
    std::uint8_t NewBreak = 1;
    bool Kept = true;
};

// Replaces every hit, line by line when ByRow, else over the whole text; the replacement's groups are
// expanded by a matcher that has them. The result has CR LF breaks, a replacement's too, and keeps the
// text's final line break, or its lack. Returns the number of replacements; Result and Breaks are left
// as they were when there is none.
int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::string& Result, TGrepReplacedBreaks* Breaks = nullptr);
