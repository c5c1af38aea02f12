#pragma once
// The first line of a text.
#include <string>

// The text up to its first line break (CR LF).
std::string FirstLineOf(std::string Word);
