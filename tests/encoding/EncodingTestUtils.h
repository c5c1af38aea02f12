#pragma once
// Fixtures shared by the encoding tests.
#include "tests/encoding/IconvOracle.h"

#include <QBuffer>
#include <QByteArray>
#include <memory>
#include <string>
#include <string_view>

// UTF-8 text converted by iconv to the named encoding (the fixture must be convertible).
std::string Encoded(const char* iconvName, std::string_view utf8);

// An open read-write memory stream over the bytes.
std::unique_ptr<QBuffer> MemoryStream(std::string_view bytes);

// A string literal with its embedded NUL bytes.
template <std::size_t N> std::string Raw(const char (&bytes)[N]) {
    return std::string(bytes, N - 1);
}

inline QByteArray Bytes(std::string_view bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// The reference for UTF8ToSJIS: Qt's decoder keeping a byte-order mark, then code page 932.
std::string Utf8ThroughWide(std::string_view utf8);

// A few lines of Japanese prose with kana, kanji, ASCII and punctuation.
inline constexpr std::string_view kJapaneseProse =
    "日本語の文章です。ひらがなとカタカナ、漢字を含みます。\r\n"
    "Second line: ASCII (with digits 123) と「かぎかっこ」、句読点。\r\n"
    "最後の行は改行で終わります。\r\n";
