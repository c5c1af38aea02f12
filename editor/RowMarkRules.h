#pragma once
// The rules behind the marks painted over a row, apart from the painting: which mark each byte of a
// Shift-JIS row takes and the column it stands at, and the text and width of own line numbers.
#include "engine/EditorWrap.h"

#include <functional>
#include <string>
#include <string_view>

enum class TByteMark {
    Control,           // a control character 1 to 26 other than tab
    DBSpace,           // the full-width space
    PlatformDependent, // a machine-dependent double-byte character
    DoubleByte,        // any other double-byte character
    HalfKana,          // half-width katakana
    HalfAlpha,         // A to Z, a to z
    Space,             // a half-width blank
    Tab,
    Bracket,           // a bracket of the pair shown
    HalfDigit,         // 0 to 9 in their own colour
    ZeroBar,           // the bar over a digit zero
};

// The marks switched on.
struct TMarkSwitches {
    bool Control = false, DBSpace = false, PlatformDependent = false, DoubleByte = false, HalfKana = false,
         HalfAlpha = false, Space = false, Tab = false, Bracket = false, HalfDigit = false, ZeroBar = false;
};

// Calls Visit for every marked character of Text, in order, with its 1-based byte index, the 0-based
// column it starts at and its mark; each character gets the first rule that applies, a double-byte
// character is visited at its lead byte only. IsBracket tells whether a 1-based index holds a bracket
// of the pair shown.
void ForEachByteMark(std::string_view Text, const TColumnRule& Rule, const TMarkSwitches& On,
                     const std::function<bool(int Index)>& IsBracket,
                     const std::function<void(int Index, int Col, TByteMark Mark)>& Visit);

// The 0-based column at which the 1-based byte Index starts: tabs to their stops, every other byte
// one column. An index past the end gives the text's width.
int ColumnOfByte(std::string_view Text, int Index, const TColumnRule& Rule);

// Number right-aligned in Columns characters; a longer number keeps its last digits.
std::string LineNumberText(int Number, int Columns);
// Digits of the left bar with own numbering: those of Largest, at least Column, at most 8.
int OwnNumberDigits(int Largest, int Column);
