#pragma once
// The settings file: every item written to an INI file or read from one, section for section and key
// for key as in the registry, with the user's editor properties, the shortcut list and the file's own
// marks. Whatever happens, the store is back in registry mode when an export or import returns.
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// The store keeps its values in the file while the items are read from it (an import) or written to
// it (an export); they leave it in INI mode for the caller's further steps.
void UseIniStoreAndLoad(const QString& FileName);
void UseIniStoreAndSave(const QString& FileName);

// The program a settings file belongs to, as its "Application" mark names it: the editor's file name
// as it would end in ".exe", with "2." made ".".
QString SettingsApplicationName();

// Asked during an import when the file changes where the user's text goes (the backup switch and
// folder, the template and macro folders) or a program the editor runs (or the folder it runs one
// in); Items are "name: new value" lines. True keeps the file's values; false, or no handler, keeps
// the current ones.
extern std::function<bool(const QStringList& Items)> ConfirmImportedPrograms;
// The stored texts of those items (FBackUpFile, FBackupDir, FTemplateDirIchi, FMacroDirIchi, FIEPath,
// FNNPath, FDblClickBrowser, FDblClickMailer, FXdoc2txtExe, FOtherProcessList, FGFILE, FDosFolder), as
// they stand in memory.
std::vector<std::string> ProgramItemTexts();
// After an import set the items: when any of them now names something other than in Before (an
// emptied one names nothing and is taken), the user is asked through ConfirmImportedPrograms, and
// without consent those take their Before texts again.
void KeepProgramsUnlessConfirmed(const std::vector<std::string>& Before);

// Writes the settings file: the toolbar layout (when customized), the shortcut list (when customized),
// every item, the user properties, the colouring schemes, the fixed phrases, the display sets and the
// file's marks. The file appears whole or not at all. False, with an error text, when it could not be
// written or a narrow value has characters code page 932 cannot hold.
bool ExportSettingsFile(const QString& FileName, QString* Error = nullptr);
// Reads a settings file and stores what it holds in the registry, then marks the general items as
// set by the user. A file with neither a "DocumentType" nor a "MAIN" section is refused. Nothing is
// applied unless the whole file reads cleanly; the file itself is never written. False, with the settings as
// they were and the reason in Error, otherwise.
bool ImportSettingsFile(const QString& FileName, QString* Error = nullptr);
