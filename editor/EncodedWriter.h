#pragma once
// The document's Shift-JIS text in the byte form of an editor encoding code, with its byte-order
// mark and line ends: what a save writes and what the size question counts.
#include "encoding/EncodingConvert.h"

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Codes 0-4, 6-8, 10 and 11 have a byte form; 5, 9 and 12 upward have none.
bool HasEncodingWriter(std::uint8_t code);

// `text` has CR LF line breaks; they become `lineEnd` (below 1 counts as CR LF). False, with `out`
// empty, for a code without a writer. JIS writes half-width katakana in the form `kana`; `lost`,
// when given, receives how many characters the bytes do not give back as they were.
bool EncodeDocumentText(std::string_view text, std::uint8_t code, int lineEnd, std::string& out,
                        JisKana kana = JisKana::FullWidth, std::size_t* lost = nullptr);

// A run of characters on one line that a save in some encoding would not give back as they were.
struct TLostRun {
    int Line = 0;         // 1-based line of the text
    std::string Text;     // the characters, in Shift-JIS
};
// The first `limit` such runs of `text` (CR LF line breaks) saved in `code` with JIS kana form
// `kana`; only lines that lose something are looked at character by character.
std::vector<TLostRun> FindLostRuns(std::string_view text, std::uint8_t code, JisKana kana, std::size_t limit);

// Characters of Shift-JIS text that decode to no character of their own: lead bytes without a trail
// byte and unassigned pairs. Every Unicode form writes them as "・".
std::size_t CountUndecodableSJIS(std::string_view text);

// Bytes the text takes saved in stored code `storedCode` with `lineEnd`, byte-order mark included;
// 0 for a code without a writer.
qint64 GetEncodedSize(std::string_view text, int storedCode, int lineEnd);

// Codes whose bytes StreamDocumentText makes piece by piece: Shift-JIS, ASCII, and UTF-8 with and
// without byte-order mark.
bool CanStreamEncoding(std::uint8_t code);
// Shift-JIS and ASCII: the document's own bytes, no byte more than the text.
bool IsPlainEncoding(std::uint8_t code);
// Appends the next piece of a text to `text`; false once nothing is left. Pieces end after a line
// break, the last one excepted.
using TTextPieces = std::function<bool(std::string& text)>;
// The bytes EncodeDocumentText gives for the text the pieces join to, handed to `sink` in large
// blocks. False for a code CanStreamEncoding refuses, or once the sink refused a block.
bool StreamDocumentText(const TTextPieces& pieces, std::uint8_t code, int lineEnd,
                        const std::function<bool(std::string_view block)>& sink);
