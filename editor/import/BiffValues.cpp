/*
 * Turns raw BIFF values into numbers and text. ReadSharedStringTable walks the joined table with
 * one TByteReader and calls ReadSharedString for each entry, which gathers 16-bit units through
 * AppendBiff8Chars and converts them to Shift-JIS at the end. The reader's position is the shared
 * state: each string must be consumed to its last byte, or the next one would start in the wrong
 * place.
 */
#include "editor/import/BiffValues.h"

#include "editor/import/ByteReader.h"
#include "encoding/EncodingCodes.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

std::string FormatBiffNumber(double Value) {
    if (std::isnan(Value))
        return "NAN";
    if (std::isinf(Value))
        return Value > 0 ? "INF" : "-INF";
    // to_chars does not depend on the process locale, unlike printf.
    char digits[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as "0.3".
    const auto end = std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::general, 15).ptr;
    std::string text(digits, end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    // "1.5e+20" becomes "1.5E20", "1e-05" becomes "1E-5".
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    return text.substr(0, e) + (negative ? "E-" : "E") + exponent;
}

double RkValue(std::uint32_t Rk) {
    double value;
    if (Rk & 0x02) {
        // The cast to signed comes before the shift to keep the sign: 0xFFFFFFFE gives -1. With
        // both flags set, 49383 holds 12345 and yields 123.45.
        value = static_cast<std::int32_t>(Rk) >> 2;
    } else {
        // The low 34 bits of the double are zero: 0x3FF00000 gives 1, and 0x3FF00001 gives 0.01.
        const std::uint64_t bits = static_cast<std::uint64_t>(Rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (Rk & 0x01) ? value / 100 : value;
}

void AppendBiff8Chars(std::u16string& Text, std::string_view Bytes, bool Wide) {
    const auto byte = [&](std::size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(Bytes[i])); };
    if (!Wide) {
        for (std::size_t i = 0; i < Bytes.size(); ++i)
            Text.push_back(byte(i));
        return;
    }
    for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2)
        Text.push_back(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
}

namespace {

// Reads one string at Reader's position; the characters may be split at the record ends.
std::string ReadSharedString(TByteReader& Reader, const std::vector<std::size_t>& RecordEnds, std::size_t MaxBytes) {
    std::size_t left = Reader.U16();
    std::uint8_t options = Reader.U8();
    // Both sizes stand before the characters, but the data they measure follows them, hence the
    // skips at the end.
    const std::size_t runs = (options & 0x08) ? Reader.U16() : 0;
    const std::size_t extension = (options & 0x04) ? Reader.U32() : 0;
    std::u16string text;
    std::size_t kept = 0;
    for (;;) {
        const std::size_t width = (options & 0x01) ? 2 : 1;
        // A record end at the position itself means the characters begin in the next record.
        const auto next = std::lower_bound(RecordEnds.begin(), RecordEnds.end(), Reader.Position());
        const std::size_t recordEnd = next == RecordEnds.end() ? Reader.Size() : *next;
        const std::size_t count = std::min(left, (recordEnd - Reader.Position()) / width);
        const std::string_view bytes = Reader.Take(count * width);
        // Characters over the limit are dropped from the text but still read, so the position
        // stays right. kept never exceeds MaxBytes, so the subtraction cannot wrap.
        AppendBiff8Chars(text, bytes.substr(0, std::min(bytes.size(), MaxBytes - kept)), width == 2);
        kept = std::min(MaxBytes, kept + bytes.size());
        left -= count;
        if (left == 0)
            break;
        // The rest follows the record end, behind an option byte that gives its width.
        if (Reader.Position() != recordEnd)
            throw EShortRead();
        // The width can change here, from one byte to two or back; runs and extension keep the
        // values from the string's head.
        options = Reader.U8();
    }
    Reader.Skip(runs * 4);
    Reader.Skip(extension);
    return WideToSJIS(QStringView(text));
}

} // namespace

std::vector<std::string> ReadSharedStringTable(std::string_view Table, const std::vector<std::size_t>& RecordEnds,
                                               std::size_t MaxBytes) {
    std::vector<std::string> strings;
    TByteReader reader(Table.data(), Table.size());
    try {
        reader.Skip(4);
        const std::uint32_t unique = reader.U32();
        // Checking the remaining bytes stops a count larger than the table really holds.
        for (std::uint32_t i = 0; i < unique && reader.Remaining() > 0; ++i)
            strings.push_back(ReadSharedString(reader, RecordEnds, MaxBytes));
    } catch (const EShortRead&) {
    }
    return strings;
}
