/*
 * Translates shortcuts between three forms: the 16-bit code with modifier bits, the stored text
 * and the toolkit's key sequence. The table in Keys, indexed by virtual-key code, supplies names
 * and toolkit keys for all directions; KeyCapText overrides some names with shorter ones. The
 * reverse text table is filled by running KeyShortCutToText over the codes, so reading follows
 * whatever writing produces. Both tables are built on first use and never change afterwards.
 */
#include "base/store/ShortcutTexts.h"

#include <QHash>

#include <array>

namespace {

// Both ranges are inclusive and used by offset: code 101 is pad digit 101 - 96 = 5, and code 116
// is F(116 - 112 + 1) = F5.
constexpr int kNumPad0 = 96;
constexpr int kNumPad9 = 105;
constexpr int kF1 = 112;
constexpr int kF24 = 135;

// A default entry, with an empty name and key 0, stands for a code without a key.
struct TKey {
    QString Name;  // the keyboard's name of the key
    int QtKey = 0; // the key (with the keypad modifier where it lies there), 0 for none
};

void Put(std::array<TKey, 256>& Keys, int Code, const char* Name, int QtKey) {
    Keys[std::size_t(Code)] = TKey{QString::fromLatin1(Name), QtKey};
}

// Every key by its virtual-key code. The character keys are named as they are printed on a
// Japanese keyboard, unshifted; every name is different, so each name reads back to its key.
const std::array<TKey, 256>& Keys() {
    static const std::array<TKey, 256> Table = [] {
        std::array<TKey, 256> K;
        Put(K, 8, "Backspace", Qt::Key_Backspace);
        Put(K, 9, "Tab", Qt::Key_Tab);
        Put(K, 12, "Clear", Qt::Key_Clear);
        Put(K, 13, "Enter", Qt::Key_Return);
        Put(K, 16, "Shift", Qt::Key_Shift);
        Put(K, 17, "Ctrl", Qt::Key_Control);
        Put(K, 18, "Alt", Qt::Key_Alt);
        Put(K, 19, "Pause", Qt::Key_Pause);
        Put(K, 20, "Caps Lock", Qt::Key_CapsLock);
        Put(K, 21, "Kana", Qt::Key_Hiragana_Katakana);
        Put(K, 25, "Kanji", Qt::Key_Zenkaku_Hankaku);
        Put(K, 27, "Esc", Qt::Key_Escape);
        Put(K, 28, "Convert", Qt::Key_Henkan);
        Put(K, 29, "NonConvert", Qt::Key_Muhenkan);
        Put(K, 32, "Space", Qt::Key_Space);
        Put(K, 33, "Page Up", Qt::Key_PageUp);
        Put(K, 34, "Page Down", Qt::Key_PageDown);
        Put(K, 35, "End", Qt::Key_End);
        Put(K, 36, "Home", Qt::Key_Home);
        Put(K, 37, "Left", Qt::Key_Left);
        Put(K, 38, "Up", Qt::Key_Up);
        Put(K, 39, "Right", Qt::Key_Right);
        Put(K, 40, "Down", Qt::Key_Down);
        Put(K, 41, "Select", Qt::Key_Select);
        Put(K, 42, "Print", Qt::Key_Printer);
        Put(K, 43, "Execute", Qt::Key_Execute);
        Put(K, 44, "Print Screen", Qt::Key_Print);
        Put(K, 45, "Insert", Qt::Key_Insert);
        Put(K, 46, "Delete", Qt::Key_Delete);
        Put(K, 47, "Help", Qt::Key_Help);
        // Virtual-key codes of digits and letters equal their ASCII codes, so the character itself
        // serves as index and name.
        for (int Code = '0'; Code <= '9'; ++Code)
            K[std::size_t(Code)] = TKey{QString(QChar(Code)), Qt::Key_0 + (Code - '0')};
        for (int Code = 'A'; Code <= 'Z'; ++Code)
            K[std::size_t(Code)] = TKey{QString(QChar(Code)), Qt::Key_A + (Code - 'A')};
        Put(K, 91, "Left Windows", Qt::Key_Super_L);
        Put(K, 92, "Right Windows", Qt::Key_Super_R);
        Put(K, 93, "Application", Qt::Key_Menu);
        Put(K, 95, "Sleep", Qt::Key_Sleep);
        // The keypad modifier is part of the table entry; without it pad digit 5 and the main 5
        // would be the same toolkit key.
        for (int Code = kNumPad0; Code <= kNumPad9; ++Code)
            K[std::size_t(Code)] = TKey{QStringLiteral("Num %1").arg(Code - kNumPad0), int(Qt::KeypadModifier) | (Qt::Key_0 + (Code - kNumPad0))};
        Put(K, 106, "Num *", int(Qt::KeypadModifier) | Qt::Key_Asterisk);
        Put(K, 107, "Num +", int(Qt::KeypadModifier) | Qt::Key_Plus);
        Put(K, 108, "Separator", int(Qt::KeypadModifier) | Qt::Key_Comma);
        Put(K, 109, "Num -", int(Qt::KeypadModifier) | Qt::Key_Minus);
        Put(K, 110, "Num .", int(Qt::KeypadModifier) | Qt::Key_Period);
        Put(K, 111, "Num /", int(Qt::KeypadModifier) | Qt::Key_Slash);
        for (int Code = kF1; Code <= kF24; ++Code)
            K[std::size_t(Code)] = TKey{QStringLiteral("F%1").arg(Code - kF1 + 1), Qt::Key_F1 + (Code - kF1)};
        Put(K, 144, "Num Lock", Qt::Key_NumLock);
        Put(K, 145, "Scroll Lock", Qt::Key_ScrollLock);
        Put(K, 160, "Left Shift", Qt::Key_Shift);
        Put(K, 161, "Right Shift", Qt::Key_Shift);
        Put(K, 162, "Left Ctrl", Qt::Key_Control);
        Put(K, 163, "Right Ctrl", Qt::Key_Control);
        Put(K, 164, "Left Alt", Qt::Key_Alt);
        Put(K, 165, "Right Alt", Qt::Key_Alt);
        Put(K, 186, ":", Qt::Key_Colon);
        Put(K, 187, ";", Qt::Key_Semicolon);
        Put(K, 188, ",", Qt::Key_Comma);
        Put(K, 189, "-", Qt::Key_Minus);
        Put(K, 190, ".", Qt::Key_Period);
        Put(K, 191, "/", Qt::Key_Slash);
        Put(K, 192, "@", Qt::Key_At);
        Put(K, 219, "[", Qt::Key_BracketLeft);
        Put(K, 220, "\\", Qt::Key_Backslash);
        Put(K, 221, "]", Qt::Key_BracketRight);
        Put(K, 222, "^", Qt::Key_AsciiCircum);
        Put(K, 226, "_", Qt::Key_Underscore);
        return K;
    }();
    return Table;
}

// The names the shortcut texts use in place of the keyboard's names.
QString KeyCapText(int Code) {
    switch (Code) {
    case 8: return QStringLiteral("BkSp");
    case 9: return QStringLiteral("Tab");
    case 13: return QStringLiteral("Enter");
    case 27: return QStringLiteral("Esc");
    case 32: return QStringLiteral("Space");
    case 33: return QStringLiteral("PgUp");
    case 34: return QStringLiteral("PgDn");
    case 35: return QStringLiteral("End");
    case 36: return QStringLiteral("Home");
    case 37: return QStringLiteral("Left");
    case 38: return QStringLiteral("Up");
    case 39: return QStringLiteral("Right");
    case 40: return QStringLiteral("Down");
    case 45: return QStringLiteral("Ins");
    case 46: return QStringLiteral("Del");
    default: break;
    }
    if ((Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'Z'))
        return QString(QChar(Code));
    if (Code >= kNumPad0 && Code <= kNumPad9)
        return QStringLiteral("NUM%1").arg(Code - kNumPad0);
    if (Code >= kF1 && Code <= kF24)
        return QStringLiteral("F%1").arg(Code - kF1 + 1);
    // Empty sends KeyShortCutToText on to the name in Keys.
    return QString();
}

// Any bit other than scShift and scCtrl yields "Alt+", so pass exactly one of the three modifier
// bits.
const QString& ModifierName(TShortCut Bit) {
    static const QString Shift = QStringLiteral("Shift+"), Ctrl = QStringLiteral("Ctrl+"), Alt = QStringLiteral("Alt+");
    return Bit == scShift ? Shift : Bit == scCtrl ? Ctrl : Alt;
}

// Key texts read back, folded to one case, each to the first code that is written so.
const QHash<QString, TShortCut>& KeysByText() {
    static const QHash<QString, TShortCut> Table = [] {
        QHash<QString, TShortCut> T;
        // Starts at 8, the lowest code with a name. Only the written form is entered: code 46 is
        // found as "Del", not under its keyboard name "Delete".
        for (int Code = 8; Code <= 0xFF; ++Code) {
            const QString Text = KeyShortCutToText(TShortCut(Code));
            if (!Text.isEmpty() && !T.contains(Text.toCaseFolded()))
                T.insert(Text.toCaseFolded(), TShortCut(Code));
        }
        return T;
    }();
    return Table;
}

} // namespace

