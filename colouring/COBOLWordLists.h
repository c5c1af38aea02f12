#pragma once
// The built-in word lists of the COBOL colouring, in the order they are added.
#include <initializer_list>

namespace COBOLWordLists {
extern const std::initializer_list<const char*> kReserveWords;
extern const std::initializer_list<const char*> kVerbs;
} // namespace COBOLWordLists
