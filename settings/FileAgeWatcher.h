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

// The file-change watcher: how it is asked to end and waited for, set by the main window.
extern std::function<void()> FileAgeWatcherStop;
// Stops and forgets the watcher under the wait cursor; errors are swallowed.
void StopFileAgeWatcher();
