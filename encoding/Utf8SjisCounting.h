#pragma once
// Well-formed UTF-8 straight to Shift-JIS (code page 932), counting the characters that have no code
// of their own: the bytes and the count of WideToSJIS(the decoded text, &lost) without the wide copy.
#include <cstddef>
#include <string>
#include <string_view>

// False, with `out` undefined, at the first malformed or cut-off sequence: the caller then takes the
// way through wide text, whose decoder decides what such bytes become.
bool UTF8ToSJISCounting(std::string_view text, std::string& out, std::size_t& lost);
