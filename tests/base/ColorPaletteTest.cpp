// The colour palette's keys, selections and hit test, and the pop-up panel's closing.
#include "base/dialogs/ColorPalette.h"

#include "tests/base/InputEvents.h"

#include <gtest/gtest.h>

namespace {

// The grid has 18 columns and 12 rows, indexes 0 to 215. Down from 200 (row 11, column 2) lands on
// 2, in the same column of the top row. Left and Right step through the index itself, so 0 and 215
// are neighbours.
TEST(ColorPalette, ArrowKeysWrapAroundTheGrid) {
    struct Case {
        int From, Key, To;
    } Cases[] = {{200, Qt::Key_Down, 2},  {2, Qt::Key_Up, 200},     {0, Qt::Key_Left, 215}, {215, Qt::Key_Right, 0},
                 {20, Qt::Key_Down, 38},  {38, Qt::Key_Up, 20},     {7, Qt::Key_Left, 6},   {197, Qt::Key_Down, 215}};
    for (const Case& C : Cases) {
        TMorvaColorPalette Palette;
        Palette.SetFocusIndex(C.From);
        input::Key(&Palette, C.Key);
        EXPECT_EQ(Palette.FocusIndex(), C.To) << C.From << " key " << C.Key;
    }
}

TEST(ColorPalette, SelectionKeysTakeTheFocusCellOnlyWhileTheirSelectionIsEnabled) {
    TMorvaColorPalette Palette;
    int Clicks = 0, Changes = 0;
    Palette.OnClick = [&](QObject*) { ++Clicks; };
    Palette.OnChange = [&](QObject*) { ++Changes; };
    Palette.SetFocusIndex(30);
    // F takes cell 30 as foreground, Right moves the focus to 31, and B takes that as background,
    // also with Shift held. Each selection counts one click and one change; the arrow key counts
    // neither.
    input::Key(&Palette, Qt::Key_F, "f");
    input::Key(&Palette, Qt::Key_Right);
    input::Key(&Palette, Qt::Key_B, "B", Qt::ShiftModifier);
    EXPECT_EQ(Palette.ForegroundIndex(), 30);
    EXPECT_EQ(Palette.BackgroundIndex(), 31);
    EXPECT_EQ(Palette.ForegroundColor(), QColor(0, 255, 0)) << "index 30 is pure green";
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Changes, 2);
    Palette.SetForegroundEnabled(false);
    input::Key(&Palette, Qt::Key_F, "f");
    EXPECT_EQ(Palette.ForegroundIndex(), 30);
    EXPECT_EQ(Clicks, 2);
}

TEST(ColorPalette, IndexesAndColoursOutsideTheTableMeanNone) {
    TMorvaColorPalette Palette;
    Palette.SetForegroundIndex(40);
    // 300 is past the last index, 215, and so clears the selection made just before.
    Palette.SetForegroundIndex(300);
    EXPECT_EQ(Palette.ForegroundIndex(), TMorvaColorPalette::NoneIndex);
    EXPECT_EQ(Palette.FocusIndex(), 40) << "none leaves the focus where it was";
    EXPECT_FALSE(Palette.ForegroundColor().isValid());
    Palette.SetForegroundColor(QColor(1, 2, 3));
    EXPECT_EQ(Palette.ForegroundIndex(), TMorvaColorPalette::NoneIndex);
    Palette.SetForegroundColor(QColor(0, 0, 255));
    EXPECT_EQ(Palette.ForegroundIndex(), 180);
    EXPECT_EQ(TMorvaColorPalette::ColorAt(5), QColor(255, 0, 0));
    EXPECT_EQ(TMorvaColorPalette::ColorAt(215), QColor(255, 255, 255));
}

TEST(ColorPalette, TheForegroundCellShowsItsMarkOnlyWhileEnabled) {
    TMorvaColorPalette Palette;
    Palette.SetForegroundIndex(0); // black: the mark is white
    // Scans the inside of the top left cell, which is cell 0. The cell is black, so a white pixel
    // there is the mark.
    const auto WhiteInside = [&] {
        const QImage Shot = Palette.grab().toImage();
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                if (Shot.pixelColor(x, y) == QColor(Qt::white))
                    return true;
        return false;
    };
    EXPECT_TRUE(WhiteInside());
    Palette.SetForegroundEnabled(false);
    EXPECT_FALSE(WhiteInside());
}

TEST(ColorPalette, PressesNearTheEdgesLandOnTheLastColumnAndRow) {
    TMorvaColorPalette Palette;
    // Whole cells are 16 by 16 pixels and cover 288 by 192, leaving a strip at the right and
    // bottom. Plain division would put x = 289 in column 18; it has to count as column 17.
    Palette.resize(290, 195); // not a multiple of 18 columns or 12 rows
    EXPECT_EQ(Palette.IndexAt(-5, -5), 0);
    EXPECT_EQ(Palette.IndexAt(289, 0), 17);
    EXPECT_EQ(Palette.IndexAt(289, 194), 215);
    EXPECT_EQ(Palette.IndexAt(20, 20), 19);
    input::Press(&Palette, QPoint(289, 20));
    // Row 1, column 17: 18 + 17 = 35.
    EXPECT_EQ(Palette.ForegroundIndex(), 35);
    // Less than one pixel is left per cell here, so a division by the cell size needs a lower
    // limit of 1; with it, (9, 4) is row 4, column 9.
    Palette.resize(10, 5);
    EXPECT_EQ(Palette.IndexAt(9, 4), 4 * 18 + 9) << "a control smaller than the grid still answers";
}

TEST(PopupPanel, ShowsInItsOwnWindowAndAnOutsideClickClosesItOnce) {
    QWidget Home;
    // The panel changes parents: Home owns it at first, the pop-up window while it is open, and
    // Home again after closing, which also deletes it in the end.
    auto* Panel = new TPopupPanel(&Home);
    Panel->resize(120, 80);
    int Exits = 0;
    QObject* ExitSender = nullptr;
    Panel->OnExit = [&](QObject* Sender) {
        ++Exits;
        ExitSender = Sender;
    };
    Home.show();
    Panel->Popup(50, 60);
    ASSERT_TRUE(Panel->PoppedUp());
    QWidget* Form = Panel->PopupForm();
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->size(), QSize(120, 80));
    EXPECT_EQ(Panel->parentWidget(), Form);
    EXPECT_TRUE(Form->isVisible());
    // The window follows a later resize of the panel, not just its size at opening.
    Panel->resize(130, 90);
    EXPECT_EQ(Form->size(), QSize(130, 90));
    // Sent to the window itself with a position outside its rectangle, which is how a Qt pop-up
    // sees a click elsewhere.
    input::Press(Form, QPoint(-20, -20));
    EXPECT_FALSE(Panel->PoppedUp());
    EXPECT_EQ(Exits, 1);
    EXPECT_EQ(ExitSender, Form);
    EXPECT_EQ(Panel->parentWidget(), &Home);
    EXPECT_FALSE(Panel->isVisible());
    // Runs whatever the closing left in the event queue, so a second, delayed exit would be
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(Exits, 1);
}

} // namespace
