/*
 * Measures one caret step in bytes; a negative offset or a lead byte that ends the line counts as
 * one.
 */
#include "services/ReplaceSteps.h"

#include "platform/Cp932.h"

int CharacterStepAt(std::string_view Line, int Offset) {
    if (Offset < 0)
        return 1;
    const auto At = static_cast<std::size_t>(Offset);
    if (At >= Line.size())
        return 2;
    return cp932::IsLeadByte(static_cast<unsigned char>(Line[At])) && At + 1 < Line.size() ? 2 : 1;
}
