#pragma once
// Loading the settings from the store into the program's variables, on the main form's settings layer
// (MainSettingsForm). Every value that cannot be read takes its registered default alone; the user is
// told once per load (ReportUnreadablePrefs).
#include "settings/SettingsParts.h"

#include <functional>
#include <string>

// The first load, while the main window is made: its caption marks it as not fully up, the page
// numbers start again, the lists are made, everything is read (with the recent lists), the fixed
// phrases are read and new documents take the name FFirstName from now until the program ends.
void LoadSettingsAtStartup();
// Its first step: the caption marked as not fully up, the resource reserve and the page numbers
// from the start.
void StartupDefaults();
// Frees what the settings hold at run time: the lists, the shortcut lists, the document readers.
void FreeGlobalLists();
// The preferences back to their defaults: the general items marked as never saved, the values the
// preferences dialog writes by name reset, the grep font sizes reset, then ReloadUserFountains (when
// set) and a reload.
void ResetPreferencesToDefaults(const std::function<void()>& ReloadUserFountains);

// Back to the registry, the items registered afresh, the recent lists read when asked, then
// ReadAndApplySettings.
void ReloadSettings(bool WithRecentLists);
// Every step of the load; ReadBasicHtml decides whether FKihonHTML is read or set to the built-in text.
void ReadAndApplySettings(bool ReadBasicHtml);
// The general and tab-window items, the defaults a user who never saved settings gets, the trailing
// blanks kept on save, then the printer and caret settings.
void ReadMainSettings();

void ReadMiscSettings();
void ReadTabEditorSettings();
void ReadPrefsItems();
// The built-in defaults of the general items and of the editor properties.
void SetDefaultPrefs();
void ReadPrinterAndCaretSettings();
void ReadHTMLItems(bool ReadBasicHtml);
// The recent files and folders, the favourites and the special documents.
void LoadHistories();

// The file dialogs' copy of their settings (FileDialogSettings) from the settings variables; every
// load ends with it, and whatever puts the variables back otherwise runs it too.
void ApplyFileDialogSettings();

// The built-in filter lists of the open and the save dialog.
void SetDefaultOpenFilters();
void SetDefaultSaveFilters();

// Run-time switches that the load sets.
extern bool ClipboardHookActive;         // from FClipboardHook
extern bool DeleteTrailingBlanksOnSave;  // not stored: false after every load
extern int RunTimeWrapByte;              // the wrap width of the user's editor properties
extern std::string NewDocumentName;      // FFirstName as it was at start-up
