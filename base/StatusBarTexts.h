#pragma once
// The main window's status bar: its items' names and the fixed texts of its labels and hints.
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
