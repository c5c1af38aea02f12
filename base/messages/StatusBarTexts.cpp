/*
 * Supplies fixed Japanese status-bar texts and derives two others from state: a count that is
 * blank unless positive, and a label with hint for the input-method mode.
 */
#include "base/messages/StatusBarTexts.h"

const std::array<TStatusBarItemName, 13> kStatusBarItems = {{
    {"カーソル位置", "TBXToolWindow1"},
    {"選択文字数", "TBXLabelWideSelCount"},
    {"選択バイト数", "TBXLabelSelLength"},
    {"選択行数", "TBXLabelSelGyoCount"},
    {"別表示設定", "TBXSubPrefs"},
    {"強調表示", "TBXFountain"},
    {"文字コード", "TBXLabelMoji"},
    {"改行コード", "TBXLabelICr"},
    {"ファイルの排他", "TBXLabelShare"},
    {"挿入・上書きモード", "TBXLabelINS"},
    {"IMEの状態", "TBXLabelIME"},
    {"CapsLock", "TBXLabelCaps"},
    {"NumLock", "TBXLabelNum"},
}};

QString StandardEntryText() { return QStringLiteral("標準"); }
QString NumLabelText() { return QStringLiteral("NUM"); }
QString CapsLabelText() { return QStringLiteral("CAPS"); }
QString NumLockHint() { return QStringLiteral("NumLockの状態"); }
QString CapsLockHint() { return QStringLiteral("CapsLockの状態"); }
QString LineBreakHint() { return QStringLiteral("改行コード"); }
QString EncodingHint() { return QStringLiteral("文字コード"); }
QString InsertModeText() { return QStringLiteral("挿入"); }
QString OverwriteModeText() { return QStringLiteral("上書"); }
QString ShareLockedText() { return QStringLiteral("排他"); }
QString BlankLabelText() { return QStringLiteral("　　　"); }

// 0 and negative numbers give an empty string, so 12 shows as "12" and 0 as nothing.
QString PositiveNumberText(int Number) { return Number > 0 ? QString::number(Number) : QString(); }

// Both outputs are overwritten on each path, starting from "A" and no hint, so callers need not
// clear them.
void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint) {
    Label = QStringLiteral("A");
    Hint.clear();
    if (!Open)
        return;
    // 0xB keeps bits 1, 2 and 8 and drops the rest: 0x19 becomes 9 and selects full-width
    // hiragana.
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
    // The remaining masked values, 1, 2 and 10, show "ON" and leave the hint empty.
    default:
        Label = QStringLiteral("ON");
    }
}
