#pragma once
// The uninstaller: removes the editor's settings of the user and, when the browser's view-source
// editor is this installation's loader, gives that role back to "notepad.exe". It changes the two
// registry hives through the registry store and nothing else: no file or folder is deleted.
#include <QString>

// ProgramFolder is the uninstaller's own folder, where its loader lives. False when a change could
// not be stored (the reason goes to ErrorText); a key that is missing is skipped.
bool PerformUninstall(const QString& ProgramFolder, QString* ErrorText = nullptr);
