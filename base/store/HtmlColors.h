#pragma once
// Colours as HTML writes them. A colour value holds red in its lowest byte, then green and blue.
#include <QString>

// "#RRGGBB" with upper-case hex digits; the bytes are taken as they are (no system colours).
QString ColorToHtml(int Color);
// The colour of "#RRGGBB" or "RRGGBB" (hex digits of either case); 0 unless exactly six characters
// follow the optional "#". A pair that is no hex number counts as 255.
int HtmlToColor(const QString& Text);
// The value of a text of hex digits (an empty text is 0); -1 when a character is no hex digit or
// the value does not fit.
int HexByteToInt(const QString& Text);
