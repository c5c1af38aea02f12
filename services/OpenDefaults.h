#pragma once
// The small rules of opening documents: the default encodings, the share mode of an open document,
// whether a stored caret position applies, and the open dialog's filter text.
#include <QString>

// The editor code of the encoding FOpenDefMoji names; 9 (automatic detection) when it names none.
int GetDefaultOpenEncoding();
// The editor code of the encoding FDefaultMoji names; 0 (Shift-JIS) when it names none.
int GetDefaultEncodingCode();

inline constexpr int kShareDenyWrite = 0x20;
inline constexpr int kShareDenyNone = 0x40;
// The ShareMode setting (a radio index) as a share mode: 1 deny write, anything else deny none; and
// back.
int ShareModeFromIndex(int Index);
int ShareModeToIndex(int ShareMode);

// A file opened without a jump takes its stored caret position when the user keeps them (FSaveRowCol).
bool UseStoredPosition(const QString& File, bool Jump);

// The open dialog's filters, every display name and pattern of FDialogExtList joined by "|".
QString JoinOpenFilters();
