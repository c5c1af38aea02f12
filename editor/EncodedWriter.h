#pragma once
// The document's Shift-JIS text in the byte form of an editor encoding code, with its byte-order
// mark and line ends: what a save writes and what the size question counts.
#include <QtGlobal>
#include <cstdint>
#include <string>
#include <string_view>

// Codes 0-4, 6-8, 10 and 11 have a byte form; 5, 9 and 12 upward have none.
bool HasEncodingWriter(std::uint8_t code);

// `text` has CR LF line breaks; they become `lineEnd` (below 1 counts as CR LF). False, with `out`
// empty, for a code without a writer.
bool EncodeDocumentText(std::string_view text, std::uint8_t code, int lineEnd, std::string& out);

// Bytes the text takes saved in stored code `storedCode` with `lineEnd`, byte-order mark included;
// 0 for a code without a writer.
qint64 GetEncodedSize(std::string_view text, int storedCode, int lineEnd);
