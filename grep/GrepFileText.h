#pragma once
// A file as a grep run works on it, read without an editor so that worker threads can load files
// too: its bytes, its encoding (detected, or the one asked for), and its text in Shift-JIS with the
// file's own line breaks, so that a pattern meets the very breaks the file holds. What the text needs
// to go back as the same bytes is kept beside it: each line's own break and the JIS designations.
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Why a file is not written: its text would not come back as the file it came from.
enum class TRoundTrip { Safe, Undetermined, Unmappable, NullBytes, InvalidBytes, MixedEncodings, NotGivenBack };

TRoundTrip RoundTripOf(std::uint8_t Detected, std::uint8_t Encoding, std::size_t NullCount, bool Unmappable);

// The line break of each line, by line-end code (1 CR LF, 2 CR, 3 LF), in text order. Empty when
// every break is the file's first one.
using TGrepLineBreaks = std::vector<std::uint8_t>;

// How a text goes back to its file: encoding, line ends, and the JIS forms.
struct TGrepTextFormat {
    std::uint8_t Encoding = EditorEncoding::ShiftJIS;
    int LineEnd = 0; // the code of the file's first line break; 0: none
    TGrepLineBreaks Breaks; // each line's own break when they differ
    JisKana Kana = JisKana::FullWidth;
    bool JisOldKanji = false; // JIS announcing its kanji with ESC $ @ rather than ESC $ B
};

struct TGrepFileText {
    std::string Text; // Shift-JIS, each line ended by its own break (CR LF, CR or LF) as in the file
    TGrepTextFormat Format;
    std::uint8_t DetectedEncoding = EditorEncoding::ShiftJIS;
    std::size_t NullCount = 0; // NUL bytes, read as blanks
    bool Unmappable = false;   // characters without a Shift-JIS form, read as "?"
    std::vector<std::size_t> Placeholders; // where in Text those "?" stand, in order
    // Where in Text characters stand as their code page 932 twins (two bytes) that the editor, which
    // reads the file without them, shows as a one-byte "?"; in order.
    std::vector<std::size_t> Twins;
    QByteArray Original;       // the bytes as read, when kept for a change
    bool LineTooLong = false;  // not loaded for the work editor: a line is longer than its rows take
    bool Unreadable = false;   // not loaded: the file could not be read

    TRoundTrip RoundTrip() const { return RoundTripOf(DetectedEncoding, Format.Encoding, NullCount, Unmappable); }
    bool EndsWithLineBreak() const;
};

// A file's bytes and the encoding they are read in.
struct TGrepFileBytes {
    QByteArray Bytes;
    std::uint8_t Encoding = EditorEncoding::ShiftJIS;
    std::uint8_t DetectedEncoding = EditorEncoding::ShiftJIS;
    QString Path; // the file they were read from; empty for bytes made otherwise
};

// Reads a file's bytes and decides their encoding: Encoding, or the detected one for
// EditorEncoding::Auto. False when the file cannot be read or is no regular file (a pipe or a device
// would block the reader, or never end).
bool ReadGrepFile(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileBytes& File);
// The text of the bytes; false when they give no text. KeepBytes keeps them in Original, for a
// change. A text that lost characters takes its bytes again, from Original or else from Path, to
// tell its "?" placeholders from the file's own "?"; bytes without either give none. With RowLimit, for a change made in the work editor, also false with LineTooLong set when a
// line is longer than the editor's rows take: the editor's own load refuses those files too. A
// search reads the text itself and takes lines of any length.
bool DecodeGrepFile(TGrepFileBytes&& Bytes, TGrepFileText& File, bool KeepBytes = false, bool RowLimit = false);

// Reads FileName in editor encoding Encoding (EditorEncoding::Auto detects it), for a search. False
// when the file cannot be read or gives no text.
bool LoadGrepFileText(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileText& File);

// The rows of files a run does not work on, and why.
QString LineTooLongMessage();
QString BinaryFileMessage();
QString NotReadMessage();    // the file could not be read
QString SearchGaveUpMessage(); // the pattern ran out of retries in the file
QString NotDecodedMessage(); // its bytes gave no text in their encoding

// The text with every CR, LF and CR LF made one CR LF, as the work editor holds it.
std::string WithCRLFBreaks(std::string Text);
// The breaks of a text with CR, LF and CR LF breaks, in order; empty when all are the first one.
TGrepLineBreaks LineBreaksOf(std::string_view Text);
