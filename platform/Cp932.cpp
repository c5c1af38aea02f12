#include "Cp932.h"

#include "Cp932Table.h"

#include <algorithm>

namespace cp932 {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The look-alike bytes of a character without a code of its own, kNoCode when it has none.
std::uint16_t BestFitBytes(char16_t unit) {
    const table::BestFit* const end = table::kBestFit + table::kBestFitCount;
    const table::BestFit* found = std::lower_bound(
        table::kBestFit, end, unit, [](const table::BestFit& entry, char16_t ch) { return entry.Char < ch; });
    return found != end && found->Char == unit ? found->Bytes : table::kNoCode;
}

int CodeOfBytes(std::uint16_t bytes) {
    if (bytes == table::kNoCode)
        return -1;
    return bytes > 0xFF ? (bytes & 0xFF) << 8 | bytes >> 8 : bytes;
}

} // namespace

char16_t DecodeSingle(unsigned char c) {
    return table::kDecode[0][c];
}

char16_t DecodePair(unsigned char lead, unsigned char trail) {
    const char16_t ch = table::kDecode[table::kLeadRow[lead]][trail];
    return table::kLeadRow[lead] == 0 || ch == table::kNotATrail ? kReplacementChar : ch;
}

int EncodeChar(char16_t ch) {
    return CodeOfBytes(table::kEncode[ch]);
}

int EncodeCharBestFit(char16_t ch) {
    const std::uint16_t bytes = table::kEncode[ch];
    return CodeOfBytes(bytes != table::kNoCode ? bytes : BestFitBytes(ch));
}

QString ToUnicode(std::string_view bytes) {
    // Every byte yields at most one UTF-16 unit, so the output never outgrows the input.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    auto* const first = out;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    // Up to the last byte a lead byte always has a next byte to look at; the last byte is
    // decoded on its own below.
    while (end - in > 1) {
        const unsigned char c = *in;
        if (c < 0x80) {
            *out++ = c;
            ++in;
            continue;
        }
        if (const std::uint8_t row = table::kLeadRow[c]) {
            const char16_t ch = table::kDecode[row][in[1]];
            if (ch != table::kNotATrail) {
                *out++ = ch;
                in += 2;
                continue;
            }
        }
        // A single byte, or a stray lead byte that stands alone so that the byte after it
        // (a line end, say) survives.
        *out++ = table::kDecode[0][c];
        ++in;
    }
    if (in < end)
        *out++ = table::kDecode[0][*in];
    text.truncate(out - first);
    return text;
}

std::string FromUnicode(QStringView text, std::size_t* unmappable, Mapping mapping) {
    std::string bytes(std::size_t(text.size()) * 2, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    auto* const first = out;
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    std::size_t missing = 0;
    while (in < end) {
        const char16_t unit = *in++;
        std::uint16_t code = table::kEncode[unit];
        if (code == table::kNoCode && mapping == Mapping::BestFit && (code = BestFitBytes(unit)) != table::kNoCode)
            ++missing; // written as its look-alike, which does not read back as the character
        if (code != table::kNoCode) [[likely]] {
            // Both bytes are stored without a branch; a single byte's second store is overwritten
            // by the next character or cut off at the end (the buffer has two bytes per unit).
            out[0] = static_cast<unsigned char>(code);
            out[1] = static_cast<unsigned char>(code >> 8);
            out += 1 + (code > 0xFF);
        } else {
            // A surrogate pair is one character, so it becomes one default character.
            if (IsHighSurrogate(unit) && in < end && IsLowSurrogate(*in))
                ++in;
            *out++ = kDefaultChar;
            ++missing;
        }
    }
    bytes.resize(std::size_t(out - first));
    if (unmappable)
        *unmappable = missing;
    return bytes;
}

} // namespace cp932
