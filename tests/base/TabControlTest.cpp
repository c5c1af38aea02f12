// The document tab bar: which presses arm the timed drag, which moves a drop makes, the double-click
// report; the panel toggle item; and when the status bar shows its size grip.
#include "base/controls/StatusToolbars.h"
#include "base/controls/TabControl.h"
#include "base/menus/VisibilityToggleItem.h"

#include "tests/base/InputEvents.h"

#include <QMainWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A tab control whose keyboard, mouse and cursor state at the timer's expiry the test decides.
class ScriptedTabControl : public TTBXMorvaTabControl {
public:
    ScriptedTabControl() {
        for (const char* Caption : {"first.txt", "second.txt", "third.txt"})
            Toolbar()->addTab(QString::fromLatin1(Caption));
        // Tab rectangles are used as mouse targets, so the control gets a fixed size and is shown
        // first.
        resize(400, 28);
        show();
        OnTabItemMoved = [this](QObject*, int Orig, int Dest) { Moves.push_back({Orig, Dest}); };
    }
    // Runs the timer's handler at once, so no test waits for real time to pass.
    void Expire() { DragSortTimerExpired(); }
    QPoint TabCentre(int Index) const { return Toolbar()->tabRect(Index).center(); }

    TShiftState Shift = ssLeft;
    QPoint Cursor;
    std::vector<std::pair<int, int>> Moves;

protected:
    // Replaces the real keyboard and mouse state, which would otherwise depend on the machine
    // running the test.
    TShiftState CurrentShiftState() const override { return Shift; }
    QPoint CurrentCursorPos() const override { return Cursor; }
};

TEST(TabDragSort, TimedDragArmsOnlyOnAPlainLeftPressAndStartsOnlyWhenHeldStill) {
    struct Case {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
        TShiftState HeldAtExpiry;
        // One pixel each way still counts as held still; 40 pixels to the side do not.
        QPoint Moved; // cursor offset at expiry
        bool Armed, Drags;
    } Cases[] = {
        {Qt::LeftButton, Qt::NoModifier, ssLeft, {1, 1}, true, true},
        {Qt::LeftButton, Qt::ControlModifier, ssLeft | ssCtrl, {0, 0}, false, false},
        {Qt::RightButton, Qt::NoModifier, ssRight, {0, 0}, false, false},
        {Qt::LeftButton, Qt::NoModifier, ssLeft, {40, 0}, true, false},     // moved away
        {Qt::LeftButton, Qt::NoModifier, 0, {0, 0}, true, false},           // released
        {Qt::LeftButton, Qt::NoModifier, ssLeft | ssShift, {0, 0}, true, false},
    };
    for (const Case& C : Cases) {
        // A fresh control for each case, so that a drag started in one cannot leak into the next.
        ScriptedTabControl Tabs;
        Tabs.SetTabTimerDragSort(true);
        const QPoint Press = Tabs.TabCentre(0);
        input::Press(Tabs.Toolbar(), Press, C.Button, C.Keys);
        EXPECT_EQ(Tabs.DragSortArmed(), C.Armed) << int(C.Button) << " " << int(C.Keys);
        Tabs.Shift = C.HeldAtExpiry;
        // The press is given in the tab bar's coordinates but the cursor in screen coordinates, so
        // the point is mapped before the offset is added.
        Tabs.Cursor = Tabs.Toolbar()->mapToGlobal(Press) + C.Moved;
        Tabs.Expire();
        EXPECT_EQ(Tabs.Toolbar()->Dragging(), C.Drags) << C.Moved.x() << " " << C.HeldAtExpiry;
        // Expiry disarms in every case, whether or not a drag began.
        EXPECT_FALSE(Tabs.DragSortArmed());
    }
}

TEST(TabDragSort, ReleaseOrLeavingDisarmsAndTheSwitchOffArmsNothing) {
    ScriptedTabControl Tabs;
    input::Press(Tabs.Toolbar(), Tabs.TabCentre(1), Qt::LeftButton, {});
    EXPECT_FALSE(Tabs.DragSortArmed()) << "TabTimerDragSort is off";
    Tabs.SetTabTimerDragSort(true);
    input::Press(Tabs.Toolbar(), Tabs.TabCentre(1), Qt::LeftButton, {});
    ASSERT_TRUE(Tabs.DragSortArmed());
    input::Release(Tabs.Toolbar(), Tabs.TabCentre(1), Qt::LeftButton, {});
    EXPECT_FALSE(Tabs.DragSortArmed());
    // Release also clears the rectangle remembered from the press.
    EXPECT_TRUE(Tabs.PressRect().isNull());
    input::Press(Tabs.Toolbar(), Tabs.TabCentre(1), Qt::LeftButton, {});
    QEvent Leave(QEvent::Leave);
    // The Leave event is sent directly, which disarms without any real mouse movement.
    QApplication::sendEvent(Tabs.Toolbar(), &Leave);
    EXPECT_FALSE(Tabs.DragSortArmed());
}