// The low byte picks the key and the high bits add prefixes: 0x6074 has scShift and scCtrl over
// code 0x74 (116) and becomes "Shift+Ctrl+F5".
QString KeyShortCutToText(TShortCut ShortCut) {
    const int Code = ShortCut & 0xFF;
    QString Key = KeyCapText(Code);
    if (Key.isEmpty())
        Key = ShortCutKeyName(ShortCut);
    // A nameless key gives no text at all, even with modifiers set, so a bare "Ctrl+" is never
    // written.
    if (Key.isEmpty())
        return QString();
    QString Text;
    for (const TShortCut Bit : {scShift, scCtrl, scAlt})
        if (ShortCut & Bit)
            Text += ModifierName(Bit);
    return Text + Key;
}

// Strips modifier prefixes, then looks up what remains. "alt+^F5" loses "alt+", then "^", leaving
// "F5" (0x74), and gives 0x8000 | 0x4000 | 0x74 = 0xC074.
TShortCut TextToKeyShortCut(const QString& Text) {
    TShortCut Modifiers = 0;
    QStringView Rest = Text;
    // Repeats until a pass strips nothing, because one pass tries the names in fixed order: in
    // "Alt+Shift+A" the "Shift+" is reached only in the second pass. A repeated modifier just sets
    // its bit again.
    for (bool Stripped = true; Stripped;) {
        Stripped = false;
        for (const TShortCut Bit : {scShift, scCtrl, scAlt})
            if (Rest.startsWith(ModifierName(Bit), Qt::CaseInsensitive)) {
                Modifiers |= Bit;
                Rest = Rest.mid(ModifierName(Bit).size());
                Stripped = true;
            }
        // "^" is the key of that name when nothing follows it.
        if (Rest.size() > 1 && Rest.startsWith(u'^')) {
            Modifiers |= scCtrl;
            Rest = Rest.mid(1);
            Stripped = true;
        }
    }
    // Modifiers without a key give 0, not the bare bits.
    if (Rest.isEmpty())
        return 0;
    const auto Found = KeysByText().constFind(Rest.toString().toCaseFolded());
    // An unknown key name discards the modifiers as well, so a nonzero result always has a key
    // code in its low byte.
    return Found == KeysByText().constEnd() ? 0 : TShortCut(*Found | Modifiers);
}

