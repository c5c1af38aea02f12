#pragma once
// The settings file: every item written to an INI file or read from one, section for section and key
// for key as in the registry, with the user's editor properties, the shortcut list and the file's own
// marks. Whatever happens, the store is back in registry mode when an export or import returns.
#include <QString>

#include <functional>

// The store keeps its values in the file while the items are read from it (an import) or written to
// it (an export); they leave it in INI mode for the caller's further steps.
void UseIniStoreAndLoad(const QString& FileName);
void UseIniStoreAndSave(const QString& FileName);

// The parts of a settings file that other parts of the program own (colouring schemes, fixed phrases,
// per-file-type sets, toolbar layout): written into the file being exported, and read from the file
// being imported (false when their part of the file is damaged).
extern std::function<void(const QString& FileName)> ExportSettingsExtras;
extern std::function<bool(const QString& FileName)> ImportSettingsExtras;

// Writes the settings file; the file appears whole or not at all. False, with an error text, when
// it could not be written.
bool ExportSettingsFile(const QString& FileName, QString* Error = nullptr);
// Reads a settings file and stores what it holds in the registry, then marks the general items as
// set by the user. Nothing is applied unless the whole file reads cleanly; the file itself is never
// written. False, with the settings as they were and the reason in Error, otherwise.
bool ImportSettingsFile(const QString& FileName, QString* Error = nullptr);