TEST(TabDragSort, DropMovesTheTabAndReportsItsOldAndNewPlace) {
    // The drop picks a gap between tabs, counted before the dragged tab is taken out. Tab 0
    // dropped at gap 2 ends at 1, because its removal shifts the rest left; gaps 0 and 1 both
    // leave it where it is. Tab 2 moved to the left keeps the gap's number: gap 0 gives 0.
    struct Case {
        int From;
        int DropX; // in tab units: tab i's centre is i, its left edge i - 0.5
        int Dest;  // -1: no move
    } Cases[] = {{0, 3, 2}, {0, 2, 1}, {0, 0, -1}, {0, 1, -1}, {2, 0, 0}, {2, 1, 1}, {1, 3, 2}};
    for (const Case& C : Cases) {
        ScriptedTabControl Tabs;
        Tabs.SetTabTimerDragSort(true);
        const QString Moving = Tabs.Toolbar()->tabText(C.From);
        const QRect Target = Tabs.Toolbar()->tabRect(std::min(C.DropX, 2));
        // Gap 3 lies behind the last tab, so the drop goes 5 pixels to its right. The other drops
        // land 2 pixels inside the tab's left edge, which means in front of it.
        const QPoint Drop(C.DropX > 2 ? Target.right() + 5 : Target.left() + 2, Target.center().y());
        input::Press(Tabs.Toolbar(), Tabs.TabCentre(C.From), Qt::LeftButton, {});
        // Puts the cursor back on the pressed spot, as the expiry starts a drag only when it has
        // hardly moved.
        Tabs.Cursor = Tabs.Toolbar()->mapToGlobal(Tabs.TabCentre(C.From));
        Tabs.Expire();
        ASSERT_TRUE(Tabs.Toolbar()->Dragging()) << C.From << "->" << C.DropX << " " << Tabs.PressRect().x();
        input::Release(Tabs.Toolbar(), Drop, Qt::LeftButton, {});
        if (C.Dest < 0) {
            EXPECT_TRUE(Tabs.Moves.empty()) << C.From << "->" << C.DropX;
            continue;
        }
        ASSERT_EQ(Tabs.Moves.size(), 1u) << C.From << "->" << C.DropX;
        EXPECT_EQ(Tabs.Moves[0], std::make_pair(C.From, C.Dest));
        EXPECT_EQ(Tabs.Toolbar()->tabText(C.Dest), Moving);
        EXPECT_EQ(Tabs.Toolbar()->currentIndex(), C.Dest) << "the moved tab becomes active";
    }
}

TEST(TabDragSort, ImmediateDragFollowsTheMouseWithoutTheTimer) {
    ScriptedTabControl Tabs;
    Tabs.SetTabDragSort(true);
    input::Press(Tabs.Toolbar(), Tabs.TabCentre(0), Qt::LeftButton, {});
    // With TabDragSort, moving with the button held starts the drag by itself; Expire is not
    // called here.
    input::Move(Tabs.Toolbar(), Tabs.TabCentre(2), Qt::LeftButton);
    EXPECT_TRUE(Tabs.Toolbar()->Dragging());
    const QRect Last = Tabs.Toolbar()->tabRect(2);
    // The drop behind the last tab chooses gap 3, and tab 0 ends at 2.
    input::Release(Tabs.Toolbar(), QPoint(Last.right() + 5, Last.center().y()), Qt::LeftButton, {});
    ASSERT_EQ(Tabs.Moves.size(), 1u);
    EXPECT_EQ(Tabs.Moves[0], std::make_pair(0, 2));
}

