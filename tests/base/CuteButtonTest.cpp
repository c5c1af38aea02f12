// The panel button: when a held press opens the menu and when it clicks, Enter with and without a
// delay, dropped clicks while the handler runs, the margin clamp and the disabled fill.
#include "base/controls/CuteButtons.h"

#include "tests/base/InputEvents.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits while events run.
void Wait(int Milliseconds) {
    // Each pass returns once no event is pending or after about 10 ms, so the loop turns until the
    // time is up. A plain sleep would keep this thread's timers, such as the drop-down delay, from
    // firing.
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < Milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Counts the menus it would open instead of opening them.
class CountingButton : public TCuteButton {
public:
    CountingButton() {
        SetDropDownMenu(&Menu);
        Menu.addAction("Item");
        OnClick = [this](QObject*) { ++Clicks; };
        show();
    }
    // Counting replaces the popup, so a press or key returns at once; a real menu would hold the
    // call until something closed it.
    void DropDown() override { ++Menus; }
    QMenu Menu;
    int Menus = 0, Clicks = 0;
};

TEST(CuteButton, HeldPressOpensTheMenuAfterTheDelayAndAShortOneClicks) {
    // The press is held for 300 ms against a delay of 200, so the pending menu comes due without a
    // release and stops being pending.
    CountingButton Held;
    Held.DropDownDelay = 200;
    input::Press(&Held, QPoint(5, 5));
    EXPECT_TRUE(Held.DropDownPending());
    Wait(300);
    EXPECT_EQ(Held.Menus, 1);
    EXPECT_FALSE(Held.DropDownPending());

    CountingButton Short;
    Short.DropDownDelay = 200;
    input::Press(&Short, QPoint(5, 5));
    // 60 ms is well short of the 200 ms delay, so the release has to call off the pending menu.
    // The further 300 ms run past the moment it would have opened, so a count of 0 means cancelled
    // and not merely late.
    Wait(60);
    input::Release(&Short, QPoint(5, 5));
    Wait(300);
    EXPECT_EQ(Short.Menus, 0);
    EXPECT_EQ(Short.Clicks, 1);
}

TEST(CuteButton, MenuWithoutDelayOpensAtOnceAndItsClosingPressGivesNoClick) {
    TCuteButton Button;
    QMenu Menu;
    Menu.addAction("Item");
    Button.SetDropDownMenu(&Menu);
    int Clicks = 0;
    bool Opened = false;
    Button.OnClick = [&](QObject*) { ++Clicks; };
    Button.show();
    // This has to be set up before the press, which does not return while the menu is open. The
    // timer fires inside the menu's own event loop; without it nothing would close the menu and
    // the test would hang.
    QTimer::singleShot(50, &Menu, [&] {
        Opened = Menu.isVisible();
        Menu.close();
    });
    input::Press(&Button, QPoint(5, 5)); // returns once the menu has closed
    EXPECT_TRUE(Opened);
    EXPECT_NE(Button.BevelOuter(), bvLowered) << "the bevel is put back after the menu";
    // The total after this direct click is 1, so neither the press nor the closing of the menu
    // added a click of its own.
    Button.Click();
    EXPECT_EQ(Clicks, 1) << "clicks are suppressed only while the menu is open";
}

TEST(CuteButton, EnterClicksUnlessTheMenuOpensAtOnce) {
    // The delay is left at its default here, and Return then opens the menu in place of a click.
    CountingButton AtOnce;
    input::KeyDown(&AtOnce, Qt::Key_Return, "\r");
    EXPECT_EQ(AtOnce.Menus, 1);
    EXPECT_EQ(AtOnce.Clicks, 0);
    CountingButton Delayed;
    // With a delay set, Return clicks straight away and opens no menu during the key press.
    Delayed.DropDownDelay = 500;
    input::KeyDown(&Delayed, Qt::Key_Return, "\r");
    EXPECT_EQ(Delayed.Menus, 0);
    EXPECT_EQ(Delayed.Clicks, 1);
    CountingButton Plain;
    Plain.SetDropDownMenu(nullptr);
    input::KeyDown(&Plain, Qt::Key_Space, " ");
    EXPECT_EQ(Plain.Clicks, 0) << "Space clicks on its release";
    input::KeyUp(&Plain, Qt::Key_Space, " ");
    EXPECT_EQ(Plain.Clicks, 1);
}

TEST(CuteButton, ClicksArrivingWhileTheHandlerRunsAreDropped) {
    for (const bool Ignore : {true, false}) {
        TCuteButton Button;
        Button.EgnoreContClick = Ignore;
        Button.show();
        int Calls = 0;
        Button.OnClick = [&](QObject*) {
            // Only the first call posts more clicks. If later calls did too, the pass that lets
            // them through would never empty the queue.
            if (++Calls > 1)
                return;
            // Two more clicks queue up while the handler is busy.
            for (int i = 0; i < 2; ++i) {
                // The events are posted, not sent, so they wait until the handler gives control
                // back; the event queue owns and deletes them. The buttons argument is the state
                // after the event, hence none for the release.
                for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QApplication::postEvent(&Button, new QMouseEvent(Type, QPointF(5, 5), QPointF(Button.mapToGlobal(QPoint(5, 5))),
                                                                     Qt::LeftButton,
                                                                     Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                                     Qt::NoModifier));
            }
        };
        input::Click(&Button, QPoint(5, 5));
        // Delivers whatever is still queued before counting: 1 call when continued clicks are
        // ignored, otherwise 1 + 2 = 3.
        QApplication::processEvents();
        EXPECT_EQ(Calls, Ignore ? 1 : 3) << Ignore;
        ASSERT_TRUE(Button.OnClick) << "the handler is attached again";
    }
}

TEST(CuteButton, MarginsClampAtMinusOneAndDisabledFillUsesTheDisabledColour) {
    TCuteButton Button;
    // -1 is the lowest margin kept, so -7 and -3 both end there, while 4 passes unchanged.
    Button.SetMarginX(-7);
    Button.SetMarginY(-3);
    EXPECT_EQ(Button.MarginX(), -1);
    EXPECT_EQ(Button.MarginY(), -1);
    Button.SetMarginX(4);
    EXPECT_EQ(Button.MarginX(), 4);

    Button.SetColor(QColor(0, 0x80, 0));
    Button.setEnabled(false);
    // The colours are compared exactly, so the sampled point has to lie on bare fill, clear of
    // border and caption.
    const QPoint Inside(Button.width() / 2, 4);
    // Disabling alone keeps the green that was set; the grey appears only once the disabled colour
    // is switched on.
    EXPECT_EQ(Button.grab().toImage().pixelColor(Inside), QColor(0, 0x80, 0));
    Button.SetUseDisabledColor(true);
    EXPECT_EQ(Button.grab().toImage().pixelColor(Inside), QColor(0x80, 0x80, 0x80));
}

} // namespace
