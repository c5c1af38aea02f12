#pragma once
// Plain substring search in Shift-JIS text that compares whole characters: an occurrence that
// would begin or end inside a double-byte character is no occurrence.
#include <cstddef>
#include <string>
#include <string_view>

// ASCII letters to lower case; trail bytes of double-byte characters are left alone.
std::string LowerAnsi(std::string_view text);

// The first character-aligned occurrence of the pattern at or after byte `from` (a character
// boundary) of the text, or npos. An empty pattern is never found.
std::size_t FindAligned(std::string_view text, std::string_view pattern, std::size_t from = 0);
