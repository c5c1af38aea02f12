#pragma once
// The built-in word lists of the SQL and PL/SQL colouring, in the order they are added.
#include <initializer_list>

namespace SQLWordLists {
extern const std::initializer_list<const char*> kReserveWords;
extern const std::initializer_list<const char*> kConstantWords;
extern const std::initializer_list<const char*> kVerbWords; // HEXTORAW is added twice
extern const std::initializer_list<const char*> kCommitWords;
extern const std::initializer_list<const char*> kDMLWords;
extern const std::initializer_list<const char*> kTagElements;
} // namespace SQLWordLists
