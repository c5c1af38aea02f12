#pragma once
// Character steps over Shift-JIS byte text that the line rewrites share: the length of the character
// at a place, a case-blind prefix test and one rewriting pass over a line.
#include "platform/Cp932.h"

#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sjis_lines {

// Byte length of the character at At: 2 for a complete double-byte character.
inline std::size_t CharLength(std::string_view Text, std::size_t At) {
    return cp932::IsLeadByte(static_cast<unsigned char>(Text[At])) && At + 1 < Text.size() ? 2 : 1;
}

// Prefix (lower case) stands at At, ASCII letters compared without case.
inline bool StartsWithNoCase(std::string_view Text, std::size_t At, std::string_view Prefix) {
    if (Text.size() - At < Prefix.size())
        return false;
    for (std::size_t Index = 0; Index < Prefix.size(); ++Index)
        if (std::tolower(static_cast<unsigned char>(Text[At + Index])) != Prefix[Index])
            return false;
    return true;
}

// One pass over a line: at each character Step may consume bytes and append their replacement;
// otherwise the character is copied.
inline std::string Rewrite(std::string_view Line,
                           const std::function<std::size_t(std::string_view, std::size_t, std::string&)>& Step) {
    std::string Out;
    for (std::size_t At = 0; At < Line.size();) {
        if (const std::size_t Taken = Step(Line, At, Out)) {
            At += Taken;
            continue;
        }
        const std::size_t Length = CharLength(Line, At);
        Out.append(Line, At, Length);
        At += Length;
    }
    return Out;
}

} // namespace sjis_lines
