/*
 * Tells whether a code page 932 pair is assigned and whether it has a JIS form, and converts
 * single codes between Shift-JIS and JIS. IsAssignedPair is the base of the other tests. The
 * answers for whole pairs are kept in tables that are built on the first call and only read
 * afterwards. Building the HasJisForm table also builds the IBM equivalents, which depend on
 * IsAssignedPair alone, so the initialisations cannot loop.
 */
#include "encoding/JisCodes.h"

#include "platform/Cp932.h"

#include <array>
#include <bitset>
#include <unordered_map>

namespace {

bool InJisRange(unsigned b) {
    return b >= 0x21 && b <= 0x7E;
}

} // namespace

bool IsAssignedPair(unsigned char lead, unsigned char trail) {
    if (!cp932::IsLeadByte(lead) || !cp932::IsTrailByte(trail))
        return false;
    // The replacement character is also a real character of its own code.
    return cp932::DecodePair(lead, trail) != cp932::kReplacementChar ||
           cp932::EncodeChar(cp932::kReplacementChar) == (lead << 8 | trail);
}

namespace {

bool ComputeHasJisX0208Form(unsigned char lead, unsigned char trail) {
    if (!IsAssignedPair(lead, trail))
        return false;
    const BytePair jis = SjisToJisPair(lead, trail);
    // Accepts rows 21-28 and 30-74 only. 82A0 is 2422 and passes; 8740 is 2D21, in NEC row 13, and
    // does not.
    const bool jisRow = (jis.first >= 0x21 && jis.first <= 0x28) || (jis.first >= 0x30 && jis.first <= 0x74);
    return jisRow && InJisRange(jis.second);
}

// A test of every pair from 8100 up, worked out once.
using PairTable = std::bitset<0x10000>;
PairTable BuildPairTable(bool (*test)(unsigned char lead, unsigned char trail)) {
    PairTable table;
    // Entries below 8100 stay false, so the public tests may be asked about any two bytes.
    for (unsigned code = 0x8100; code < 0x10000; ++code)
        table[code] = test(code >> 8, code & 0xFF);
    return table;
}

} // namespace

bool HasJisX0208Form(unsigned char lead, unsigned char trail) {
    static const PairTable kForms = BuildPairTable(ComputeHasJisX0208Form);
    return kForms[lead << 8 | trail];
}

namespace {

constexpr unsigned kIbmFirst = 0xFA40, kIbmLast = 0xFC4B;

// For each code of the IBM extension, the lowest other code of the same character below the
// user-defined area: JIS X 0208 before the NEC row 13 before the NEC-selected IBM rows.
std::array<std::uint16_t, kIbmLast - kIbmFirst + 1> BuildIbmEquivalents() {
    std::unordered_map<char16_t, std::uint16_t> lowest;
    // Counting down lets a lower code overwrite a higher one for the same character, so the lowest
    // remains.
    for (unsigned code = 0xEFFC; code >= 0x8140; --code) {
        const unsigned char lead = code >> 8, trail = code & 0xFF;
        if (IsAssignedPair(lead, trail))
            lowest[cp932::DecodePair(lead, trail)] = std::uint16_t(code);
    }
    std::array<std::uint16_t, kIbmLast - kIbmFirst + 1> equivalents{};
    for (unsigned code = kIbmFirst; code <= kIbmLast; ++code) {
        const unsigned char lead = code >> 8, trail = code & 0xFF;
        const auto found = IsAssignedPair(lead, trail) ? lowest.find(cp932::DecodePair(lead, trail)) : lowest.end();
        // A code that is unassigned or has no equivalent maps to itself.
        equivalents[code - kIbmFirst] = std::uint16_t(found != lowest.end() ? found->second : code);
    }
    return equivalents;
}

bool ComputeHasJisForm(unsigned char lead, unsigned char trail) {
    // Mapping first gives IBM codes a JIS form: FA4A becomes 8754, whose JIS code 2D35 is in
    // range.
    const BytePair pair = IbmExtensionToNecPair(lead, trail);
    if (!IsAssignedPair(pair.first, pair.second))
        return false;
    const BytePair jis = SjisToJisPair(pair.first, pair.second);
    return InJisRange(jis.first) && InJisRange(jis.second);
}

} // namespace

BytePair IbmExtensionToNecPair(unsigned char lead, unsigned char trail) {
    const unsigned code = unsigned(lead) << 8 | trail;
    if (code < kIbmFirst || code > kIbmLast)
        return {lead, trail};
    static const auto kEquivalents = BuildIbmEquivalents();
    const unsigned mapped = kEquivalents[code - kIbmFirst];
    return {static_cast<unsigned char>(mapped >> 8), static_cast<unsigned char>(mapped & 0xFF)};
}

bool HasJisForm(unsigned char lead, unsigned char trail) {
    static const PairTable kForms = BuildPairTable(ComputeHasJisForm);
    return kForms[lead << 8 | trail];
}

// Returns 0 for bytes outside 21-7E or an unassigned result; no valid pair has that code.
unsigned JisToSjisCode(unsigned jis) {
    const unsigned j1 = jis >> 8, j2 = jis & 0xFF;
    if (!InJisRange(j1) || !InJisRange(j2))
        return 0;
    const BytePair s = JisToSjisPair(j1, j2);
    return IsAssignedPair(s.first, s.second) ? unsigned(s.first << 8 | s.second) : 0;
}

// Unlike HasJisForm, this does not call IbmExtensionToNecPair; callers wanting the NEC code must
// map the pair first.
unsigned SjisToJisCode(unsigned sjis) {
    const unsigned char lead = sjis >> 8, trail = sjis & 0xFF;
    if (!IsAssignedPair(lead, trail))
        return 0;
    const BytePair jis = SjisToJisPair(lead, trail);
    return InJisRange(jis.first) && InJisRange(jis.second) ? unsigned(jis.first << 8 | jis.second) : 0;
}
