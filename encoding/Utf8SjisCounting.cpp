#include "Utf8SjisCounting.h"

#include "Cp932.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>

namespace {

// For every UTF-16 unit: the bytes WideToSJIS writes for it (first byte in the low byte), and whether
// they stand for it exactly (a look-alike or the default character counts as lost).
class UnitCodes {
public:
    static const UnitCodes& Get() {
        static const UnitCodes table;
        return table;
    }
    std::uint16_t Bytes(char16_t u) const { return bytes_[u]; }
    bool Lost(char16_t u) const { return lost_[u]; }

private:
    UnitCodes() {
        for (unsigned u = 0; u < 0x10000; ++u) {
            const int code = cp932::EncodeCharBestFit(char16_t(u));
            bytes_[u] = code < 0      ? std::uint16_t(cp932::kDefaultChar)
                        : code > 0xFF ? std::uint16_t((code & 0xFF) << 8 | code >> 8)
                                      : std::uint16_t(code);
            lost_[u] = cp932::EncodeChar(char16_t(u)) < 0;
        }
    }
    std::array<std::uint16_t, 0x10000> bytes_{};
    std::bitset<0x10000> lost_;
};

bool Continues(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `in` (`left` bytes there), its unit in `u`; a character
// beyond the first plane gives 4 and no unit. 0 when the sequence is malformed or cut off.
unsigned Sequence(const unsigned char* in, std::ptrdiff_t left, char16_t& u) {
    const unsigned c = in[0];
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !Continues(in[1]) || !Continues(in[2]))
            return 0;
        const unsigned v = (c & 0x0F) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu);
        if (v < 0x800 || (v & 0xF800) == 0xD800)
            return 0; // overlong, or a surrogate
        u = char16_t(v);
        return 3;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        if (left < 2 || !Continues(in[1]))
            return 0;
        u = char16_t((c & 0x1F) << 6 | (in[1] & 0x3Fu));
        return 2;
    }
    if (c >= 0xF0 && c <= 0xF4 && left >= 4 && Continues(in[1]) && Continues(in[2]) && Continues(in[3])) {
        const bool inRange = !(c == 0xF0 && in[1] < 0x90) && !(c == 0xF4 && in[1] >= 0x90);
        return inRange ? 4 : 0;
    }
    return 0;
}

} // namespace

bool UTF8ToSJISCounting(std::string_view text, std::string& out, std::size_t& lost) {
    const UnitCodes& codes = UnitCodes::Get();
    // No character gives more bytes than it takes, and a step may store eight.
    out.resize(text.size() + 8);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    auto* const first = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* p = first;
    std::size_t missing = 0;
    while (in < end) {
        if (*in < 0x80) {
            // Seven-bit text is copied eight bytes at a time up to the next byte that is not.
            while (end - in >= 8) {
                std::uint64_t v;
                std::memcpy(&v, in, 8);
                std::memcpy(p, &v, 8);
                if (v & 0x8080808080808080ull)
                    break;
                in += 8;
                p += 8;
            }
            while (in < end && *in < 0x80)
                *p++ = *in++;
            continue;
        }
        char16_t u = 0;
        const unsigned length = Sequence(in, end - in, u);
        if (length == 0)
            return false;
        in += length;
        if (length == 4) {
            // A surrogate pair in wide text: one default character, one lost.
            *p++ = cp932::kDefaultChar;
            ++missing;
            continue;
        }
        const std::uint16_t bytes = codes.Bytes(u);
        std::memcpy(p, &bytes, 2);
        p += 1 + (bytes > 0xFF);
        missing += codes.Lost(u);
    }
    out.resize(std::size_t(p - first));
    lost = missing;
    return true;
}
