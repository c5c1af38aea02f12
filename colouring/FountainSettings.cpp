/*
 * Defines the process-wide colouring values and registers their items in the settings store, so
 * that the loader can reach them by key.
 */
#include "colouring/FountainSettings.h"

#include "colouring/FountainLoader.h"
#include "base/hooks/PrefsStandIns.h"

bool UserDefFlgFountain = false;
bool FFountainLoader = false;
// 18 is tiText; the default registered below has to agree.
int FDefParser = 18;
bool SQLDelimitterCopy = false;

void RegisterFountainPrefsItems(TRegManager& Store) {
    RegisterPrefsItem(Store, "UserDefFlgFountain", "MAIN", "UserDefFlgFountain", "False");
    RegisterPrefsItem(Store, "FFountainLoader", "MAIN", "FFountainLoader", "False");
    RegisterPrefsItem(Store, "FDefParser", "MAIN", "FDefParser", "18");
    for (int index = 0; index < TFountainLoader::kBuiltInCount; ++index) {
        const QString key = TFountainLoader::ExtListKey(index);
        // XML has no key, so nineteen lists are registered.
        if (!key.isEmpty())
            RegisterPrefsItem(Store, key, "MAIN", key, key == "CSSFountainExtList" ? ".css" : "");
    }
}