bool IsNumPadKey(TShortCut ShortCut) {
    const int Code = ShortCut & 0xFF;
    return Code >= kNumPad0 && Code <= kNumPad9;
}

QString ShortCutKeyName(TShortCut ShortCut) {
    // The mask keeps the index within the table's 256 entries.
    return Keys()[ShortCut & 0xFF].Name;
}

QString CaptionWithShortCut(const QString& Caption, TShortCut ShortCut) {
    // Without a tab indexOf gives -1, and left then returns the whole caption.
    QString Result = Caption.left(Caption.indexOf(u'\t'));
    // "Paste\tCtrl+V" with 0x4061 becomes "Paste", a tab, "Ctrl+NUM1" and the NUL; for other keys
    // the old shortcut text is only cut off.
    if (IsNumPadKey(ShortCut))
        Result += u'\t' + KeyShortCutToText(ShortCut) + QChar(u'\0');
    return Result;
}

QKeySequence ShortCutToKeySequence(TShortCut ShortCut) {
    const int Key = Keys()[ShortCut & 0xFF].QtKey;
    // Tested before the modifiers are added, which would otherwise make a sequence without a key.
    if (Key == 0)
        return QKeySequence();
    int Modifiers = 0;
    if (ShortCut & scShift)
        Modifiers |= int(Qt::ShiftModifier);
    if (ShortCut & scCtrl)
        Modifiers |= int(Qt::ControlModifier);
    if (ShortCut & scAlt)
        Modifiers |= int(Qt::AltModifier);
    // Key and modifiers occupy separate bits, so they combine by OR; a pad key brings its keypad
    // modifier along from the table.
    return QKeySequence(Key | Modifiers);
}

