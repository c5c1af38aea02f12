#pragma once
// Shift-JIS (code page 932) straight to and from UTF-8 bytes, through tables and without wide text
// in between, for long texts: the output goes to a ByteWriter, which may stream it away.
#include <cstddef>
#include <string>
#include <string_view>

class ByteWriter;

// The bytes of SJISToWide(text).toUtf8().
void SJISToUTF8(std::string_view text, ByteWriter& out);
// The bytes of WideToSJIS(the text decoded as UTF-8 by QStringDecoder, a byte-order mark kept as a
// character): malformed sequences give '?' as their replacement characters do, a sequence cut off
// by the end of the text gives nothing.
void UTF8ToSJIS(std::string_view text, ByteWriter& out);
// Well-formed UTF-8 straight to Shift-JIS, counting the characters that have no code of their own:
// the bytes and the count of WideToSJIS(the decoded text, &lost) without the wide copy. False, with
// `out` undefined, at the first malformed or cut-off sequence: the caller then takes the way through
// wide text, whose decoder decides what such bytes become.
bool UTF8ToSJISCounting(std::string_view text, std::string& out, std::size_t& lost);
