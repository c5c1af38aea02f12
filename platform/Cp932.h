#pragma once
// Code page 932 (Shift-JIS with the NEC and IBM extensions), table driven and independent of the
// machine's locale. Decoding follows the Windows code page exactly; encoding picks, among the codes
// of one character, the one Windows picks.
#include "platform/Cp932Buffers.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// Lead bytes of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Bytes that may stand second in a double-byte character: 0x40-0x7E and 0x80-0xFC.
inline bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
// Half-width katakana and their punctuation, 0xA1-0xDF.
inline bool IsHalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The character of one byte that is not a lead byte; a lead byte alone gives kReplacementChar.
// 0x80, 0xA0 and 0xFD-0xFF decode to U+0080, U+F8F0 and U+F8F1-U+F8F3 and encode back.
char16_t DecodeSingle(unsigned char c);
// The character of a lead and trail pair; kReplacementChar when the pair is unassigned or the
// bytes cannot form one.
char16_t DecodePair(unsigned char lead, unsigned char trail);
// The code of one UTF-16 unit: 0-0xFF for a single byte, 0x8140-0xFCFC for a pair,
// -1 when the character has none (surrogates, and characters such as U+00A5 that only have a
// look-alike: EncodeChar takes no best-fit mapping).
int EncodeChar(char16_t ch);
// As EncodeChar, but a character without a code of its own gets its best-fit look-alike when the
// code page has one (U+00A5 gives 0x5C, U+00E9 gives 'e'); -1 when it has neither.
int EncodeCharBestFit(char16_t ch);

// Decodes bytes. A lead byte whose next byte cannot be a trail byte (or that ends the input)
// decodes alone to kReplacementChar, and the next byte is decoded on its own; a lead and trail
// byte forming an unassigned pair decode together to one kReplacementChar.
QString ToUnicode(std::string_view bytes);
// Encodes text. Characters with no code become kDefaultChar, or with Mapping::BestFit their
// look-alike where there is one; when `unmappable` is given it receives how many characters did not
// have a code of their own (look-alikes included: the text does not come back from the bytes).
// A surrogate pair is one character: it becomes one kDefaultChar and counts once. A lone surrogate
// also becomes one kDefaultChar and counts once.
std::string FromUnicode(QStringView text, std::size_t* unmappable = nullptr, Mapping mapping = Mapping::Exact);

} // namespace cp932
