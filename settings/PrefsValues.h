#pragma once
// Moving one settings item between the store and its variable, by its value kind and coding.
#include "settings/PrefsItems.h"

#include <QStringList>

#include <string>
#include <utility>
#include <variant>
#include <vector>

// Reads the item into its variable. A value that is missing gives the registered default; a stored
// value that cannot be read gives the registered default too and the answer false.
bool ReadPrefItem(TRegManager& Manager, const TPrefItem& Item);
// Gives the variable the item's built-in default (nothing for items that keep their value).
void ApplyBuiltInDefault(const TPrefItem& Item);
// Writes the variable to the store.
void WritePrefItem(TRegManager& Manager, const TPrefItem& Item);
// The registered item of that name read or written as above; an unknown name does nothing (and the
// read answers false).
bool ReadNamedPrefItem(TRegManager& Manager, const char* Name);
void WriteNamedPrefItem(TRegManager& Manager, const char* Name);

// Set while a settings file is written: a value kept as narrow text that has characters code page
// 932 cannot hold raises instead of reaching the file with question marks in their place.
extern bool RefuseLossyNarrowText;
// The text as code page 932, with the check above.
std::string NarrowStoredText(const TPrefItem& Item, const QString& Text);
// The variable as the store keeps it; empty for an item without a variable.
std::string StoredTextOf(const TPrefItem& Item);
// Sets the variable from a stored text; false, with the variable unchanged, when it cannot be read.
bool SetFromStoredText(const TPrefItem& Item, const std::string& Text);
// Sets the variable from a default text.
void SetFromDefaultText(const TPrefItem& Item, const QString& Text);

// The values of every item's variable at one moment, to put back later or to compare.
struct TPrefsSnapshot {
    using TValue = std::variant<bool, int, std::string, QString, std::vector<std::string>, QStringList, QByteArray>;
    std::vector<std::pair<const TPrefItem*, TValue>> Values;
    bool operator==(const TPrefsSnapshot&) const = default;
    // The names of the items whose values differ.
    QStringList Differences(const TPrefsSnapshot& Other) const;
};
TPrefsSnapshot CapturePrefs();
void RestorePrefs(const TPrefsSnapshot& Snapshot);
