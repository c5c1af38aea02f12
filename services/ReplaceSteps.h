#pragma once
// The step of the caret past a match the user chose not to replace: one whole Shift-JIS character,
// so that the next search never starts on the trail byte of a double-byte character.
#include <string_view>

// Bytes from Offset in Line to the next character: 2 for a double-byte character and for the line
// break after the last byte of the line (CR LF), else 1.
int CharacterStepAt(std::string_view Line, int Offset);
