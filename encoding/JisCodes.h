#pragma once
// JIS X 0208 codes beside their Shift-JIS form: the two standard pair transforms, and the tests the
// detectors and converters need (is a pair a character, does it have a JIS X 0208 form).
#include <cstdint>

struct BytePair {
    unsigned char first, second;
};

namespace pair_transform {

// The standard transforms, one byte at a time (all arithmetic modulo 0x100).
constexpr unsigned char SjisLead(unsigned j1) {
    return ((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0);
}
constexpr unsigned char SjisTrail(unsigned j1, unsigned j2) {
    return (j1 & 1) ? (j2 < 0x60 ? j2 + 0x1F : j2 + 0x20) : j2 + 0x7E;
}
constexpr unsigned char JisRow(unsigned s1, unsigned s2) {
    return (s1 < 0xA0 ? 2 * s1 - 0xE0 : 2 * s1 - 0x160) - (s2 < 0x9F ? 1 : 0);
}
constexpr unsigned char JisCell(unsigned s2) {
    return s2 > 0x9E ? s2 - 0x7E : s2 >= 0x80 ? s2 - 0x20 : s2 - 0x1F;
}

// The same as tables, so that the converters' loops do not branch on each byte's range.
struct Tables {
    unsigned char sjisLead[256]{}, sjisTrail[2][256]{}, jisRowOfLead[256]{}, jisRowDrop[256]{},
        jisCell[256]{};
    constexpr Tables() {
        for (unsigned b = 0; b < 256; ++b) {
            sjisLead[b] = SjisLead(b);
            sjisTrail[0][b] = SjisTrail(0, b);
            sjisTrail[1][b] = SjisTrail(1, b);
            jisRowOfLead[b] = JisRow(b, 0x9F);
            jisRowDrop[b] = b < 0x9F ? 1 : 0;
            jisCell[b] = JisCell(b);
        }
    }
};
inline constexpr Tables kTables;

} // namespace pair_transform

// A JIS pair (both bytes 21-7E for a real character) to its Shift-JIS lead and trail.
inline BytePair JisToSjisPair(unsigned char j1, unsigned char j2) {
    using pair_transform::kTables;
    return {kTables.sjisLead[j1], kTables.sjisTrail[j1 & 1][j2]};
}

// A Shift-JIS pair to its JIS pair; bytes outside 21-7E come out for pairs that have no JIS form.
inline BytePair SjisToJisPair(unsigned char s1, unsigned char s2) {
    using pair_transform::kTables;
    return {static_cast<unsigned char>(kTables.jisRowOfLead[s1] - kTables.jisRowDrop[s2]),
            kTables.jisCell[s2]};
}

// True when the Shift-JIS pair is a character of code page 932 (assigned, not a decoding failure).
bool IsAssignedPair(unsigned char lead, unsigned char trail);

// True when the Shift-JIS pair is a JIS X 0208 character: assigned, and in rows 1-8 or 16-84 (the
// vendor rows 13, 89-92 and 115-119 are not JIS X 0208).
bool HasJisX0208Form(unsigned char lead, unsigned char trail);

// The pair JIS and EUC-JP write for a Shift-JIS pair: a character of the IBM extension (FA40-FC4B)
// becomes the same character's code in JIS X 0208, in the NEC row 13 or in the NEC-selected IBM
// rows (ED40-EEFC), as the Windows code pages for EUC-JP and ISO-2022-JP write it; any other pair
// is returned as it is.
BytePair IbmExtensionToNecPair(unsigned char lead, unsigned char trail);

// True when the Shift-JIS pair, after IbmExtensionToNecPair, is a character whose JIS pair lies in
// rows 1-94, so that JIS and EUC-JP carry it and give it back (the NEC row 13 and the NEC-selected
// rows 89-92 included). Unassigned pairs and the user-defined area (F040-F9FC) have no such form.
bool HasJisForm(unsigned char lead, unsigned char trail);

// JIS code (j1 << 8 | j2) to Shift-JIS code; 0 when the code has no character.
unsigned JisToSjisCode(unsigned jis);
// Shift-JIS code to JIS code; 0 when the code has no character or no JIS form.
unsigned SjisToJisCode(unsigned sjis);
