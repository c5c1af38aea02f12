#pragma once
// The customised shortcut list: the raw list of "key<TAB>value" entries (sorted, duplicates ignored)
// and the key and value lists split from it. It lives in the registry key FCustomShortCut ("Count" and
// the values "0", "1", ...), in section ShortcutList of a settings file, or, as the default list, in
// "QuDefault.ini" beside the program.
#include "platform/TStringList.h"

#include <QString>

struct TShortcutLists {
    TShortcutLists() {
        Raw.SetSorted(true);
        Raw.SetDuplicates(dupIgnore);
    }
    TStringList Raw;
    TStringList Keys;
    TStringList Values;
};
extern TShortcutLists ShortcutLists;

// The most entries a stored list may claim; a larger count is refused as damaged.
inline constexpr int kMaxShortcutEntries = 1 << 16;

QString GetDefaultShortcutFile();
QString GetCustomShortcutKey();
QString GetCustomToolbarKey();

// From the registry when FCustomShortCut is set, else the default list.
void LoadShortcutList();
void LoadShortcutListFromRegistry();
void LoadDefaultShortcutList();
// Nothing when the file does not exist. False, with the lists as they were, when the file cannot be
// read or its count is damaged.
bool LoadShortcutListFromIni(const QString& FileName);
// Moves the raw entries into the key and value lists, in the raw list's order, and empties the raw list.
void SplitShortcutList();
void SaveShortcutListToIni(const QString& FileName);
// Replaces the key with the list in one transaction: a failed write leaves the stored list as it was
// (ERegistryException). An empty list leaves the key empty.
void SaveShortcutListToRegistry();
