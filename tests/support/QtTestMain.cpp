// Runs the tests of one executable inside a Qt application, as the programs do (headless under
// QT_QPA_PLATFORM=offscreen), so that events, fonts, cursors and the clipboard are available. The
// program runs in a home of its own, made afresh and removed at the end.
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// The child that a death test starts runs this program again with the parent's environment, so it
// is already in the parent's home; a home of its own would be left behind when it dies.
bool IsDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool deathTestChild = IsDeathTestChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QTemporaryDir> home;
    if (!deathTestChild) {
        home.emplace(QDir::tempPath() + QStringLiteral("/quillet-test-home-XXXXXX"));
        if (!home->isValid())
            return 1;
        UseTestHome(home->path());
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
