#pragma once
// Character classes of Shift-JIS text for whole-word search: '0' delimiter, '1' single-byte word
// character, '2' half-width katakana, '3' full-width letter or digit, '4' full-width katakana,
// '5' hiragana, '6' kanji.
#include <string_view>

// Class of the character at the 1-based byte index; an index on a trail byte means its character.
// Indexes below 1 and beyond the text are delimiters.
char GetWordCharClass(std::string_view text, int index);

// True when the `length` bytes at the 1-based `position` form a whole word: the classes change at
// both edges, or both neighbours are delimiters.
bool IsWholeWordMatch(std::string_view text, int position, int length);
