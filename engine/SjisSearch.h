#pragma once
// Plain search in Shift-JIS text: forwards or backwards from the current hit, optionally blind to
// case (also of full-width Latin, Greek and Cyrillic letters and roman numerals), to the width of
// letters and kana, matching whole words only, and letting line ends or blanks stand between the
// searched characters. Hits always start and end on character boundaries.
#include "engine/EngineSearchOptions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The current hit: on entry where the search starts, on success the new hit. Byte offsets.
struct TSearchRange {
    std::int32_t Start = 0;
    std::int32_t Length = 0;
};

// The word tables: true for the bytes that separate words ("_" among them).
extern const std::array<bool, 256> WordDelimiters;
// The upper case of every single byte (ASCII letters only: the system's ANSI code page is CP932).
extern const std::array<unsigned char, 256> SearchUpperTable;
// The full-width form of every single byte as a Shift-JIS code (lead << 8 | trail); bytes without
// one keep their own value (below 0x100).
extern const std::array<std::uint16_t, 256> ZenkakuTable;

// A half-width katakana's full-width counterpart: the low byte of its JIS X 0208 code in row 0x25,
// and whether it takes the sound marks.
struct TKanaVoiced {
    unsigned char Low = 0;
    bool Voiced = false;
};
// Indexed by byte - 0xA6 for the half-width katakana 0xA6-0xDD (0xB0, the prolonged sound mark, is
// no kana and holds zero).
extern const std::array<TKanaVoiced, 0xDE - 0xA6> KanaVoicedTable;

// The standard conversion of a JIS X 0208 code to Shift-JIS.
constexpr std::uint16_t JisToSJis(std::uint16_t Code) {
    const unsigned j1 = Code >> 8;
    const unsigned j2 = Code & 0xFF;
    const unsigned s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const unsigned s2 = j2 + ((j1 & 1) ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
    return static_cast<std::uint16_t>(s1 << 8 | s2);
}

// Whether a half-width kana and the sound mark after it form one character.
bool IsCombiningPair(unsigned char Kana, unsigned char Mark);
// The full-width code of such a pair.
std::uint16_t CombinedKana(unsigned char Kana, unsigned char Mark);
// The capital of a double-byte letter (full-width Latin, Greek, Cyrillic, small roman numerals);
// any other code stays itself.
std::uint16_t DbcsUpper(std::uint16_t Code);

// S with every half-width character in its full-width form; kana with their sound marks combine.
std::string ToZenkaku(std::string_view S);

// The search proper: the offset of the hit in Text with Range.Length set to its length, or nothing.
std::optional<int> FindTextPos(std::string_view Text, TSearchRange& Range, std::string_view SearchValue,
                               TSearchOptions Options);
// True with Range set to the hit; false for an empty text or search text, an invalid range or no
// hit (Range may then have moved).
bool SearchText(std::string_view Text, TSearchRange& Range, std::string_view SearchValue, TSearchOptions Options);
