/*
 * Converts between a colour number, with red in its lowest byte, and HTML's #RRGGBB text, where
 * red comes first.
 */
#include "HtmlColors.h"

#include <limits>

QString ColorToHtml(int Color) {
    const auto Byte = [Color](int Shift) {
        return QStringLiteral("%1").arg((unsigned(Color) >> Shift) & 0xFF, 2, 16, QChar(u'0'));
    };
    // Lowest byte first: 0x0000FF gives #FF0000.
    return (u'#' + Byte(0) + Byte(8) + Byte(16)).toUpper();
}

int HtmlToColor(const QString& Text) {
    const QString Digits = Text.startsWith(u'#') ? Text.mid(1) : Text;
    // The three-digit short form and colour names end here as 0, which is black.
    if (Digits.size() != 6)
        return 0;
    int Color = 0;
    for (int Pair = 0; Pair < 3; ++Pair) {
        const int Value = HexByteToInt(Digits.mid(Pair * 2, 2));
        // A pair that is not hexadecimal counts as 255: "GG0000" gives 0x0000FF.
        Color |= (Value < 0 ? 255 : Value) << (Pair * 8);
    }
    return Color;
}

int HexByteToInt(const QString& Text) {
    long long Value = 0;
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        const int Digit = (U >= u'0' && U <= u'9')   ? U - u'0'
                          : (U >= u'a' && U <= u'f') ? U - u'a' + 10
                          : (U >= u'A' && U <= u'F') ? U - u'A' + 10
                                                     : -1;
        if (Digit < 0)
            return -1;
        Value = Value * 16 + Digit;
        // Tested after each digit, so the wider Value cannot overflow: 7FFFFFFF passes, 80000000
        // gives -1. Empty text gives 0.
        if (Value > std::numeric_limits<int>::max())
            return -1;
    }
    return int(Value);
}