TShortCut KeySequenceToShortCut(const QKeySequence& Keys) {
    if (Keys.isEmpty())
        return 0;
    const QKeyCombination Combination = Keys[0];
    const Qt::KeyboardModifiers Modifiers = Combination.keyboardModifiers();
    // Left and right modifier keys do not survive the round trip: code 160 goes out as
    // Qt::Key_Shift and comes back as 16.
    const int Code = VirtualKeyOfQtKey(int(Combination.key()), Modifiers);
    if (Code == 0)
        return 0;
    return TShortCut(Code) | ShiftBitsOfModifiers(Modifiers);
}

// Other modifiers, such as the keypad one, have no bit here and are dropped; VirtualKeyOfQtKey has
// already used the keypad one to choose the code.
TShortCut ShiftBitsOfModifiers(Qt::KeyboardModifiers Modifiers) {
    TShortCut Bits = 0;
    if (Modifiers & Qt::ShiftModifier)
        Bits |= scShift;
    if (Modifiers & Qt::ControlModifier)
        Bits |= scCtrl;
    if (Modifiers & Qt::AltModifier)
        Bits |= scAlt;
    return Bits;
}

int VirtualKeyOfQtKey(int QtKey, Qt::KeyboardModifiers Modifiers) {
    // Keeps only the keypad bit, the one modifier that table entries contain; Shift or Ctrl left
    // in would prevent any match. Qt::Key_5 gives 53 alone and 101 with the keypad modifier.
    const int Wanted = (Modifiers & Qt::KeypadModifier ? int(Qt::KeypadModifier) : 0) | QtKey;
    // The first code wins: the plain Shift, Ctrl and Alt before their left and right keys.
    for (int Code = 1; Code < 256; ++Code)
        if (Keys()[std::size_t(Code)].QtKey == Wanted)
            return Code;
    return 0;
}

int QtKeyOfVirtualKey(int Code) {
    // Unlike a shortcut's masked low byte, this code is a plain int, so it must be range-checked
    // before it indexes the table.
    if (Code <= 0 || Code > 0xFF)
        return 0;
    return Keys()[std::size_t(Code)].QtKey & ~int(Qt::KeypadModifier);
}
