#pragma once
// Integers written as settings and INI files write them: an optional sign, then decimal digits, or
// hexadecimal digits after "$" or "0x" / "0X". Hexadecimal texts may use all 32 bits (a set top bit
// gives a negative number); decimal ones must fit a 32-bit integer.
#include <optional>
#include <string_view>

// The number, or nullopt for anything else (blanks included).
std::optional<int> TextToInteger(std::string_view Text);
// A stored number as the settings read it: leading blanks are passed over; anything that is no
// integer counts as 0.
int StoredInteger(std::string_view Text);
// A stored Boolean is read as a number and its lowest byte decides, so "2" is true while "256" and
// "TRUE" are false.
bool StoredBool(std::string_view Text);
// The default text of a Boolean setting counts as true when it is "1", "TRUE" or "YES" (any case).
bool DefaultTextToBool(std::string_view Text);
