#pragma once
// The steps a load shares between the synchronous loader and the reader thread: reading a file's
// bytes, turning them into the document's Shift-JIS text by editor encoding code, and the line-length
// check of the row store.
#include "encoding/EncodingConvert.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A line of the row store holds at most this many bytes; the messages name the next size up.
inline constexpr std::size_t kMaxLineBytes = 0x7FFF;
inline constexpr int kLineTooLongLimit = 0x8000;

struct TDecodedDocument {
    std::string Text;         // Shift-JIS, the file's own line breaks
    int LineEnd = 0;          // of the first line break
    std::size_t NullCount = 0; // NUL characters turned into spaces
    bool HasUnmappable = false; // characters without a Shift-JIS form (JIS X 0212 too) became "?"
    std::size_t Lost = 0;     // how many characters did not come through as they were
    JisKana Kana = JisKana::FullWidth; // how a JIS file carries its half-width katakana
    bool Decoded = true;      // false: bytes after the byte-order mark gave no text at all
};

// Reads at most `limit` bytes (0: the whole file). False with `error` (errno) when the file does not
// open or read.
bool ReadFileBytes(const QString& fileName, qint64 limit, QByteArray& bytes, int& error);

// The text of `bytes` in editor code `code`. Shift-JIS bytes are taken as they are, JIS and EUC-JP
// are converted straight to Shift-JIS, the Unicode forms go through wide text. With `typedTwins` the
// Unicode forms read the four JIS forms that have code page 932 twins as those twins, as typed text
// is read (InputToSJIS), so that a search meets them as typed; such a text no longer gives back the
// file's characters, and the twins are not counted in `Lost`.
TDecodedDocument DecodeDocumentBytes(QByteArray bytes, std::uint8_t code, bool nullToSpace, bool typedTwins = false);

// DecodeDocumentBytes for bytes held in a string, in one pass and without a second copy where the
// result is the same: Shift-JIS takes the bytes over as its text, and UTF-8 and EUC-JP are
// converted to Shift-JIS within them, which then become the text (all three leave `bytes` empty);
// UTF-16 is read as wide text where it lies, its NULs made spaces and its units turned to the
// machine's order there, and its bytes are let go once it gave a text. Other codes leave `bytes` as
// it is.
TDecodedDocument DecodeDocumentText(std::string& bytes, std::uint8_t code, bool nullToSpace);

// Turns the `units` UTF-16 units at `first` to the machine's order where they lie, the NUL units made
// spaces first when `nullToSpace`; gives how many were. An odd last byte is not among the units.
std::size_t UnitsToMachineOrder(char* first, std::size_t units, bool bigEndian, bool nullToSpace);

// True when a line (ended by CR, LF or CR LF) is longer than kMaxLineBytes.
bool HasOverlongLine(std::string_view text);
