/*
 * Checks the submenu that sends a window to a chosen monitor, and the commands behind it. The
 * Desktop fixture supplies monitors 1000 pixels wide with a work area 760 high, so the expected
 * positions follow from simple sums. Command 30 means the primary monitor, and monitor N has
 * command 31 + N.
 */
#include "base/windows/MonitorMenu.h"
#include "base/windows/Monitors.h"
#include "base/windows/OwnWindowPlacement.h"
#include "base/controls/UnavailableReasons.h"
#include "tests/base/MonitorDesktop.h"

#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Shows separators as "-", so one list comparison checks captions, order and separators together.
QStringList Captions(const QMenu& Menu) {
    QStringList Result;
    for (const QAction* Item : Menu.actions())
        Result.append(Item->isSeparator() ? QStringLiteral("-") : Item->text());
    return Result;
}

TEST_F(Desktop, MonitorCommandsMoveTheFormAndWhatItOwns) {
    UseMonitors(2);
    QWidget Form;
    Form.setGeometry(100, 100, 300, 200);
    QWidget Owned(&Form, Qt::Dialog);
    // This dialog reaches to x 2100 and y 800, past the right edge and the work area of monitor 1.
    Owned.setGeometry(1900, 700, 200, 100);

    // 36 - 31 is monitor 5: the command counts as handled although nothing moves, unlike 39 and 29
    // below.
    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 36));
    EXPECT_EQ(Form.pos(), QPoint(100, 100)) << "monitor 5 does not exist";
    EXPECT_FALSE(HandleMonitorMenuCommand(&Form, 39));
    EXPECT_FALSE(HandleMonitorMenuCommand(&Form, 29));

    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 32));
    EXPECT_EQ(Form.pos(), QPoint(1000, 100)) << "pulled wholly onto monitor 1";
    EXPECT_EQ(FormMonitorIndex(&Form), 1);

    // The form is 300 wide, so its left edge stops at 1000 - 300 = 700. The dialog ends at 1000 -
    // 200 = 800 and 760 - 100 = 660, clear of the taskbar.
    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 30));
    EXPECT_EQ(Form.pos(), QPoint(700, 100));
    EXPECT_EQ(Owned.pos(), QPoint(800, 660)) << "owned forms come along to the primary monitor";
}

TEST_F(Desktop, MonitorMenuListsAtMostEightMonitorsBeforeClose) {
    QWidget Form;
    QMenu WindowMenu;
    WindowMenu.addAction(QStringLiteral("移動"));
    WindowMenu.addAction(QStringLiteral("閉じる"));

    UseMonitors(1);
    // With one monitor there is nothing to choose, so no submenu is made and the window menu stays
    // as it was.
    EXPECT_EQ(AddMonitorMenu(&Form, WindowMenu), nullptr);

    UseMonitors(3);
    QMenu* Popup = AddMonitorMenu(&Form, WindowMenu);
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(Captions(*Popup), (QStringList{QStringLiteral("プライマリモニタ"), QStringLiteral("-"), QStringLiteral("モニタ 0"),
                                             QStringLiteral("モニタ 1"), QStringLiteral("モニタ 2")}));
    // The submenu and a separator go in front of the last item, which keeps the closing command at
    // the end.
    EXPECT_EQ(Captions(WindowMenu), (QStringList{QStringLiteral("移動"), QStringLiteral("指定モニターに表示"),
                                                 QStringLiteral("-"), QStringLiteral("閉じる")}));
    EXPECT_EQ(Popup->actions().last()->data().toUInt(), 33u);

    UseMonitors(10);
    QMenu Other;
    // The primary entry and its separator come on top of the eight monitors; the menu given may be
    // empty.
    EXPECT_EQ(AddMonitorMenu(&Form, Other)->actions().size(), 2 + 8);
}

// Where only the compositor places windows (Wayland), the monitor choice is there but off, saying
// why, and a monitor command leaves the window as it is: maximised stays maximised.
TEST_F(Desktop, TheMonitorChoiceIsOffWhereTheProgramCannotPlaceItsWindows) {
    UseMonitors(2);
    SetPlacesOwnWindows(false);
    QWidget Form;
    Form.setGeometry(100, 100, 300, 200);
    Form.setWindowState(Qt::WindowMaximized);
    const QPoint Place = Form.pos();
    QMenu WindowMenu;
    WindowMenu.addAction(QStringLiteral("閉じる"));
    QMenu* Popup = AddMonitorMenu(&Form, WindowMenu);
    ASSERT_NE(Popup, nullptr);
    EXPECT_FALSE(Popup->menuAction()->isEnabled());
    EXPECT_EQ(Popup->menuAction()->statusTip(), MonitorChoiceUnavailableText());
    EXPECT_EQ(UnavailableReason(*Popup->menuAction()), MonitorChoiceUnavailableText()); // shown over the item
    for (const unsigned Command : {kPrimaryMonitorCommand, kFirstMonitorCommand + 1}) {
        EXPECT_FALSE(HandleMonitorMenuCommand(&Form, Command));
        EXPECT_EQ(Form.windowState(), Qt::WindowMaximized);
        EXPECT_EQ(Form.pos(), Place);
    }
}

} // namespace
