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
// Well-formed UTF-8 straight to Shift-JIS within the bytes of `text` itself, counting the characters
// that have no code of their own: no character gives more bytes than it takes, so the bytes and the
// count of WideToSJIS(the decoded text from byte `from` on, &lost) are written from the start of
// `text`, which is then cut to them, and no second copy of a long text is made. At the first
// malformed or cut-off sequence it stops and gives false: `text` then holds the Shift-JIS of the
// characters before that sequence, `converted` bytes long, followed by the bytes from the sequence on
// as they were, and `lost` counts the former. The caller takes the rest the way through wide text,
// whose decoder decides what such bytes become.
bool UTF8ToSJISInPlace(std::string& text, std::size_t from, std::size_t& converted, std::size_t& lost);
// The same on the `size` bytes at `text`, `size` then cut as `text` is.
bool UTF8ToSJISInPlace(char* text, std::size_t& size, std::size_t from, std::size_t& converted, std::size_t& lost);
