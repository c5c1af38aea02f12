#pragma once
// The ten fixed phrases: Shift-JIS texts of any number of lines (CR LF inside), numbered 1 to 10,
// read from the values "KeySQL1" to "KeySQL10" of the key TEIKEI under the program's key.
#include <QPoint>

#include <array>
#include <string>

inline constexpr int kFixedPhraseCount = 10;

// Phrase Number (1 to 10); empty for any other number.
const std::string& FixedPhrase(int Number);
void SetFixedPhrase(int Number, const std::string& Text);
// Reads the ten values; an absent value takes its default ("%D", "%T", "次回は、%Dの予定です。",
// then empty).
void LoadFixedPhrases();
// Writes the ten texts to "KeySQL1" to "KeySQL10"; false when the key or a value could not be
// written (the store itself is left as it is: reload it to see what the registry holds).
bool SaveFixedPhrases(const std::array<std::string, kFixedPhraseCount>& Texts);

// The phrase palette's place, "TeikeiLeft" and "TeikeiTop" of the key MAIN; Default where either is
// absent or no number.
QPoint ReadPhrasePalettePosition(const QPoint& Default);
void WritePhrasePalettePosition(const QPoint& At);
