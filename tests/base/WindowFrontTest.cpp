// Bringing a window to the front: it becomes the active window, restored first when asked.
#include "base/WindowFront.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void WaitForActivation() {
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

TEST(WindowFront, TheWindowOfAnyWidgetBecomesActive) {
    QWidget first, second;
    auto* edit = new QLineEdit(&first);
    first.show();
    second.show();
    BringWindowToFront(&second, false);
    WaitForActivation();
    ASSERT_EQ(QApplication::activeWindow(), &second);

    BringWindowToFront(edit, false); // a child brings its window
    WaitForActivation();
    EXPECT_EQ(QApplication::activeWindow(), &first);
    BringFormToFront(&second, false);
    WaitForActivation();
    EXPECT_EQ(QApplication::activeWindow(), &second);
    BringWindowToFront(nullptr, true); // nothing happens
    EXPECT_EQ(QApplication::activeWindow(), &second);
}

TEST(WindowFront, RestoreTakesAMinimisedWindowBackKeepingItsMaximisedState) {
    QWidget window;
    window.showMaximized();
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    WaitForActivation();
    ASSERT_TRUE(window.isMinimized());
    BringWindowToFront(&window, false);
    EXPECT_TRUE(window.isMinimized());
    BringWindowToFront(&window, true);
    WaitForActivation();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());
}

} // namespace
