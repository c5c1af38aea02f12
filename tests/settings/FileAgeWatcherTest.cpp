// The file-age watcher runs while the setting asks for it, one at a time.
#include "settings/FileAgeWatcher.h"
#include "settings/PrefsVariables.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// A watcher that checks until it is asked to end.
class TestWatcher : public QThread {
public:
    explicit TestWatcher(std::atomic<int>& Ended) : FEnded(Ended) {}
    ~TestWatcher() override { ++FEnded; }

protected:
    void run() override {
        while (!isInterruptionRequested())
            msleep(5);
    }

private:
    std::atomic<int>& FEnded;
};

TEST(FileAgeWatcher, TheWatcherFollowsTheSetting) {
    const bool Saved = Prefs.FWatch;
    std::atomic<int> Made = 0, Ended = 0;
    CreateFileAgeWatcher = [&] {
        ++Made;
        return std::make_unique<TestWatcher>(Ended);
    };
    Prefs.FWatch = false;
    UpdateFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());
    Prefs.FWatch = true;
    UpdateFileAgeWatcher();
    UpdateFileAgeWatcher(); // at most one watcher
    EXPECT_TRUE(FileAgeWatcherRunning());
    EXPECT_EQ(Made, 1);
    Prefs.FWatch = false;
    UpdateFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());
    EXPECT_EQ(Ended, 1);
    CreateFileAgeWatcher = nullptr;
    Prefs.FWatch = Saved;
}

} // namespace
