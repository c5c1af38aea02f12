#pragma once
// The settings of the colouring that the fountain loader reads and writes, all in section MAIN of the
// settings store, and the process-wide values the settings code keeps for it.
#include "base/store/RegMng.h"

// Set by the colouring dialog's apply: only then are stored schemes and extension lists read.
extern bool UserDefFlgFountain;
// The loader has written the extension lists at least once.
extern bool FFountainLoader;
// The type index of the scheme of files that no extension list claims.
extern int FDefParser;
// A copy of the SQL scheme's Delimitter switch, kept whenever that scheme is made or stored.
extern bool SQLDelimitterCopy;

// Adds the colouring items (UserDefFlgFountain, FFountainLoader, FDefParser and the extension-list
// keys) to the store.
void RegisterFountainPrefsItems(TRegManager& Store);
