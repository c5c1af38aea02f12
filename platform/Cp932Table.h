#pragma once
// The generated tables behind the CP932 codec (platform/Cp932Table.cpp, written by
// scripts/gen-cp932-table). Private to the codec: everyone else goes through Cp932.h.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cp932::table {

// For each byte: 0 when it is not a lead byte, else its row in kDecode (1-60).
extern const std::uint8_t kLeadRow[256];
// Row 0: the character of each single byte (lead bytes hold the replacement character).
// Rows 1-60: the character of each pair by its trail byte (unassigned pairs hold the replacement
// character, bytes that cannot be trail bytes hold kNotATrail).
extern const char16_t kDecode[61][256];
inline constexpr char16_t kNotATrail = 0xFFFF;
// The code of each UTF-16 unit, as its bytes in output order: the first byte in the low half, the
// second (zero for a single-byte code) in the high half; kNoCode when the unit has none
// (surrogates included). Both bytes can so be stored unconditionally.
extern const std::uint16_t kEncode[0x10000];
inline constexpr std::uint16_t kNoCode = 0xFFFF;
// The best-fit mappings: characters without a code of their own that the code page writes as a
// look-alike (U+00A5 as 0x5C, U+00E9 as 'e'), sorted by character, the bytes as in kEncode.
struct BestFit {
    char16_t Char;
    std::uint16_t Bytes;
};
extern const BestFit kBestFit[];
extern const std::size_t kBestFitCount;

// The look-alike bytes of a character without a code of its own, kNoCode when it has none.
inline std::uint16_t BestFitBytes(char16_t unit) {
    const BestFit* const end = kBestFit + kBestFitCount;
    const BestFit* found =
        std::lower_bound(kBestFit, end, unit, [](const BestFit& entry, char16_t ch) { return entry.Char < ch; });
    return found != end && found->Char == unit ? found->Bytes : kNoCode;
}

} // namespace cp932::table
