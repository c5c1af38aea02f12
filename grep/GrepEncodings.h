#pragma once
// The grep window's encoding and line-end lists: the read list (eight encodings and "自動判別"), the
// target list of the encoding conversion (the eight encodings), the target line ends, and the short
// names the conversion's result rows use.
#include "encoding/SearchOptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The entries of the read list, "自動判別" last; the target list is the first eight.
const QStringList& GrepEncodingEntries();
inline constexpr int kAutoReadIndex = 8;
inline constexpr int kShiftJISTargetIndex = 2;
// The stored code of a read-list entry (for example 9 for "自動判別"); 9 for an index off the list.
int StoredCodeOfReadIndex(int Index);
// The editor encoding code a read-list or target-list entry loads or writes with; 9 (automatic)
// when the index is off the list.
std::uint8_t EncodingCodeOfIndex(int Index);

// "無変換", "CR + LF", "CR ONLY", "LF ONLY": index 0 keeps the line end, 1 to 3 are the line-end codes.
const QStringList& GrepLineEndEntries();

// The name a conversion's result row starts with: "UTF8", "UNIC", "SJIS" and so on.
QString ShortEncodingName(std::uint8_t Code);

// The search option set of the three check boxes.
TMorvaExSearchOptions GrepSearchOptions(bool MatchCase, bool Regexp, bool WholeWord);
