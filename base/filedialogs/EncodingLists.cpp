/*
 * Ties the position of an entry in the encoding list to its stored code, and fills and sets the
 * encoding and line-end boxes.
 */
#include "base/filedialogs/EncodingLists.h"

#include "encoding/EncodingCodes.h"

#include <QComboBox>

#include <array>

namespace {
// The index here is the list position, so the order must match the names FillEncodingList adds.
// Detection (9) stays last, since the reverse search stops before the last element: index 6 gives
// 10, and 10 gives 6.
constexpr std::array<int, 9> kCodes = {2, 4, 5, 6, 7, 8, 10, 11, 9};
} // namespace

int EncodingIndexToCode(int Index) { return Index >= 0 && Index < int(kCodes.size()) ? kCodes[size_t(Index)] : -1; }

int EncodingCodeToIndex(int Code) {
    // Detection (9) has its entry only where a list offers it; the plain lists fall back to Shift-JIS.
    for (int i = 0; i + 1 < int(kCodes.size()); ++i)
        if (kCodes[size_t(i)] == Code)
            return i;
    return 2;
}

void FillEncodingList(QComboBox& Box, bool Automatic) {
    Box.clear();
    for (const std::string& Name : EncodingNameTable())
        Box.addItem(SJISToWide(Name));
    if (Automatic)
        Box.addItem(QStringLiteral("自動判別"));
}

void FillLineEndList(QComboBox& Box) {
    Box.clear();
    for (const std::string& Name : LineEndNameTable())
        Box.addItem(QString::fromLatin1(Name));
}

void SelectLineEnd(QComboBox& Box, int Code) { Box.setCurrentIndex(Code >= 1 && Code <= 3 ? Code - 1 : 0); }
