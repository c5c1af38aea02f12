/*
 * Checks that a dialog is centred over its form and then pushed back into the work area, first as
 * plain arithmetic on rectangles and then with real widgets. The file dialog's own placement and
 * PlaceDialogOverForm have to arrive at the same position. An owner that lies off the monitor is
 * ignored in favour of the screen.
 */
#include "base/windows/DialogPlacement.h"
#include "base/filedialogs/LiteDialog.h"
#include "tests/base/MonitorDesktop.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
const QRect Area(0, 0, 1920, 1040);

struct PlacementCase {
    const char* Name;
    QRect Over;
    QSize Dialog;
    QPoint Expected;
};

TEST(DialogPlacement, CentresOverTheFormAndStaysInTheWorkArea) {
    // At the right edge the form's centre is x = 1860, so centring asks for 1860 - 300 = 1560, but
    // the dialog fits only up to 1920 - 600 = 1320. A dialog larger than the area starts at its
    // top left corner.
    const PlacementCase Cases[] = {
        {"roomy: centred over the form", {400, 200, 1000, 700}, {600, 400}, {600, 350}},
        {"small form at the left edge", {0, 300, 200, 150}, {600, 400}, {0, 175}},
        {"small form at the right edge", {1800, 300, 120, 150}, {600, 400}, {1320, 175}},
        {"small form at the top", {800, 0, 200, 100}, {600, 400}, {600, 0}},
        {"small form at the bottom", {800, 980, 200, 60}, {600, 400}, {600, 640}},
        {"form half off the left", {-150, 300, 200, 150}, {600, 400}, {0, 175}},
        {"dialog larger than the area", {100, 100, 200, 200}, {2400, 1200}, {0, 0}},
    };
    for (const PlacementCase& Case : Cases)
        EXPECT_EQ(PlaceWithinArea(Case.Dialog, Case.Over, Area), Case.Expected) << Case.Name;
}

TEST(DialogPlacement, AFileDialogOverASmallWindowAtTheScreensLeftEdgeIsWhollyOnScreen) {
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget Form;
    Form.setGeometry(Work.left(), Work.top() + 40, 160, 120);
    QWidget Dialog;
    Dialog.resize(Work.width() / 2, Work.height() / 2);
    TApCustDlgParams Params;
    Params.Position = dpFormCenter;
    Params.PositionForm = &Form;
    Params.PlaceDialog(Dialog, &Form);
    EXPECT_TRUE(Work.contains(QRect(Dialog.pos(), Dialog.size()))) << Dialog.pos().x() << "," << Dialog.pos().y();

    QWidget Other;
    Other.resize(Dialog.size());
    PlaceDialogOverForm(Other, &Form);
    EXPECT_EQ(Other.pos(), Dialog.pos());
}

TEST_F(Desktop, DialogsAreCentredOverAnOwnerOnAMonitorElseOnTheScreen) {
    UseMonitors(1);
    QWidget Owner;
    Owner.setGeometry(100, 100, 400, 300);
    QWidget Dialog;
    Dialog.setGeometry(10, 10, 200, 100);
    // Centred: 100 + 200 - 100 = 200 across and 100 + 150 - 50 = 200 down.
    PlaceOverOwnerForm(&Dialog, &Owner);
    EXPECT_EQ(Dialog.pos(), QPoint(200, 200));

    Owner.move(5000, 5000);
    // Moving the dialog back keeps the earlier result from standing in for a new one. The expected
    // position puts its centre at (500, 400).
    Dialog.move(10, 10);
    PlaceOverOwnerForm(&Dialog, &Owner);
    EXPECT_EQ(Dialog.pos(), QPoint(400, 350));
}
} // namespace
