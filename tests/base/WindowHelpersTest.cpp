/*
 * Checks the helpers that place windows on monitors, keep a form topmost, translate window
 * commands, read dropped files and drive a combo box from the keyboard. The monitor tests run on a
 * made-up desktop: the fixture installs a monitor source, the helpers under test work from it, and
 * the teardown removes it. The expected positions follow from that desktop's fixed sizes. The
 * command and key tests check the return value together with the argument passed by reference,
 * since the two jointly tell the caller what is left to do.
 */
#include "base/NeighbourServices.h"
#include "tests/base/TempTree.h"
#include "base/UnavailableReasons.h"
#include "base/WindowHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A desktop of monitors side by side, the first one primary, each with a 40-pixel taskbar.
class Desktop : public testing::Test {
protected:
    void UseMonitors(int Count) {
        std::vector<TMonitor> All;
        for (int I = 0; I < Count; ++I)
            All.push_back({QRect(I * 1000, 0, 1000, 800), QRect(I * 1000, 0, 1000, 760), I == 0});
        // The lambda keeps its own copy of the list, as the local one is gone when the helpers ask
        // for the monitors.
        SetMonitorSource([All] { return All; });
    }
    // Both settings outlive the test that made them; left in place, they would decide the results
    // of later tests.
    void TearDown() override {
        SetMonitorSource(nullptr);
        SetPlacesOwnWindows(std::nullopt);
    }
};

// Separators become "-", so that one comparison covers the captions, their order and the places of
// the separators.
QStringList Captions(const QMenu& Menu) {
    QStringList Result;
    for (const QAction* Item : Menu.actions())
        Result.append(Item->isSeparator() ? QStringLiteral("-") : Item->text());
    return Result;
}

TEST_F(Desktop, MonitorIndexesAndSizes) {
    UseMonitors(2);
    EXPECT_TRUE(IsMultiMonitor());
    EXPECT_EQ(GetPrimaryMonitorNum(), 0);
    // An index outside 0 to 1 falls back to 0: both 2 and -1 give 0, the same answer as the valid
    // index 0.
    for (auto [Index, Valid] : {std::pair{1, 1}, {0, 0}, {2, 0}, {-1, 0}})
        EXPECT_EQ(ValidMonitorIndex(Index), Valid) << Index;
    EXPECT_EQ(GetMonitorWorkHeight(1), 760);
    EXPECT_EQ(GetMonitorWorkHeight(7), 800) << "no such monitor: the screen's height";
    EXPECT_TRUE(IsPointOnAnyMonitor(1500, 100));
    EXPECT_FALSE(IsPointOnAnyMonitor(2500, 100));

    UseMonitors(1);
    EXPECT_EQ(ValidMonitorIndex(0), 0);
    EXPECT_FALSE(IsMultiMonitor());
}

TEST_F(Desktop, MonitorCommandsMoveTheFormAndWhatItOwns) {
    UseMonitors(2);
    QWidget Form;
    Form.setGeometry(100, 100, 300, 200);
    QWidget Owned(&Form, Qt::Dialog);
    Owned.setGeometry(1900, 700, 200, 100);

    // Command 30 means the primary monitor and 31 + n means monitor n, up to 38 for monitor 7. So
    // 36 is a monitor command and counts as handled although monitor 5 is missing, while 29 and 39
    // lie outside the range and are refused.
    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 36));
    EXPECT_EQ(Form.pos(), QPoint(100, 100)) << "monitor 5 does not exist";
    EXPECT_FALSE(HandleMonitorMenuCommand(&Form, 39));
    EXPECT_FALSE(HandleMonitorMenuCommand(&Form, 29));

    // The form moves only as far as it must: x goes from 100 to the left edge of monitor 1 at
    // 1000, and y stays at 100.
    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 32));
    EXPECT_EQ(Form.pos(), QPoint(1000, 100)) << "pulled wholly onto monitor 1";
    EXPECT_EQ(FormMonitorIndex(&Form), 1);

    // On the way back the right edges decide: 1000 - 300 gives 700 for the form and 1000 - 200
    // gives 800 for the owned dialog. The dialog's y of 660 is 760 - 100, so the bottom limit is
    // the work area, not the monitor.
    EXPECT_TRUE(HandleMonitorMenuCommand(&Form, 30));
    EXPECT_EQ(Form.pos(), QPoint(700, 100));
    EXPECT_EQ(Owned.pos(), QPoint(800, 660)) << "owned forms come along to the primary monitor";
}

