#pragma once
// A file as a grep run works on it, read without an editor so that worker threads can load files
// too: its bytes, its encoding (detected, or the one asked for), and its text in Shift-JIS with
// every line ended by CR LF, just as the work editor holds it once loaded.
#include "EncodingCodes.h"
#include "EncodingConvert.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

// Why a loaded text would not write back as the file it came from.
enum class TRoundTrip { Safe, Undetermined, Unmappable, NullBytes };

TRoundTrip RoundTripOf(std::uint8_t Detected, std::uint8_t Encoding, std::size_t NullCount, bool Unmappable);

// How a text goes back to its file: encoding, line end and the JIS form of half-width katakana.
struct TGrepTextFormat {
    std::uint8_t Encoding = EditorEncoding::ShiftJIS;
    int LineEnd = 0; // the code of the file's first line break; 0: none
    JisKana Kana = JisKana::FullWidth;
};

struct TGrepFileText {
    std::string Text; // Shift-JIS, CR LF after every line but a last one that had no break
    TGrepTextFormat Format;
    std::uint8_t DetectedEncoding = EditorEncoding::ShiftJIS;
    std::size_t NullCount = 0; // NUL bytes, read as blanks
    bool Unmappable = false;   // characters without a Shift-JIS form, read as "?"

    TRoundTrip RoundTrip() const { return RoundTripOf(DetectedEncoding, Format.Encoding, NullCount, Unmappable); }
    bool EndsWithLineBreak() const;
};

// A file's bytes and the encoding they are read in.
struct TGrepFileBytes {
    QByteArray Bytes;
    std::uint8_t Encoding = EditorEncoding::ShiftJIS;
    std::uint8_t DetectedEncoding = EditorEncoding::ShiftJIS;
};

// Reads a file's bytes and decides their encoding: Encoding, or the detected one for
// EditorEncoding::Auto. False when the file cannot be read.
bool ReadGrepFile(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileBytes& File);
// The text of the bytes; false as LoadGrepFileText.
bool DecodeGrepFile(TGrepFileBytes&& Bytes, TGrepFileText& File);

// Reads FileName in editor encoding Encoding (EditorEncoding::Auto detects it). False when the file
// cannot be read, gives no text, or holds a line longer than the editor's rows take: the editor's own
// load refuses those files too.
bool LoadGrepFileText(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileText& File);

// The text with every CR, LF and CR LF made one CR LF.
std::string WithCRLFBreaks(std::string Text);
