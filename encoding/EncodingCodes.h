#pragma once
// The two encoding numberings, the line-end numbering, their names, and the code page 932
// conversions used wherever Shift-JIS text meets wide text.
//
// Editor encoding code (one byte per document editor; only its low seven bits count):
//   0 Shift-JIS, 1 UTF-8 with BOM, 2 UTF-16LE, 3 UTF-16BE, 4 ASCII, 6 JIS with ESC ( J,
//   7 JIS with ESC ( B, 8 EUC-JP, 9 automatic, 10 UTF-8 without BOM, 11 UTF-7, 12 undetermined.
// Stored encoding code (converters, detectors and history lists):
//   0 ASCII, 1 binary, 2 JIS ( J, 3 JIS ( B, 4 EUC-JP, 5 Shift-JIS, 6 UTF-16LE, 7 UTF-16BE,
//   8 UTF-8 with BOM, 9 automatic, 10 UTF-8 without BOM, 11 UTF-7, 99 undetermined.
// Line-end code: 1 CR LF, 2 CR, 3 LF, 0 none known.
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace EditorEncoding {
inline constexpr std::uint8_t ShiftJIS = 0, UTF8 = 1, UTF16LE = 2, UTF16BE = 3, ASCII = 4, JIS_J = 6,
                              JIS_B = 7, EUC = 8, Auto = 9, UTF8N = 10, UTF7 = 11, Undetermined = 12;
}
namespace StoredEncoding {
inline constexpr int ASCII = 0, Binary = 1, JIS_J = 2, JIS_B = 3, EUC = 4, ShiftJIS = 5, UTF16LE = 6,
                     UTF16BE = 7, UTF8 = 8, Auto = 9, UTF8N = 10, UTF7 = 11, Undetermined = 99;
}

// Long or short name of an editor code, as Shift-JIS bytes; 9 and 12 have one name only.
std::string GetEncodingName(std::uint8_t code, bool longName);
QString GetEncodingNameW(std::uint8_t code, bool longName);
// Stored code of a long name (exact, case-sensitive); 0 for any other text.
int GetEncodingIdFromName(std::string_view name);

std::uint8_t StoredToEditorEncoding(int stored);
int EditorToStoredEncoding(std::uint8_t code);

// "CR + LF" 1, "CR ONLY" 2, "LF ONLY" 3, anything else 0.
int GetLineEndIdFromName(std::string_view name);
// "CRLF", "CR" or "LF"; a code other than 1, 2 or 3 is first set to 1.
std::string GetLineEndName(int& code);

// The narrow long names in the order the history lists show them, and the long line-end names.
const std::array<std::string, 8>& EncodingNameTable();
const std::array<std::string, 3>& LineEndNameTable();

// Code page 932 to wide text. When `lost` is given it receives how many byte sequences do not come
// back as the same bytes (invalid or unassigned pairs, a lead byte cut off by the end).
QString SJISToWide(std::string_view text, std::size_t* lost = nullptr);
// Wide text to code page 932 as the system converts it with no flags: a character without a code of
// its own becomes its best-fit look-alike ("Café" gives "Cafe", U+00A5 gives 0x5C) or, without one,
// '?'. `lost`, when given, counts both kinds: the text that the bytes give back is not the same.
std::string WideToSJIS(QStringView text, std::size_t* lost = nullptr);

// The folder with a trailing separator and "*.*": the mask that enumerates every file in it.
QString MakeFindAllMask(const QString& folder);
