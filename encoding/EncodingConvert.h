#pragma once
// Converting Shift-JIS text to and from JIS (ISO-2022-JP) and EUC-JP, lenient UTF-8 decoding, line
// ends and UTF-16 byte order. Every byte converter accepts any input and never reads past its end.
//
// `lost`, where offered, receives how many characters the output cannot give back as they were:
// pairs without a JIS form (user-defined characters, invalid pairs), a multibyte
// sequence cut off by the end of the text, JIS X 0212 characters, malformed UTF-8.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteWriter;

// How JIS text carries half-width katakana: as JIS X 0208 full-width katakana (the converter's own
// form, which does not give them back), announced by ESC ( I, or shifted out between SO and SI.
enum class JisKana : std::uint8_t { FullWidth, Escape, ShiftOut };
// The form of the first half-width katakana of a JIS text; FullWidth when it has none.
JisKana FindJisKanaForm(std::string_view jisText);

// Shift-JIS text in the byte form of an editor code: 6, 7 and 8 convert, every other code returns
// the text unchanged. `kana` is the half-width katakana form of JIS.
std::string ConvertSJISToEncoding(std::string_view text, std::uint8_t code, std::size_t* lost = nullptr,
                                  JisKana kana = JisKana::FullWidth);
// From stored code `source` to stored code `target`; only Shift-JIS to JIS (2, 3) and to EUC (4)
// change the text.
std::string ConvertEncoding(std::string_view text, int source, int target, std::size_t* lost = nullptr,
                            JisKana kana = JisKana::FullWidth);
// JIS or EUC-JP text (as DetectJapaneseEncoding decides) to Shift-JIS; other text is returned
// unchanged, except UTF-7, which gives an empty text.
std::string ConvertToSJISAuto(std::string_view text, std::size_t* lost = nullptr);

std::string JISToSJIS(std::string_view text, std::size_t* lost = nullptr);
std::string EUCToSJIS(std::string_view text, std::size_t* lost = nullptr);
// EUCToSJIS over the text itself, which no EUC-JP sequence makes longer.
void EUCToSJISInPlace(std::string& text, std::size_t* lost = nullptr);
// The same over the `size` bytes at `text`, written from `out` on, which is `text` itself or lies
// before it; returns the bytes written.
std::size_t EUCToSJISInPlace(const char* text, std::size_t size, char* out, std::size_t* lost = nullptr);
// JIS: ESC ( I and SO ... SI announce half-width katakana, which become A1-DF.
// Single-byte runs are announced by ESC ( J when `useJ`, else by ESC ( B. Half-width katakana are
// written in the form `kana`; FullWidth makes them JIS X 0208 katakana, merged with a following
// voiced or semi-voiced mark, and counts each in `lost`. Characters of the IBM extension are
// written as their NEC codes (IbmExtensionToNecPair) and come back as the same characters.
std::string SJISToJIS(std::string_view text, bool useJ, std::size_t* lost = nullptr,
                      JisKana kana = JisKana::FullWidth);
std::string SJISToEUC(std::string_view text, std::size_t* lost = nullptr);
// The same four, writing to `out` (which may stream the bytes away as it goes).
void JISToSJIS(std::string_view text, ByteWriter& out, std::size_t* lost = nullptr);
void EUCToSJIS(std::string_view text, ByteWriter& out, std::size_t* lost = nullptr);
void SJISToJIS(std::string_view text, bool useJ, ByteWriter& out, std::size_t* lost = nullptr,
               JisKana kana = JisKana::FullWidth);
void SJISToEUC(std::string_view text, ByteWriter& out, std::size_t* lost = nullptr);

// UTF-8 decoded without validation: a stray continuation byte gives a space, a four- to six-byte
// sequence an ideographic space, a leading byte-order mark is dropped.
QString UTF8ToWideLenient(std::string_view text, std::size_t* lost = nullptr);
// The same, then to Shift-JIS (characters without a code become '?', counted in `lost`).
std::string UTF8ToSJISLenient(std::string_view text, std::size_t* lost = nullptr);

// Line-end code of the first line break: 1 CR LF, 2 CR, 3 LF, 0 none.
int DetectLineEnd(std::string_view text);
// Every CR LF, CR and LF replaced by the line end of `target`, unless the first break already is
// that one (or there is none).
std::string ConvertLineEnds(std::string_view text, int target);

// Exchanges the two bytes of every 16-bit unit; an odd last byte stays in place.
void SwapUTF16Bytes(char* bytes, std::size_t length);
// `length` below 0 means the whole string.
void SwapUTF16Bytes(std::string& bytes, std::ptrdiff_t length = -1);
