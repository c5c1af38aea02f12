#pragma once
// The main window's status bar: its items' names, the fixed texts of its labels and hints, a count
// shown only when positive and the input-method mode.
#include <QString>

#include <array>

// One item of the main window's status bar: its caption and the control that shows it.
struct TStatusBarItemName {
    const char* Caption;
    const char* Control;
};
// In the order the status-bar dialog and the labels use.
extern const std::array<TStatusBarItemName, 13> kStatusBarItems;

// The standard entry of the per-file-type menu and status-bar item.
QString StandardEntryText();
// Lock-key labels and their hints.
QString NumLabelText();
QString CapsLabelText();
QString NumLockHint();
QString CapsLockHint();
// Hints of the line-break and encoding labels.
QString LineBreakHint();
QString EncodingHint();
// Insert and overwrite mode label.
QString InsertModeText();
QString OverwriteModeText();
// Share-mode label of a locked document, and the blank label (three full-width spaces).
QString ShareLockedText();
QString BlankLabelText();

// A count, shown only when positive.
QString PositiveNumberText(int Number);
// The input-method label and hint for a conversion mode (only its native, katakana and full-shape
// bits count); Open false gives "A" and no hint.
void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint);