TEST_F(Desktop, MonitorMenuListsAtMostEightMonitorsBeforeClose) {
    QWidget Form;
    QMenu WindowMenu;
    WindowMenu.addAction(QStringLiteral("移動"));
    WindowMenu.addAction(QStringLiteral("閉じる"));

    // With a single monitor there is nothing to choose; the menu is left as it was, which the
    // exact captions compared further down confirm.
    UseMonitors(1);
    EXPECT_EQ(AddMonitorMenu(&Form, WindowMenu), nullptr);

    UseMonitors(3);
    QMenu* Popup = AddMonitorMenu(&Form, WindowMenu);
    ASSERT_NE(Popup, nullptr);
    EXPECT_EQ(Captions(*Popup), (QStringList{QStringLiteral("プライマリモニタ"), QStringLiteral("-"), QStringLiteral("モニタ 0"),
                                             QStringLiteral("モニタ 1"), QStringLiteral("モニタ 2")}));
    EXPECT_EQ(Captions(WindowMenu), (QStringList{QStringLiteral("移動"), QStringLiteral("指定モニターに表示"),
                                                 QStringLiteral("-"), QStringLiteral("閉じる")}));
    // The item carries its command number as data: 31 + 2 for monitor 2.
    EXPECT_EQ(Popup->actions().last()->data().toUInt(), 33u);

    // Ten monitors still give eight entries, after the primary entry and the separator. The menu
    // passed in has no items, so the popup does not depend on finding a close item.
    UseMonitors(10);
    QMenu Other;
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
    // Read after the state is set, so that the loop below compares with the place the maximised
    // form really has.
    const QPoint Place = Form.pos();
    QMenu WindowMenu;
    WindowMenu.addAction(QStringLiteral("閉じる"));
    QMenu* Popup = AddMonitorMenu(&Form, WindowMenu);
    ASSERT_NE(Popup, nullptr);
    EXPECT_FALSE(Popup->menuAction()->isEnabled());
    EXPECT_EQ(Popup->menuAction()->statusTip(), MonitorChoiceUnavailableText());
    EXPECT_EQ(UnavailableReason(*Popup->menuAction()), MonitorChoiceUnavailableText()); // shown over the item
    for (const unsigned Command : {kPrimaryMonitorCommand, kFirstMonitorCommand + 1}) {
        // Refused outright, unlike a command for a monitor that does not exist, which counts as
        // handled.
        EXPECT_FALSE(HandleMonitorMenuCommand(&Form, Command));
        EXPECT_EQ(Form.windowState(), Qt::WindowMaximized);
        EXPECT_EQ(Form.pos(), Place);
    }
}

TEST_F(Desktop, DialogsAreCentredOverAnOwnerOnAMonitorElseOnTheScreen) {
    UseMonitors(1);
    QWidget Owner;
    Owner.setGeometry(100, 100, 400, 300);
    QWidget Dialog;
    Dialog.setGeometry(10, 10, 200, 100);
    PlaceOverOwnerForm(&Dialog, &Owner);
    // The owner's centre is (300, 250); half of the 200 by 100 dialog taken off gives (200, 200).
    EXPECT_EQ(Dialog.pos(), QPoint(200, 200));

    // The owner now lies on no monitor, so the screen's centre (500, 400) counts and gives (400,
    // 350). The full height of 800 is used; the work area's 760 would give y = 330.
    Owner.move(5000, 5000);
    Dialog.move(10, 10);
    PlaceOverOwnerForm(&Dialog, &Owner);
    EXPECT_EQ(Dialog.pos(), QPoint(400, 350));
}

TEST(TopMost, SuspendAndRestoreAroundADialog) {
    QWidget Form;
    Form.setGeometry(50, 60, 200, 100);
    Form.show();
    SetWindowTopMost(&Form);
    EXPECT_TRUE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(Form.geometry(), QRect(50, 60, 200, 100));
    EXPECT_TRUE(Form.isVisible());

    // Suspending and restoring go through this pointer: the window moves to the suspended pointer
    // and back again.
    RememberedTopMostWindow = &Form;
    SuspendTopMost();
    EXPECT_FALSE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(SuspendedTopMostWindow, &Form);
    RestoreTopMost();
    EXPECT_TRUE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(RememberedTopMostWindow, &Form);
    EXPECT_EQ(SuspendedTopMostWindow, nullptr);

    // Without a suspension the remembered window is forgotten.
    RestoreTopMost();
    EXPECT_EQ(RememberedTopMostWindow, nullptr);

    QWidget Child(&Form);
    SetWindowTopMost(&Child);
    EXPECT_FALSE(IsTopMostAppWindow(&Child)) << "only the program's forms";
}

