/*
 * Changes the case of a line's first non-blank character, copying the leading blanks and the rest
 * unchanged; with Upper, a tab followed by "abc" becomes the tab and "Abc".
 */
#include "base/sjistext/LineTopCase.h"

#include "platform/Cp932.h"

#include <cctype>

std::string ChangeRowTopCaseLine(const std::string& Line, bool Upper, int TabWidth) {
    std::size_t Blanks = 0;
    int Column = 0;
    while (Blanks < Line.size()) {
        if (Line[Blanks] == ' ') {
            ++Column, ++Blanks;
        } else if (Line[Blanks] == '\t') {
            Column = TabWidth > 0 ? (Column / TabWidth + 1) * TabWidth : Column + 1;
            ++Blanks;
        } else if (Line.compare(Blanks, 2, "\x81\x40") == 0) {
            Column += 2, Blanks += 2;
        } else {
            break;
        }
    }
    if (Blanks >= Line.size())
        return Line;
    const unsigned char First = static_cast<unsigned char>(Line[Blanks]);
    // Changing only the lead byte could turn the pair into another character.
    if (cp932::IsLeadByte(First))
        return Line;
    std::string Result = Line.substr(0, Blanks);
    Result += char(Upper ? std::toupper(First) : std::tolower(First));
    Result.append(Line, Blanks + 1);
    return Result;
}
