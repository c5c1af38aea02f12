#pragma once
// A private runtime folder for each test (so that its editor lock, launcher lock and socket are its
// own), the stand-in editor, and what the stand-in recorded.
#include "companions/Launcher.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

struct TEditorRecord {
    qint64 Pid = 0;
    bool Start = false;    // a start, with its Arguments; else a hand-over
    QStringList Arguments;
    QString Text;
    int Block = 0;
    QString Folder;
};

class LauncherTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the stand-in with Options and waits until it takes connections.
    void StartEditor(const QStringList& Options = {});
    // Everything the stand-ins recorded, in order.
    std::vector<TEditorRecord> Records() const;
    std::vector<TEditorRecord> HandOvers() const;
    std::vector<TEditorRecord> Starts() const;
    // Waits until the stand-in process Pid has ended.
    static bool WaitForExit(qint64 Pid);

    // Settings for a launcher that starts the stand-in and does not pause.
    static TLauncherSettings Settings();

    QTemporaryDir Runtime, Files;
    QString LogPath;
};
