#pragma once
// Shift-JIS (code page 932) straight to and from UTF-8 bytes, through tables and without wide text
// in between, for long texts: the output goes to a ByteWriter, which may stream it away.
#include <string_view>

class ByteWriter;

// The bytes of SJISToWide(text).toUtf8().
void SJISToUTF8(std::string_view text, ByteWriter& out);
// The bytes of WideToSJIS(the text decoded as UTF-8 by QStringDecoder, a byte-order mark kept as a
// character): malformed sequences give '?' as their replacement characters do, a sequence cut off
// by the end of the text gives nothing.
void UTF8ToSJIS(std::string_view text, ByteWriter& out);
