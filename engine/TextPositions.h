#pragma once
// Display columns of Shift-JIS row text: a double-byte character takes two columns, a tab the
// columns up to the next tab stop (with word wrap never past the wrap width), any other byte one.
// The column attribute string gives one character per column: '1' a character, '2' a delimiter,
// '3' a tab's filler, '4' and '5' the two halves of a double-byte character.
#include "engine/EditorWrap.h"

#include <string>
#include <string_view>

// Columns a tab takes when Used columns precede it.
int TabAdvance(int Used, const TColumnRule& Rule);
// Text with every tab replaced by the spaces of its columns; Text itself when it has no tab.
std::string ExpandTabs(std::string_view Text, const TColumnRule& Rule);
// Appends Text with its tabs replaced so to Out (the tab stops count from where Text starts).
void AppendExpandedTabs(std::string_view Text, const TColumnRule& Rule, std::string& Out);
// Width of Text in columns; its byte length when it has no tab.
int ExpandedLength(std::string_view Text, const TColumnRule& Rule);
// The column attributes of a row text. Building stops after the character that reaches
// LineColumnLimit columns (WrapByte + 3 with word wrap).
inline constexpr int LineColumnLimit = 32768;
void RowColumnAttributes(std::string_view Text, const TColumnRule& Rule, std::string& Attributes);

// For a selection starting at the 1-based column Position: the 1-based index of its first byte (a
// double-byte character cut by the start is left out, a start in a tab's filler moves behind it).
int StartColToIndex(std::string_view Attributes, int Position);
// For a selection ending at the 1-based column Position: the 1-based index of its last byte (a
// double-byte character cut by the end is taken whole, an end in a tab's filler takes the tab).
int EndColToIndex(std::string_view Attributes, int Position);

// Columns of the leading spaces, ideographic spaces and tabs; -1 for an empty text.
int LeadingBlankWidth(std::string_view Text, const TColumnRule& Rule);
// The leading run of spaces, ideographic spaces (0x81 0x40) and tabs.
std::string_view LeadingBlanks(std::string_view Text);

// The 0-based byte index of the character at the 0-based column Col (a trail byte's column and a
// tab's filler belong to their character), at most Length; Length for a column past the attributes.
int ColumnByteIndex(std::string_view Attributes, int Col, int Length);
