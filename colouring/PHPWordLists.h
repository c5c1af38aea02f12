#pragma once
// The built-in word lists of the PHP colouring, in the order they are added.
#include <initializer_list>

namespace PHPWordLists {
extern const std::initializer_list<const char*> kReserveWords;
extern const std::initializer_list<const char*> kReserveWords2; // operators and language constructs
extern const std::initializer_list<const char*> kReserveWords3; // built-in function names
extern const std::initializer_list<const char*> kReserveWords4; // HTML element names
} // namespace PHPWordLists
