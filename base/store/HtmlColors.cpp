/*
 * Converts between colour numbers with red in the lowest byte and HTML texts with red first.
 */
#include "base/store/HtmlColors.h"

#include "encoding/HexDigit.h"

#include <limits>

QString ColorToHtml(int Color) {
    const auto Byte = [Color](int Shift) {
        return QStringLiteral("%1").arg((unsigned(Color) >> Shift) & 0xFF, 2, 16, QChar(u'0'));
    };
    // Lowest byte first, so 0x0000FF, pure red, becomes "#FF0000".
    return (u'#' + Byte(0) + Byte(8) + Byte(16)).toUpper();
}

int HtmlToColor(const QString& Text) {
    const QString Digits = Text.startsWith(u'#') ? Text.mid(1) : Text;
    if (Digits.size() != 6)
        return 0;
    int Color = 0;
    for (int Pair = 0; Pair < 3; ++Pair) {
        const int Value = HexByteToInt(Digits.mid(Pair * 2, 2));
        // "#12GG34" gives 0x34FF12: the unreadable middle pair counts as 255 and the others keep
        // their values.
        Color |= (Value < 0 ? 255 : Value) << (Pair * 8);
    }
    return Color;
}

int HexByteToInt(const QString& Text) {
    long long Value = 0;
    for (const QChar C : Text) {
        const int Digit = HexDigitValue(C.unicode());
        if (Digit < 0)
            return -1;
        Value = Value * 16 + Digit;
        // Tested after each digit, so the 64-bit Value cannot overflow however long the text is;
        // "80000000" already gives -1.
        if (Value > std::numeric_limits<int>::max())
            return -1;
    }
    return int(Value);
}
