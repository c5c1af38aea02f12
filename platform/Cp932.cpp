/*
 * Looks single characters up in the CP932 tables and wraps the buffer codec for Qt and standard
 * strings, sizing each output for the worst case and trimming it afterwards.
 */
#include "platform/Cp932.h"

#include "platform/Cp932Table.h"

#include <cstdint>

namespace cp932 {

namespace {

// The table keeps the first byte in the low half, so a pair is swapped: 0xA082 becomes 0x82A0,
// while 0x41 stays as it is.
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
    // Row 0 means no lead byte; the character read from that row is then discarded.
    return table::kLeadRow[lead] == 0 || ch == table::kNotATrail ? kReplacementChar : ch;
}

int EncodeChar(char16_t ch) {
    return CodeOfBytes(table::kEncode[ch]);
}

int EncodeCharBestFit(char16_t ch) {
    const std::uint16_t bytes = table::kEncode[ch];
    return CodeOfBytes(bytes != table::kNoCode ? bytes : table::BestFitBytes(ch));
}

QString ToUnicode(std::string_view bytes) {
    // Every byte yields at most one UTF-16 unit, so the output never outgrows the input.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    text.truncate(qsizetype(ToUnicodeInto(bytes, reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

std::string FromUnicode(QStringView text, std::size_t* unmappable, Mapping mapping) {
    std::string bytes(std::size_t(text.size()) * 2, '\0');
    bytes.resize(FromUnicodeInto(std::u16string_view(text.utf16(), std::size_t(text.size())), bytes.data(), unmappable, mapping));
    return bytes;
}

} // namespace cp932
