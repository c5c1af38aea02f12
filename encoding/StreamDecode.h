#pragma once
// Turning a loaded file (a memory stream) into wide text by editor encoding code.
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

class QBuffer;
class QIODevice;

// At position 0, for codes 1, 2 and 3 only: when the stream starts with that code's byte-order mark,
// moves past it and returns its length (3 or 2); otherwise returns 0 and leaves the position.
int SkipBOM(QIODevice& stream, std::uint8_t code);

// Replaces NUL characters by spaces after the byte-order mark: 16-bit units for codes 2 and 3 (in
// the stream's byte order), bytes for every other code. Returns how many were replaced; the stream
// position is kept.
std::size_t ReplaceNullChars(QBuffer& stream, std::uint8_t code);

// The text of the stream in encoding `code`, without its byte-order mark (the caller has skipped it
// with SkipBOM). Codes 1, 2, 3 and 10 read from the current position, all others from offset 0;
// 4, 5, 9 and 12 upward detect JIS or EUC-JP. Never throws: a failure leaves `text` empty and
// returns false. `lost` counts characters that did not decode as they were written.
bool DecodeStreamToWide(QIODevice& stream, std::uint8_t code, QString& text, std::size_t* lost = nullptr);

// True when a character of the text has no Shift-JIS form.
bool HasCharsWithoutAnsiForm(QStringView text);
