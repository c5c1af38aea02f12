/*
 * Edits Shift-JIS lines by turning a mode and a count into a byte index and cutting or inserting
 * there. The index is found by walking from the line's start in steps of CharLength, because a
 * byte seen alone does not tell whether it begins a character. The two functions that remove
 * breaks and empty lines need no such walk, as CR and LF are never the second byte of a character.
 */
#include "mainwindow/LineEditing.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <exception>

namespace {

// The byte length of the character at Pos, as the code page decodes it: a lead byte followed by a
// byte that may stand second is one character, any other byte is one alone.
std::size_t CharLength(std::string_view Line, std::size_t Pos) {
    // A lead byte at the very end counts as one byte, so a walk in these steps never passes the
    // line's end.
    if (Pos + 1 < Line.size() && cp932::IsLeadByte(static_cast<unsigned char>(Line[Pos])) &&
        cp932::IsTrailByte(static_cast<unsigned char>(Line[Pos + 1])))
        return 2;
    return 1;
}

std::size_t NonNegative(int Value) { return Value < 0 ? 0 : static_cast<std::size_t>(Value); }

} // namespace

std::size_t CharBoundaryAtOrBefore(std::string_view Line, std::size_t Pos) {
    if (Pos >= Line.size())
        return Line.size();
    std::size_t At = 0;
    while (true) {
        // In a line of two double-byte characters with Pos 3, At moves from 0 to 2; the next step
        // would reach 4, past Pos, so the result is 2.
        const std::size_t Next = At + CharLength(Line, At);
        if (Next > Pos)
            return At;
        At = Next;
    }
}

std::size_t ByteIndexOfChar(std::string_view Line, std::size_t Count) {
    std::size_t At = 0;
    for (; Count > 0 && At < Line.size(); --Count)
        At += CharLength(Line, At);
    return At;
}

std::size_t FindAtCharBoundary(std::string_view Line, std::string_view Text) {
    if (Text.empty())
        return std::string_view::npos;
    // Stepping by characters keeps a search for a backslash (0x5C) from matching the second byte
    // of ソ, which is 0x83 0x5C.
    for (std::size_t At = 0; At + Text.size() <= Line.size(); At += CharLength(Line, At))
        if (Line.compare(At, Text.size(), Text) == 0)
            return At;
    return std::string_view::npos;
}

std::string InsertAtPosition(const std::string& Line, int Mode, const std::string& Text, int Position) {
    std::size_t At;
    switch (Mode) {
    case imLineHead:
        At = 0;
        break;
    case imLineEnd:
        At = Line.size();
        break;
    case imAfterBytes:
        At = CharBoundaryAtOrBefore(Line, NonNegative(Position));
        break;
    case imAfterChars:
        At = ByteIndexOfChar(Line, NonNegative(Position));
        break;
    default:
        return Line;
    }
    std::string Result = Line;
    Result.insert(At, Text);
    return Result;
}

std::string DeleteAtPosition(const std::string& Line, int Mode, int Direction, int Count, const std::string& Text) {
    // Towards the end, N + 1 units stay: "abcdef" with Count 2 gives "cdef" when cut from the head
    // and "abc" when cut to the end. A negative Count works as 0.
    const std::size_t N = NonNegative(Count);
    const bool FromHead = Direction == ddFromHead;
    switch (Mode) {
    case dmBytes:
        return FromHead ? Line.substr(CharBoundaryAtOrBefore(Line, N))
                        : Line.substr(0, CharBoundaryAtOrBefore(Line, N + 1));
    case dmChars:
        return FromHead ? Line.substr(ByteIndexOfChar(Line, N)) : Line.substr(0, ByteIndexOfChar(Line, N + 1));
    case dmFirstText: {
        // For "XY" in "abcXYd" the cut from the head leaves "XYd", the cut to the end "abcX".
        const std::size_t Found = FindAtCharBoundary(Line, Text);
        if (Found == std::string::npos)
            return Line;
        // Towards the end the line keeps the match's first byte, or nothing of it when that byte
        // starts a double-byte character.
        return FromHead ? Line.substr(Found) : Line.substr(0, CharBoundaryAtOrBefore(Line, Found + 1));
    }
    default:
        return Line;
    }
}

void ChangeEachLine(TStrings& Lines, const std::function<std::string(const std::string&)>& Change) {
    Lines.BeginUpdate();
    for (int i = 0; i < Lines.Count(); ++i) {
        // Caught line by line, so that one failure does not stop the rest and EndUpdate is still
        // reached.
        try {
            Lines.Put(i, Change(Lines.Get(i)));
        } catch (const std::exception&) {
        }
    }
    Lines.EndUpdate();
}

bool RemoveLineBreaks(std::string_view Text, std::string& Result) {
    // Tested before Result is cleared, which keeps the caller's text on a refusal.
    if (Text.size() >= kMaxLineBreakRemoval)
        return false;
    Result.clear();
    Result.reserve(Text.size());
    std::size_t From = 0;
    // Only whole pairs go; a CR or LF standing alone is copied with the text around it.
    for (std::size_t Found; (Found = Text.find("\r\n", From)) != std::string_view::npos; From = Found + 2)
        Result.append(Text.substr(From, Found - From));
    Result.append(Text.substr(From));
    return true;
}

std::string RemoveEmptyLines(const TStrings& Lines) {
    std::string Result;
    for (int i = 0; i < Lines.Count(); ++i) {
        const std::string Line = Lines.Get(i);
        if (!Line.empty())
            Result.append(Line).append("\r\n");
    }
    return Result;
}
