#include "editor/LineCollation.h"

#include "encoding/EncodingCodes.h"

#include <QString>
#include <unicode/ucol.h>

TLineCollator::TLineCollator() {
    UErrorCode status = U_ZERO_ERROR;
    FCollator = ucol_open("ja_JP", &status);
    if (U_FAILURE(status)) {
        // No Japanese rules to be had: the root order, still a total one.
        status = U_ZERO_ERROR;
        FCollator = ucol_open("", &status);
    }
    // Canonical equivalents compare equal; case is the third level, left out.
    ucol_setAttribute(FCollator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(FCollator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(FCollator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(FCollator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
}

TLineCollator::~TLineCollator() {
    if (FCollator)
        ucol_close(FCollator);
}

void TLineCollator::AppendKey(std::string_view Line, std::string& Keys) {
    const QString wide = SJISToWide(Line);
    const auto* text = reinterpret_cast<const char16_t*>(wide.utf16());
    const auto length = static_cast<int32_t>(wide.size());
    const std::size_t start = Keys.size();
    // Most keys fit in this room; a longer one is made again in the room it asks for.
    std::size_t room = 16 + 3 * std::size_t(wide.size());
    for (;;) {
        Keys.resize(start + room);
        const int32_t size = FCollator ? ucol_getSortKey(FCollator, text, length,
                                                         reinterpret_cast<uint8_t*>(Keys.data() + start),
                                                         static_cast<int32_t>(room))
                                       : 0;
        if (size <= 0) {
            Keys.resize(start);
            Keys.push_back('\0');
            return;
        }
        if (std::size_t(size) <= room) {
            // The size counts the key's ending NUL.
            Keys.resize(start + std::size_t(size));
            return;
        }
        room = std::size_t(size);
    }
}
