// Bringing a window to the front: it becomes the active window, restored first when asked.
#include "base/windows/WindowFront.h"
#include "base/windows/OwnWindowPlacement.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the events of one type a widget gets.
class TWatch : public QObject {
public:
    TWatch(QEvent::Type Type, int& Count) : FType(Type), FCount(Count) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        FCount += Event->type() == FType;
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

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

// Where the program cannot take its window out of the minimized state itself (Wayland), a window
// that is minimized is shown again as a new one: visible, not minimized, still maximized. One that
// is only not the active one, behind another window or under a question box of its own, is left
// where it is, since a window shown anew goes wherever the desktop puts it.
TEST(WindowFront, WhereOnlyTheDesktopRestoresOnlyAMinimizedWindowIsShownAgain) {
    SetPlacesOwnWindows(false);
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    QWidget window, other;
    window.showMaximized();
    other.show();
    QWidget question(&window, Qt::Dialog);
    struct Case {
        const char* Name;
        bool Minimized;
        QWidget* Active;
        int Hides;
    } Cases[] = {{"minimized", true, &other, 1},
                 {"behind another", false, &other, 0},
                 {"under its question", false, &question, 0},
                 {"active", false, &window, 0}};
    for (const Case& C : Cases) {
        if (C.Minimized)
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        question.setVisible(C.Active == &question);
        QApplication::setActiveWindow(C.Active);
        WaitForActivation();
        int Hidden = 0;
        TWatch Hides(QEvent::Hide, Hidden);
        window.installEventFilter(&Hides);
        BringWindowToFront(&window, true);
        WaitForActivation();
        window.removeEventFilter(&Hides);
        EXPECT_EQ(Hidden, C.Hides) << C.Name;
        EXPECT_TRUE(window.isVisible()) << C.Name;
        EXPECT_FALSE(window.isMinimized()) << C.Name;
        EXPECT_TRUE(window.isMaximized()) << C.Name;
    }
}

} // namespace
