#pragma once
// The thread that watches the ages of the open documents' files, as the settings switch it (FWatch).
#include <QThread>

#include <functional>
#include <memory>

// Makes the file-age watcher thread (the main window's); null leaves the watcher off.
extern std::function<std::unique_ptr<QThread>()> CreateFileAgeWatcher;
void StartFileAgeWatcher();
// Asks the running watcher to end, waits for it and frees it.
void TerminateFileAgeWatcher();
void UpdateFileAgeWatcher();
bool FileAgeWatcherRunning();
