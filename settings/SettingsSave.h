#pragma once
// Saving the settings from the program's variables to the store. The general items are written when
// the preferences are confirmed or reset and after an import; the window, history and list values
// also at exit.
class TFormQuilletHidden;

// Everything, to the registry (TFormQuilletHidden::SaveSettings).
void SaveAllSettings(TFormQuilletHidden& Host);
// The recent lists, favourites, special documents, side-panel sizes and the user editor properties.
void SaveHistoryAndLists(TFormQuilletHidden& Host);
// The side panel's widths and heights.
void SavePanelSizes(TFormQuilletHidden& Host);
// FKihonHTML: the basic HTML text, or the built-in one when none is set.
void SaveKihonHTML(TFormQuilletHidden& Host);
// The general items with the window and history values, then the tab-window items.
void SaveTabEditorSettings(TFormQuilletHidden& Host);
void SavePrefsItems(TFormQuilletHidden& Host);
// The window geometry and the histories. With FClearHistoryOnExit set the histories are stored empty;
// ClearInMemory also empties them in memory (never during an export).
void SaveWindowAndHistorySettings(TFormQuilletHidden& Host, bool ClearInMemory);
void SaveHTMLItems(TFormQuilletHidden& Host);
// What the main window writes at exit: the monitor, the window and history values and the histories.
void SaveExitSettings(TFormQuilletHidden& Host, int MonitorNo);
