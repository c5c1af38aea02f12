#pragma once
// Deciding a file's encoding from its bytes. Every detector looks at the detection window only: the
// first min(size, 0x100000) bytes, read from offset 0; a byte-order mark is looked for at offset 0.
// The stream functions give editor encoding codes, the text scorers stored encoding codes
// (see EncodingCodes.h).
#include <QByteArray>
#include <cstdint>
#include <string_view>

class QIODevice;

inline constexpr qsizetype kDetectionWindow = 0x100000;

// EF BB BF gives 1, FF FE 2, FE FF 3 and true; otherwise false and `code` is untouched.
// The stream is left at offset 0.
bool DetectBOM(QIODevice& stream, std::uint8_t& code);
// The same on bytes that start at offset 0.
bool DetectBOM(std::string_view bytes, std::uint8_t& code);

// Reads the detection window into `window` (the stream is left at offset 0). True when the first
// byte of 0x80 or above starts a well-formed three-byte UTF-8 sequence.
bool LooksLikeUTF8(QIODevice& stream, QByteArray& window);

// The careful guess: two independent Japanese detectors that must agree. When they do not,
// `decided` is false, `code` keeps its value and the two candidates are set.
void GuessStreamEncoding(QIODevice& stream, bool& decided, std::uint8_t& code, std::uint8_t& candidate1,
                         std::uint8_t& candidate2);

// The one-pass validity scorer on the window, after the byte-order mark.
std::uint8_t DetectStreamEncoding(QIODevice& stream, bool checkUTF7);
// The same on a whole file's bytes, without copying the window.
std::uint8_t DetectBytesEncoding(std::string_view bytes, bool checkUTF7);

// Stored code 0, 2, 3, 4, 5, 10, 11 or 99 of a window (JIS as 3 when ESC ( B announces its
// single-byte runs more often than ESC ( J).
int ScoreEncodings(std::string_view window, bool checkUTF7);

// Stored code 0, 1, 2, 3, 4, 5, 11 or 99 of the first 0x100000 bytes of a text. A Shift-JIS lead in
// the window's last byte may take its trail from the byte after the window when the text has one.
int DetectJapaneseEncoding(std::string_view text);

// Stored code 3, 4, 5 or 10 of the first 0x100000 bytes of a text, from counts of kana and JIS runs.
int GuessJapaneseEncoding(std::string_view text);
