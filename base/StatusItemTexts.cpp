/*
 * Turns a number or the input method's state into status-bar text.
 */
#include "base/StatusItemTexts.h"

// Zero and negative numbers leave the label blank.
QString PositiveNumberText(int Number) { return Number > 0 ? QString::number(Number) : QString(); }

void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint) {
    // These values stand for a closed input method; half-width input keeps the same label and adds
    // a hint.
    Label = QStringLiteral("A");
    Hint.clear();
    if (!Open)
        return;
    // Only bits 0, 1 and 3 choose the text: 0x19 becomes 9, hiragana.
    switch (ConversionMode & 0xB) {
    case 0:
        Hint = QStringLiteral("半角英数の入力");
        break;
    case 3:
        Label = QStringLiteral("ｱ");
        Hint = QStringLiteral("半角カタカナの入力");
        break;
    case 8:
        Label = QStringLiteral("Ａ");
        Hint = QStringLiteral("全角英数の入力");
        break;
    case 9:
        Label = QStringLiteral("あ");
        Hint = QStringLiteral("全角ひらがなの入力");
        break;
    case 11:
        Label = QStringLiteral("ア");
        Hint = QStringLiteral("全角カタカナの入力");
        break;
    // The combinations 1, 2 and 10 show ON without a hint.
    default:
        Label = QStringLiteral("ON");
    }
}
