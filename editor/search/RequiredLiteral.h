#pragma once
// The text every match of a simple regular expression (Ruby syntax, Shift-JIS) must contain, so a
// search can skip to it before running the full matcher.
#include <string>
#include <string_view>

// The longest run of literal characters every match contains, or an empty string when the pattern
// is not simple enough to prove one. Simple means a plain sequence of literal characters,
// escaped punctuation, ".", "\d", "\w", "\h", non-negated bracket expressions without escapes,
// plain capture groups "(...)" of these (a quantified group proves nothing) and the quantifiers "*",
// "+", "?" and "{m,n}": no other groups, alternatives, anchors, back-references or control
// characters. No such pattern matches a line break, so each match lies in one line, where an LF
// after a byte that may lead a double-byte character does not end a line: "." and classes take
// such an LF as the character's trail byte.
// Blind to case, only a run without double-byte characters counts, its ASCII letters in either case
// (no other character of the text folds to one).
std::string RequiredLiteral(std::string_view pattern, bool matchCase);

// Whether every match of the pattern ends with its required literal: the pattern's last atom
// closes the literal's run, unquantified and outside any group.
bool EndsEveryMatch(std::string_view pattern, std::string_view literal);

// The first occurrence of the literal at or after `from`, or npos; with foldLetters its ASCII letters
// are found in either case. Places are looked at sixteen at a time by the literal's first and last
// bytes, so long runs of text without them pass quickly.
std::size_t FindLiteral(std::string_view text, std::string_view literal, std::size_t from, bool foldLetters = false);
