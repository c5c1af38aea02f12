#pragma once
// The line editing of the Format menu as functions on Shift-JIS lines: insert or cut at a position
// of each line, trims, removing line breaks and empty lines. A byte position never splits a
// double-byte character: a position inside one moves to the character's first byte. Characters are
// counted as the code page decodes them, one UTF-16 unit each.
#include "platform/TStrings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Where the insert dialog puts its string.
enum TInsertMode { imCancelled = -1, imLineHead = 0, imLineEnd = 1, imAfterBytes = 2, imAfterChars = 3 };
// What the delete dialog cuts by, and from which side.
enum TDeleteMode { dmCancelled = -1, dmNone = 1, dmBytes = 2, dmChars = 3, dmFirstText = 4 };
enum TDeleteDirection { ddFromHead = 0, ddToEnd = 1 };

// The largest selection whose line breaks may be removed is one byte below this.
inline constexpr std::size_t kMaxLineBreakRemoval = 0x8000;
inline constexpr const char* kSelectionTooLong = "選択文字列が長すぎます。";

// The start of the character that holds byte Pos (Pos past the end gives the line's length).
std::size_t CharBoundaryAtOrBefore(std::string_view Line, std::size_t Pos);
// The byte index after the first Count characters; the line's length when it has fewer.
std::size_t ByteIndexOfChar(std::string_view Line, std::size_t Count);
// The first occurrence of Text that starts on a character of Line; npos when none (or Text empty).
std::size_t FindAtCharBoundary(std::string_view Line, std::string_view Text);

// Line with Text inserted by Mode at Position (bytes or characters); unchanged for other modes.
std::string InsertAtPosition(const std::string& Line, int Mode, const std::string& Text, int Position);
// Line cut by Mode and Direction with Count (b = Count + 1 counts from 1) or Text for the first-text
// mode; unchanged for other modes and when Text does not occur.
std::string DeleteAtPosition(const std::string& Line, int Mode, int Direction, int Count, const std::string& Text);

// Runs Change over every line; a line whose change fails stays as it was.
void ChangeEachLine(TStrings& Lines, const std::function<std::string(const std::string&)>& Change);

// The text without its CR LF pairs; false (Result untouched) when Text is too long to take.
bool RemoveLineBreaks(std::string_view Text, std::string& Result);
// The lines that are not empty, each followed by CR LF.
std::string RemoveEmptyLines(const TStrings& Lines);
