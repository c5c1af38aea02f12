// Runs the tests of one executable inside a Qt application, as the programs do (headless under
// QT_QPA_PLATFORM=offscreen), so that events, fonts, cursors and the clipboard are available. The
// program runs in a home of its own, made afresh and removed at the end.
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillet-test-home-XXXXXX"));
    if (!home.isValid())
        return 1;
    UseTestHome(home.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
