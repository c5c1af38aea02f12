#pragma once
// Small helpers over Shift-JIS byte strings. Positions are 1-based byte positions.
#include <string>
#include <string_view>

// How many of the first min(size, n) bytes of s equal ch.
int CharCountUpTo(std::string_view S, char Ch, int N);
// True when Index is the first byte of a double-byte character, scanning from the start.
bool IsLeadByteAt(std::string_view S, int Index);
// True when Index is the second byte of a double-byte character.
bool IsTrailByteAt(std::string_view S, int Index);
// The byte at Pos, or '\0' outside the string.
char GetCharAt(std::string_view S, int Pos);
// True when Sub is not empty and occurs in S at a position that starts a character.
bool DBCSContains(std::string_view Sub, std::string_view S);

inline int IntMax(int A, int B) { return A > B ? A : B; }
inline int IntMin(int A, int B) { return A < B ? A : B; }

// -1 for an empty string; otherwise the width of the leading blanks: 1 per space, 2 per
// ideographic space.
int BlankPrefixWidth(std::string_view S);
// S without its leading bytes up to 32 and ideographic spaces.
std::string TrimLeftBlanks(std::string_view S);

// Fills Lines (cleared first, inside one update) with the lines of Text split at CR, LF or CR LF.
// Lines needs BeginUpdate, EndUpdate, Clear, Add, Count and Put.
template <class TStrings> void TextToStrings(std::string_view Text, TStrings& Lines);

namespace dbcs_detail {
// The number of lines TextToStrings makes room for: the LF bytes, plus one when Text does not end in LF.
int CountTextLines(std::string_view Text);
// Calls onLine(line) for each line of Text split at CR, LF or CR LF.
template <class OnLine> void SplitLines(std::string_view Text, OnLine onLine) {
    std::size_t start = 0;
    const std::size_t n = Text.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && Text[end] != '\r' && Text[end] != '\n')
            ++end;
        onLine(std::string(Text.substr(start, end - start)));
        if (end < n && Text[end] == '\r' && end + 1 < n && Text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}
} // namespace dbcs_detail

template <class TStrings> void TextToStrings(std::string_view Text, TStrings& Lines) {
    Lines.BeginUpdate();
    Lines.Clear();
    if (!Text.empty()) {
        const int counted = dbcs_detail::CountTextLines(Text);
        for (int i = 0; i < counted; ++i)
            Lines.Add(std::string());
        int index = 0;
        dbcs_detail::SplitLines(Text, [&](std::string line) {
            if (index < Lines.Count())
                Lines.Put(index, line);
            else
                Lines.Add(line);
            ++index;
        });
    }
    Lines.EndUpdate();
}
