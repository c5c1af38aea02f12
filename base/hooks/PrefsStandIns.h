#pragma once
// What the settings layer offers the base library until the main window exists: registering items in
// a settings store, switching the store between the registry and an INI file, and the program-wide
// lists of recent and favourite places. The store to act on is handed in.
#include "base/store/RegMng.h"
#include "platform/TStringList.h"

#include <functional>

// The program's key under HKEY_CURRENT_USER.
inline constexpr const char* kProgramRegDir = "\\Software\\Morva\\Quillet";

// Appends one item to the store. Names are unique; the first registration of a name is the one found.
void RegisterPrefsItem(TRegManager& Store, const QString& Name, const QString& Section, const QString& Ident,
                       const QString& DefaultValue);
// The store keeps its values under the program's key.
void UseRegistryStore(TRegManager& Store);
// The store keeps its values in the INI file; then ReadSettings reads every setting through it
// (settings import).
void UseIniStoreAndLoad(TRegManager& Store, const QString& FileName, const std::function<void(TRegManager&)>& ReadSettings);
// The store keeps its values in the INI file; then WriteSettings writes every setting through it
// (settings export). The store stays in INI mode.
void UseIniStoreAndSave(TRegManager& Store, const QString& FileName, const std::function<void(TRegManager&)>& WriteSettings);

// Full paths; the histories most recent first.
struct TGlobalLists {
    TTntStringList FavoriteFolders;
    TTntStringList RecentFolders;
    TTntStringList RecentFiles;
};
// Makes the lists, empty, replacing any made before; they live until the program ends.
TGlobalLists& CreateGlobalLists();
// The lists of CreateGlobalLists; null before the first call.
TGlobalLists* GlobalLists();
