#pragma once
// Keyboard shortcuts as text, the way shortcut lists are stored: modifiers first ("Shift+", "Ctrl+",
// "Alt+", in that order), then the key name. The numeric-pad digits are written "NUM0".."NUM9" so
// that they differ from the digits of the main keyboard.
#include <QKeySequence>
#include <QString>

#include <cstdint>

// A shortcut: the virtual-key code in the low byte, and the modifier bits.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// The empty shortcut.
inline TShortCut NoShortCut() { return 0; }

// Empty when the key has no name.
QString KeyShortCutToText(TShortCut ShortCut);
// Modifier names (any case, any order; "^" stands for "Ctrl+" before a key name), then a key name
// compared without regard to case; 0 when no key is named.
TShortCut TextToKeyShortCut(const QString& Text);
// The key is one of the numeric-pad digits, whatever the modifiers.
bool IsNumPadKey(TShortCut ShortCut);
// The keyboard's name of a key outside the fixed names; empty when it has none.
QString ShortCutKeyName(TShortCut ShortCut);
// The caption up to its first tab; for a numeric-pad key followed by a tab, the shortcut text and
// a NUL character, so that the menu shows "NUM" and the digit.
QString CaptionWithShortCut(const QString& Caption, TShortCut ShortCut);

// The key combination that triggers the shortcut; empty for a key that cannot be typed here.
QKeySequence ShortCutToKeySequence(TShortCut ShortCut);
// The shortcut of the sequence's first key combination; 0 for an empty sequence or a key without a
// virtual-key code.
TShortCut KeySequenceToShortCut(const QKeySequence& Keys);

// The shortcut's Shift, Ctrl and Alt bits of the toolkit's modifiers.
TShortCut ShiftBitsOfModifiers(Qt::KeyboardModifiers Modifiers);
// The virtual-key code of a key event's key (the keypad modifier tells the numeric pad's keys from
// the main keyboard's); 0 for a key without one.
int VirtualKeyOfQtKey(int QtKey, Qt::KeyboardModifiers Modifiers);
// The key of a virtual-key code, without the keypad modifier; 0 for a code without one.
int QtKeyOfVirtualKey(int Code);