TEST(WindowCommands, MinimizeAndRestore) {
    QWidget Form;
    Form.show();
    LRESULT Result = 0;
    // The low four bits of a system command are not part of its number, so the added 2 must not
    // keep it from being recognised.
    EXPECT_TRUE(HandleMinimizeRestoreCommand(SC_MINIMIZE | 2, &Form, Result));
    EXPECT_EQ(Result, 1);
    EXPECT_TRUE(Form.isMinimized());
    EXPECT_TRUE(HandleMinimizeRestoreCommand(SC_RESTORE, &Form, Result));
    EXPECT_FALSE(Form.isMinimized());
    // Set back to 0 to show that a command which is not handled leaves the result untouched.
    Result = 0;
    EXPECT_FALSE(HandleMinimizeRestoreCommand(0xF060, &Form, Result));
    EXPECT_EQ(Result, 0);
}

TEST(WindowCommands, StateChangeGivesTheCommandThatMadeIt) {
    const Qt::WindowStates Normal = Qt::WindowNoState, Min = Qt::WindowMinimized, Max = Qt::WindowMaximized,
                           Full = Qt::WindowFullScreen;
    // The change of state decides, not the new state alone: Max reached from Normal or from Min |
    // Max is a maximise, but Max that only gains the active flag is no command. Min to Min | Max
    // gives 0 as well, because the window stays minimized.
    const struct {
        Qt::WindowStates Before, After;
        unsigned Command;
    } Cases[] = {
        {Normal, Min, SC_MINIMIZE},     {Max, Min | Max, SC_MINIMIZE}, {Min, Normal, SC_RESTORE},
        {Max, Normal, SC_RESTORE},      {Full, Normal, SC_RESTORE},    {Normal, Max, SC_MAXIMIZE},
        {Min | Max, Max, SC_MAXIMIZE},  {Normal, Full, 0},             {Max, Max | Qt::WindowActive, 0},
        {Normal, Qt::WindowActive, 0},  {Min, Min | Max, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(SystemCommandOfStateChange(Case.Before, Case.After), Case.Command)
            << Case.Before.toInt() << " -> " << Case.After.toInt();
}

class DroppedFiles : public TempTree {};

TEST_F(DroppedFiles, ShortcutsGiveTheirTargetsAndOtherUrlsAreSkipped) {
    const QString Target = MakeFile(QStringLiteral("target.txt"));
    // The upper-case ending checks that a shortcut is recognised whatever the case of its
    // extension.
    MakeLink(Target, QStringLiteral("a.LNK"));
    const QString Plain = MakeFile(QStringLiteral("plain.txt"));
    QMimeData Drop;
    Drop.setUrls({QUrl::fromLocalFile(Plain), QUrl(QStringLiteral("https://example.invalid/x")),
                  QUrl::fromLocalFile(PathOf(QStringLiteral("a.LNK")))});
    // The result keeps the order of the drop, with the target's path in place of the shortcut's
    // and no gap for the web address.
    EXPECT_EQ(GetDroppedFilesW(Drop), (QStringList{Plain, Target}));
}

TEST(ComboKeys, ArrowsEnterAndEscapeDriveTheList) {
    QComboBox Combo;
    Combo.setEditable(true);
    Combo.addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    Combo.show();

    // A key the list has used up is reported twice: the call returns false and the key is set to
    // 0. True with the key unchanged lets it go on to the control.
    int Key = Qt::Key_Down;
    EXPECT_FALSE(HandleComboSJISKeyDown(Combo, Key));
    EXPECT_EQ(Key, 0);
    ASSERT_TRUE(Combo.view()->isVisible()) << "Down opens the list";
    // Four presses are more than the three items need, so the selection has to stop at row 2.
    for (int I = 0; I < 4; ++I) {
        Key = Qt::Key_Down;
        HandleComboSJISKeyDown(Combo, Key);
    }
    EXPECT_EQ(Combo.view()->currentIndex().row(), 2) << "never past the last item";
    Key = Qt::Key_Up;
    HandleComboSJISKeyDown(Combo, Key);
    EXPECT_EQ(Combo.view()->currentIndex().row(), 1);

    // Enter takes the row highlighted in the list, row 1 after the Up above, into the edit text
    // and closes the list.
    QChar Char = u'\r';
    EXPECT_FALSE(HandleComboSJISKeyPress(Combo, Char));
    EXPECT_EQ(Char, QChar(0));
    EXPECT_EQ(Combo.currentText(), QStringLiteral("二"));
    EXPECT_FALSE(Combo.view()->isVisible());

    Char = u'\r';
    EXPECT_TRUE(HandleComboSJISKeyPress(Combo, Char)) << "Enter passes with the list closed";
    Key = Qt::Key_Up;
    EXPECT_TRUE(HandleComboSJISKeyDown(Combo, Key));
    EXPECT_EQ(Key, int(Qt::Key_Up));

    // Escape is used up only to close the list, so the list is opened again first.
    Combo.showPopup();
    Char = QChar(0x1B);
    EXPECT_FALSE(HandleComboSJISKeyPress(Combo, Char));
    EXPECT_FALSE(Combo.view()->isVisible());
}

} // namespace