TEST(TabEvents, DoubleClickReportsTheTabUnderTheCursorOrNone) {
    ScriptedTabControl Tabs;
    std::vector<std::pair<int, bool>> Reports;
    int Downs = 0;
    Tabs.OnTabDblClick = [&](QObject*, int Tab, bool OnItem) { Reports.push_back({Tab, OnItem}); };
    Tabs.OnTabMouseDown = [&](QObject*, TMouseButton, TShiftState, int, int, int) { ++Downs; };
    input::DoubleClick(Tabs.Toolbar(), Tabs.TabCentre(1));
    // Five pixels from the right edge is free space beyond the tabs, so the report carries -1 and
    // false.
    input::DoubleClick(Tabs.Toolbar(), QPoint(Tabs.width() - 5, 10));
    ASSERT_EQ(Reports.size(), 2u);
    EXPECT_EQ(Reports[0], std::make_pair(1, true));
    EXPECT_EQ(Reports[1], std::make_pair(-1, false));
    EXPECT_EQ(Downs, 1) << "only the first press over a tab reports a plain mouse-down";
    EXPECT_GT(Tabs.GetTabsRight(), Tabs.Toolbar()->tabRect(1).right());
    EXPECT_LT(Tabs.GetTabsRight(), Tabs.width());
}

TEST(VisibilityToggleItem, TakesTheCaptionOnlyWhenItHasNoneAndFollowsTheControl) {
    QWidget Form;
    auto* Panel = new QWidget(&Form);
    Panel->setWindowTitle(QString::fromUtf8("アウトライン"));
    // A child of a hidden form is not visible, so the form must be shown before the items can
    // appear checked.
    Form.show();
    TSpTBXVisibilityToggleItem Blank, Named;
    Named.setText("Keep");
    Blank.SetControl(Panel);
    Named.SetControl(Panel);
    EXPECT_EQ(Blank.text(), QString::fromUtf8("アウトライン"));
    EXPECT_EQ(Named.text(), "Keep");
    EXPECT_TRUE(Blank.isChecked());
    // Triggering one item hides the panel, and both check marks follow the panel's visibility, not
    // the click.
    Blank.trigger();
    EXPECT_FALSE(Panel->isVisible());
    EXPECT_FALSE(Blank.isChecked());
    EXPECT_FALSE(Named.isChecked()) << "a change of the control reaches every linked item";
    // Deleting the control must clear the link in the items, or they would keep a dangling
    // pointer. It also leaves the form's children, so it is not deleted twice.
    delete Panel;
    EXPECT_EQ(Blank.Control(), nullptr);
    EXPECT_FALSE(Blank.isChecked());
}

TEST(ToolStatusBar, ShowsTheGripOnlyInANormalFormAtItsBottomRightCorner) {
    QWidget Form;
    auto* Column = new QVBoxLayout(&Form);
    // Without margins the bar's lower right corner coincides with the form's, which the grip
    // requires.
    Column->setContentsMargins(0, 0, 0, 0);
    Column->addStretch();
    auto* Bar = new TTBXMorvaToolStatusBar;
    // The layout makes the bar a child of Form, which deletes it.
    Column->addWidget(Bar);
    Form.resize(300, 200);
    Form.show();
    QApplication::processEvents();
    ASSERT_TRUE(Bar->IsSizeGripShown());
    const QRect Grip = Bar->GetSizeGripRect();
    EXPECT_EQ(Grip.top(), 3);
    EXPECT_EQ(Grip.right(), Bar->rect().right());
    EXPECT_EQ(Bar->HitTest(Grip.center()), HTBOTTOMRIGHT);
    EXPECT_EQ(Bar->HitTest(QPoint(5, 10)), HTCLIENT);
    Bar->SetSizeGrip(false);
    EXPECT_FALSE(Bar->IsSizeGripShown());
    // The same point is plain client area once the grip is off: the hit test follows the grip
    // shown, not the position alone.
    EXPECT_EQ(Bar->HitTest(Grip.center()), HTCLIENT);
    // Switched on again so that the next check depends on the margin alone.
    Bar->SetSizeGrip(true);
    Column->setContentsMargins(0, 0, 8, 0); // no longer at the corner
    // Applies the new margins at once instead of waiting for the event loop.
    Form.layout()->activate();
    EXPECT_FALSE(Bar->IsSizeGripShown());
    // Back at the corner first, so that only the maximized state can hide the grip.
    Column->setContentsMargins(0, 0, 0, 0);
    Form.layout()->activate();
    Form.setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(Bar->IsSizeGripShown());
}

} // namespace
