/*
 * Runs at most one watcher thread, made by a factory that has to be set before the start. Starting
 * points the stop hook at StopWatcherThread, and ending goes through that hook.
 */
#include "settings/FileAgeWatcher.h"

#include "settings/PrefsVariables.h"

#include <QApplication>

std::function<std::unique_ptr<QThread>()> CreateFileAgeWatcher;

namespace {

std::unique_ptr<QThread> Watcher;

void StopWatcherThread() {
    if (!Watcher)
        return;
    // An interruption request reaches a loop that polls for it, quit an event loop. The wait must
    // precede the reset, since destroying a running QThread aborts the program.
    Watcher->requestInterruption();
    Watcher->quit();
    Watcher->wait();
    Watcher.reset();
}

} // namespace

void StartFileAgeWatcher() {
    if (!Prefs.FWatch || Watcher || !CreateFileAgeWatcher)
        return;
    Watcher = CreateFileAgeWatcher();
    if (!Watcher)
        return;
    Watcher->start();
    FileAgeWatcherStop = StopWatcherThread;
}

void TerminateFileAgeWatcher() {
    if (Watcher)
        StopFileAgeWatcher(); // the hourglass while the thread ends
}

void UpdateFileAgeWatcher() {
    if (Prefs.FWatch)
        StartFileAgeWatcher();
    else
        TerminateFileAgeWatcher();
}

bool FileAgeWatcherRunning() { return Watcher != nullptr; }

std::function<void()> FileAgeWatcherStop;

void StopFileAgeWatcher() {
    if (!FileAgeWatcherStop)
        return;
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FileAgeWatcherStop();
    } catch (...) {
    }
    // Cleared after an exception too, so a second stop does nothing.
    FileAgeWatcherStop = nullptr;
    if (gui)
        QApplication::restoreOverrideCursor();
}
