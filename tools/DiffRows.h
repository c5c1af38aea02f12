#pragma once
// The compare view's pure side: the hash of a line as the comparison sees it, the rows of both
// panes built from the change runs, and the steps to the next and previous difference over the
// rows' codes.
#include "tools/DiffUnit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Row codes, kept in a row's mark set as bit 10 to 13 beside the ten bookmarks (bits 0 to 9).
enum TDiffRowCode : std::uint8_t {
    drEqual = 10,     // the line on both sides
    drRightOnly = 11, // a filler row on the left
    drLeftOnly = 12,  // a filler row on the right
    drChanged = 13,   // a changed pair
};

// The standard CRC-32 (reflected, polynomial 0xEDB88320) continued over Bytes from Crc, which
// starts at 0xFFFFFFFF; the caller complements the final value.
std::uint32_t UpdateCRC32(std::uint32_t Crc, std::string_view Bytes);

// The hash the comparison uses for a Shift-JIS line: tabs and spaces removed when IgnoreBlanks,
// single-byte letters lower-cased when IgnoreCase (two-byte characters, the ideographic space among
// them, stay as they are); an empty result hashes to 0.
std::uint32_t HashDiffLine(std::string_view Line, bool IgnoreCase, bool IgnoreBlanks);

struct TDiffRows {
    std::string LeftText, RightText; // one row per line, CR LF after each
    std::vector<std::uint8_t> Codes;  // one TDiffRowCode per row, the same for both panes
    int LeftOnly = 0, Changed = 0, RightOnly = 0;
};

// Lays the left and right lines out row against row from the change runs of a comparison of the
// left text (text 1) with the right text (text 2). With one side empty the runs are not used.
TDiffRows BuildDiffRows(const std::vector<std::string>& Left, const std::vector<std::string>& Right,
                        const std::vector<TDiffChange>& Runs);

// The code that stepping between differences sees for a row: 11, 12 or 13, else 0.
int DiffStepCode(std::uint16_t Marks);

// The row the next difference puts the caret on, from Caret; -1 when there is none below.
int NextDifferenceRow(const std::vector<int>& StepCodes, int Caret);
// The row the previous difference puts the caret on, from Caret.
int PrevDifferenceRow(const std::vector<int>& StepCodes, int Caret);
