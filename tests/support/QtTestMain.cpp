// Runs the tests of one executable inside a Qt application, as the programs do (headless under
// QT_QPA_PLATFORM=offscreen), so that events, fonts, cursors and the clipboard are available.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
