#pragma once
// The texts every match of a simple regular expression (Ruby syntax, Shift-JIS) must contain one of,
// so a search can skip to them before running the full matcher.
#include <string>
#include <string_view>
#include <vector>

// A set of texts, each a literal run of characters: every match holds at least one of them.
using TRequiredLiterals = std::vector<std::string>;

// The best set the pattern proves, or an empty one when the pattern is not simple enough to prove
// one. Simple means literal characters, escaped punctuation, ".", "\d", "\w", "\h", non-negated
// bracket expressions without escapes, "^" and "$", capture groups "(...)" and groups "(?:...)", the
// alternatives "|" and the quantifiers "*", "+", "?" and "{m,n}": no look-arounds, options,
// back-references or control characters. No such pattern matches a line break, so each match lies
// in one line, where an LF after a byte that may lead a double-byte character does not end a line:
// "." and classes take such an LF as the character's trail byte.
// Runs are joined across groups and alternatives (so "(foo|bar)baz" proves "foobaz" or "barbaz"), up
// to a few texts; a set that would be too large, or an alternative that proves nothing, proves
// nothing. Of the sets proven, the one whose shortest text is longest wins, then the smaller one,
// then the one seldom in text.
// Blind to case, only runs without double-byte characters count, their ASCII letters in either case
// (no other character of the text folds to one).
TRequiredLiterals RequiredLiterals(std::string_view pattern, bool matchCase);

// Whether every match of the pattern ends with the literal: the pattern's last atom closes the
// literal's run, unquantified, outside any group and with no alternatives in the pattern.
bool EndsEveryMatch(std::string_view pattern, std::string_view literal);

// The first occurrence of the literal at or after `from`, or npos; with foldLetters its ASCII letters
// are found in either case. Places are looked at sixteen at a time by the literal's first and last
// bytes, so long runs of text without them pass quickly.
std::size_t FindLiteral(std::string_view text, std::string_view literal, std::size_t from, bool foldLetters = false);

// The first place at or after `from` where one of the literals stands, or npos; as FindLiteral, with
// the places of every literal looked at together.
std::size_t FindAnyLiteral(std::string_view text, const TRequiredLiterals& literals, std::size_t from,
                           bool foldLetters = false);
