/*
 * Tests single bits of a row's mark mask and fits column text to a fixed width.
 */
#include "base/messages/BookmarkListTexts.h"

QString BookmarkNumberText(unsigned Marks) {
    for (int Bit = 0; Bit <= 9; ++Bit)
        if (Marks & (1u << Bit))
            return QString::number(Bit);
    return {};
}

bool IsListedMarkSet(unsigned Marks) {
    for (const int Bit : {10, 11, 12, 13, 15})
        if (Marks == (1u << Bit))
            return false;
    return true;
}

// "12" gains three spaces; "1234567" is cut to "12345".
QString PadTo5(const QString& Text) { return (Text + QString(10, u' ')).left(5); }
