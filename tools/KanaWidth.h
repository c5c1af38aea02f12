#pragma once
// Width, case and kana conversions of Shift-JIS text.
//
// Two families: the class conversions work with the editor's own tables and touch one class of
// character at a time (digits, Latin letters, katakana, symbols); the whole-text conversions change
// every character that has the wanted form. Neither ever cuts a double-byte character, and a lone
// lead byte at the end of the text is kept as it is.
#include <string>
#include <string_view>

// The classes of the class conversions.
struct TCharClasses {
    bool Digits = false;
    bool Letters = false;
    bool Katakana = false;
    bool Symbols = false;
};

// Half width to full width and back, one class each.
std::string DigitsToFullWidth(std::string_view Text);
std::string LettersToFullWidth(std::string_view Text);
std::string SymbolsToFullWidth(std::string_view Text);
// Half-width katakana (with their sound marks) and the half-width kana punctuation to full width.
std::string KatakanaToFullWidth(std::string_view Text);
std::string DigitsToHalfWidth(std::string_view Text);
std::string LettersToHalfWidth(std::string_view Text);
std::string SymbolsToHalfWidth(std::string_view Text);
// Full-width katakana to half width; voiced kana become the base and a sound mark.
std::string KatakanaToHalfWidth(std::string_view Text);

// The chosen classes in the order digits, letters, katakana, symbols.
std::string ConvertClasses(std::string_view Text, const TCharClasses& Classes, bool ToFullWidth);

// The conversion codes of the selection commands.
enum TConvertCode {
    ccUpper = 1,
    ccLower = 2,
    ccFullWidth = 3,
    ccHalfWidth = 4,
    ccKatakana = 5,
    ccHiragana = 6,
    ccJoinBlanks = 15,
    ccIdeographicBlanks = 16,
};

std::string ToUpperCase(std::string_view Text);
std::string ToLowerCase(std::string_view Text);
// Every class to full width, or every class to half width.
std::string ToFullWidth(std::string_view Text);
std::string ToHalfWidth(std::string_view Text);
// Full-width kana; a kana whose counterpart has no Shift-JIS code stays as it is.
std::string HiraganaToKatakana(std::string_view Text);
std::string KatakanaToHiragana(std::string_view Text);
// Runs of blanks become one blank.
std::string JoinBlankRuns(std::string_view Text);
// Every ideographic blank becomes one half-width blank.
std::string IdeographicBlanksToHalfWidth(std::string_view Text);

// The conversion of a code; other codes leave the text as it is.
std::string ConvertText(std::string_view Text, int Code);

// The standard transforms between a JIS X 0208 code and its Shift-JIS code (both as 16-bit values).
unsigned JisToSjis(unsigned Jis);
unsigned SjisToJis(unsigned Sjis);
