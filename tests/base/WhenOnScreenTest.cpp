#include "base/controls/WhenOnScreen.h"
#include "tests/support/EventPump.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class TCountedPaints : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++Paints; }
};

} // namespace

TEST(WhenOnScreen, WorkWaitsForTheFirstPaintedScreenOnlyWhileTheWindowIsComingUp) {
    TCountedPaints Window;
    Window.resize(200, 100);
    QWidget* Child = new QWidget(&Window);

    // Never shown: nothing to wait for.
    int Ran = 0;
    WhenOnScreen(*Child, [&Ran] { ++Ran; });
    EXPECT_EQ(Ran, 1);

    // Shown, not yet on the screen: the work waits for the first paint, and a later work takes the
    // place of the one waiting.
    Window.show();
    ASSERT_NE(Window.windowHandle(), nullptr);
    ASSERT_FALSE(Window.windowHandle()->isExposed());
    int First = 0, PaintsWhenRun = -1;
    WhenOnScreen(*Child, [&First] { ++First; });
    WhenOnScreen(Window, [&Window, &PaintsWhenRun] { PaintsWhenRun = Window.Paints; });
    EXPECT_EQ(PaintsWhenRun, -1);
    ASSERT_TRUE(PumpUntil([&] { return PaintsWhenRun >= 0; }));
    EXPECT_GE(PaintsWhenRun, 1) << "run after the first paint";
    EXPECT_EQ(First, 0) << "replaced before it ran";

    // On the screen: at once.
    WhenOnScreen(*Child, [&Ran] { ++Ran; });
    EXPECT_EQ(Ran, 2);
}
