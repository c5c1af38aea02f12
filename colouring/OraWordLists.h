#pragma once
// The built-in word lists of the parameter-file colouring, in the order they are added.
#include <initializer_list>

namespace OraWordLists {
// Parameter names, and "=", "(" and ")", which the one-character symbol tokens match.
extern const std::initializer_list<const char*> kReserveWords;
extern const std::initializer_list<const char*> kConstantWords; // ADDRESS_LIST is added twice
} // namespace OraWordLists
