#pragma once
// Stepping through Shift-JIS text one character at a time.
#include "platform/Cp932.h"

#include <cstddef>
#include <string_view>

// The byte length of the character at byte i: 2 for a lead byte with a trail byte after it, else 1.
inline std::size_t CharLengthAt(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && cp932::IsLeadByte(static_cast<unsigned char>(s[i])) &&
                   cp932::IsTrailByte(static_cast<unsigned char>(s[i + 1]))
               ? 2
               : 1;
}
