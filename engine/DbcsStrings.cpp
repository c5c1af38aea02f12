/*
 * Answers questions about Shift-JIS bytes, where a trail byte can have the value of a lead byte or
 * of an ASCII character. A byte's role therefore depends on what precedes it, so the lead and
 * trail tests scan from the start of the string, and the search and blank helpers step by whole
 * characters.
 */
#include "engine/DbcsStrings.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace {

// The 0-based start of the character holding byte i (0-based) of s.
std::size_t CharStartOf(std::string_view s, std::size_t i) {
    // In 83 83 41 the first two bytes form one character, so i = 1 gives 0 and i = 2 gives 2. A
    // lead byte at the very end counts as one byte wide, and an i past the end gives the size.
    std::size_t p = 0;
    while (p < s.size()) {
        const std::size_t width = cp932::IsLeadByte(static_cast<unsigned char>(s[p])) && p + 1 < s.size() ? 2 : 1;
        if (i < p + width)
            return p;
        p += width;
    }
    return p;
}

bool IsIdeographicSpaceAt(std::string_view s, std::size_t i) {
    return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40;
}

} // namespace

int CharCountUpTo(std::string_view S, char Ch, int N) {
    // A negative N counts nothing, and one beyond the size counts the whole string.
    const std::size_t limit = std::min(S.size(), static_cast<std::size_t>(std::max(N, 0)));
    return static_cast<int>(std::count(S.begin(), S.begin() + static_cast<std::ptrdiff_t>(limit), Ch));
}

bool IsLeadByteAt(std::string_view S, int Index) {
    if (Index < 1 || static_cast<std::size_t>(Index) > S.size())
        return false;
    const std::size_t i = static_cast<std::size_t>(Index - 1);
    return CharStartOf(S, i) == i && cp932::IsLeadByte(static_cast<unsigned char>(S[i]));
}

bool IsTrailByteAt(std::string_view S, int Index) {
    if (Index < 2 || static_cast<std::size_t>(Index) > S.size())
        return false;
    const std::size_t i = static_cast<std::size_t>(Index - 1);
    return CharStartOf(S, i) == i - 1;
}

char GetCharAt(std::string_view S, int Pos) {
    if (Pos < 1 || static_cast<std::size_t>(Pos) > S.size())
        return '\0';
    return S[static_cast<std::size_t>(Pos - 1)];
}

bool DBCSContains(std::string_view Sub, std::string_view S) {
    if (Sub.empty())
        return false;
    std::size_t p = 0;
    // Stepping by characters avoids false matches: in 83 5C the second byte equals a backslash,
    // but p goes from 0 to 2 and never tests it.
    while (p + Sub.size() <= S.size()) {
        if (S.compare(p, Sub.size(), Sub) == 0)
            return true;
        p += cp932::IsLeadByte(static_cast<unsigned char>(S[p])) ? 2 : 1;
    }
    return false;
}

int BlankPrefixWidth(std::string_view S) {
    if (S.empty())
        return -1;
    // The bytes 20 81 40 41 give 1 + 2 = 3.
    int width = 0;
    std::size_t i = 0;
    while (i < S.size()) {
        if (S[i] == ' ') {
            width += 1;
            i += 1;
        } else if (IsIdeographicSpaceAt(S, i)) {
            width += 2;
            i += 2;
        } else {
            break;
        }
    }
    return width;
}

std::string TrimLeftBlanks(std::string_view S) {
    std::size_t i = 0;
    while (i < S.size()) {
        if (static_cast<unsigned char>(S[i]) <= 32)
            i += 1;
        else if (IsIdeographicSpaceAt(S, i))
            i += 2;
        else
            break;
    }
    return std::string(S.substr(i));
}

int dbcs_detail::CountTextLines(std::string_view Text) {
    // Text must not be empty, because back() is read; TextToStrings checks that first. Lone CRs
    // are not counted, so a, CR, b gives 1 and TextToStrings adds the second line itself.
    const int lf = static_cast<int>(std::count(Text.begin(), Text.end(), '\n'));
    return Text.back() == '\n' ? lf : lf + 1;
}
