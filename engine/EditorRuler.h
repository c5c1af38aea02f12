#pragma once
// The prepared bitmaps of the ruler and the bars: made once when options, colours, font or screen
// change, and only copied from while painting.
#include <QImage>
#include <array>
#include <cstdint>

// The ruler's digit glyphs 0-9, five pixels apart, in nine rows of eight bytes (most significant bit
// first, the last byte padding); a set bit is background, a clear bit a glyph pixel.
inline constexpr int kRulerDigitWidth = 5;
inline constexpr int kRulerDigitHeight = 9;
inline constexpr std::array<std::uint64_t, kRulerDigitHeight> kRulerDigitRows{
    0xffffffffffffffffu, 0xcef39ec330ce7fffu, 0xb4ed6cdedeb5bfffu, 0xb6fdecc6fdb5bfffu, 0xb6fbdada3dce3fffu,
    0xb6f7e87adbb7bfffu, 0xb6ef6edadbb5bfffu, 0xcee19ee73bce7fffu, 0xffffffffffffffffu};

struct TEditorBarBitmaps {
    QImage LeftbarEdge;  // 2 x screen height
    QImage RulerEdge;    // screen width x 2: a white row over a grey row
    QImage DigitStrip;   // 56 x 9, one bit per pixel
    QImage RulerDigits;  // the strip in the ruler's colours
    QImage MarkDigits;   // the strip in the ruler's background colour on the mark colour
    QImage RulerGauge;   // ticks
    QImage Ruler;        // ticks and numbers
    QImage RulerMark;    // numbers on the mark colour
    QImage Corner;       // where ruler and bars meet
    int RulerFirstPeriod = -1; // the first period whose numbers Ruler and RulerMark hold
};

// The digit strip as stored, one bit per pixel.
QImage LoadDigitStrip();
// Strip coloured: its glyph pixels in Glyph, its background in Background.
QImage ColourDigitStrip(const QImage& Strip, const QColor& Glyph, const QColor& Background);
