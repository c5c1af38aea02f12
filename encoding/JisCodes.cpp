#include "JisCodes.h"

#include "Cp932.h"

#include <bitset>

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
    const bool jisRow = (jis.first >= 0x21 && jis.first <= 0x28) || (jis.first >= 0x30 && jis.first <= 0x74);
    return jisRow && InJisRange(jis.second);
}

} // namespace

bool HasJisX0208Form(unsigned char lead, unsigned char trail) {
    static const std::bitset<0x10000> kForms = [] {
        std::bitset<0x10000> forms;
        for (unsigned code = 0x8100; code < 0x10000; ++code)
            forms[code] = ComputeHasJisX0208Form(code >> 8, code & 0xFF);
        return forms;
    }();
    return kForms[lead << 8 | trail];
}

unsigned JisToSjisCode(unsigned jis) {
    const unsigned j1 = jis >> 8, j2 = jis & 0xFF;
    if (!InJisRange(j1) || !InJisRange(j2))
        return 0;
    const BytePair s = JisToSjisPair(j1, j2);
    return IsAssignedPair(s.first, s.second) ? unsigned(s.first << 8 | s.second) : 0;
}

unsigned SjisToJisCode(unsigned sjis) {
    const unsigned char lead = sjis >> 8, trail = sjis & 0xFF;
    if (!IsAssignedPair(lead, trail))
        return 0;
    const BytePair jis = SjisToJisPair(lead, trail);
    return InJisRange(jis.first) && InJisRange(jis.second) ? unsigned(jis.first << 8 | jis.second) : 0;
}
