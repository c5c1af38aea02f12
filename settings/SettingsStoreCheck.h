#pragma once
// The editor's start tells what it found in the files that keep the settings (see
// platform/RegistryStartCheck.h).
#include <QString>

#include <functional>

void CheckSettingsStore();

// Shows what CheckSettingsStore found; tests collect it instead.
extern std::function<void(const QString& Text)> ReportSettingsStore;
