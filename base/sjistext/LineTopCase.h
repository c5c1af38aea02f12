#pragma once
// The case of the first character of a line after its leading blanks, on Shift-JIS bytes.
#include <string>

// The line with the first character after its leading blanks in upper or lower case (a double-byte
// character is left as it is; leading tabs stay tabs).
std::string ChangeRowTopCaseLine(const std::string& Line, bool Upper, int TabWidth);
