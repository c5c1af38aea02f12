#pragma once
// The start's look at the file that keeps the settings. When it cannot be written (a folder without
// write access, a full disk) the settings stay in memory for this run; when it was damaged, what could
// be read is used, the file is kept aside, and what the start writes back (the defaults of what could
// not be read) waits for a change of the user's own. Either way the user is told once.
#include <QString>

#include <functional>

void CheckSettingsStore();
// The start has read the settings: from now on a change replaces a damaged file.
void EndSettingsStartup();

// Shows what CheckSettingsStore found; tests collect it instead.
extern std::function<void(const QString& Text)> ReportSettingsStore;
