#pragma once
// Saving the settings from the program's variables to the store. The general items are written when
// the preferences are confirmed or reset and after an import; the window, history and list values
// also at exit.
#include <optional>

class TQuilletSettingsParts;

// A close style that holds for this run only: while FExitStyle is still RunValue, saves store
// StoredValue in its place; once the user chooses another style, that one is stored and this is reset.
struct TRunOnlyExitStyle {
    int RunValue = 0;
    int StoredValue = 0;
};
extern std::optional<TRunOnlyExitStyle> RunOnlyExitStyle;

// Everything, to the registry (TQuilletSettingsParts::SaveSettings).
void SaveAllSettings(TQuilletSettingsParts& Host);
// The recent lists, favourites, special documents, side-panel sizes and the user editor properties.
void SaveHistories(TQuilletSettingsParts& Host);
// The side panel's widths and heights.
void SavePanelSizes(TQuilletSettingsParts& Host);
// FKihonHTML: the basic HTML text, or the built-in one when none is set.
void SaveKihonHTML(TQuilletSettingsParts& Host);
// The general items with the window and history values, then the tab-window items.
void SaveTabEditorSettings(TQuilletSettingsParts& Host);
// The items registered afresh, then every one of them written with the tab-window items.
void SaveAllSettingsItems(TQuilletSettingsParts& Host);
void SavePrefsItems(TQuilletSettingsParts& Host);
// The window geometry and the histories. With FClearHistoryOnExit set the histories are stored empty;
// ClearInMemory also empties them in memory (never during an export).
void SaveWindowAndHistorySettings(TQuilletSettingsParts& Host, bool ClearInMemory);
void SaveHTMLItems(TQuilletSettingsParts& Host);
// What the main window writes at exit: the monitor, the window and history values and the histories.
void SaveExitSettings(TQuilletSettingsParts& Host, int MonitorNo);
