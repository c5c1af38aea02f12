#pragma once
// The start's look at the files that keep the settings, the user's and the machine's. When the user's
// cannot be written (a folder without write access, a full disk) the settings stay in memory for this
// run; when one was damaged, what could be read is used, the file is kept aside, and once the start has
// read the settings a sound file takes its place, with the defaults of what could not be read. Either
// way the user is told once.
#include <QString>

#include <functional>

void CheckSettingsStore();
// The start has read the settings: a damaged file is replaced now, unless another program replaced it
// meanwhile.
void EndSettingsStartup();

// Shows what CheckSettingsStore found; tests collect it instead.
extern std::function<void(const QString& Text)> ReportSettingsStore;
