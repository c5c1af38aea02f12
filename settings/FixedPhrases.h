#pragma once
// The ten fixed phrases: Shift-JIS texts of any number of lines (CR LF inside), numbered 1 to 10,
// read from the values "KeySQL1" to "KeySQL10" of the key TEIKEI under the program's key.
#include <string>

inline constexpr int kFixedPhraseCount = 10;

// Phrase Number (1 to 10); empty for any other number.
const std::string& FixedPhrase(int Number);
void SetFixedPhrase(int Number, const std::string& Text);
// Reads the ten values; an absent value takes its default ("%D", "%T", "次回は、%Dの予定です。",
// then empty).
void LoadFixedPhrases();
