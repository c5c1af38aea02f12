// A status item fitted to its caption.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/StatusItemCaptions.h"
#include "base/StatusPanels.h"

#include <QFontMetrics>

namespace {

using StatusItemCaptions = MainWindowTest;

// Fits one status item twice, first to a caption below the minimum width and then to one above it,
// so both sides of the width rule are checked.
TEST_F(StatusItemCaptions, AFittedStatusItemIsAsWideAsItsCaptionOrTwoDigitsPlusTwelve) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TSpTBXMorvaStatusLabel* Item = Window.StatusItem(QStringLiteral("TBXLabelMoji"));
    ASSERT_NE(Item, nullptr);
    // The expected widths hold only if the fitting measures with the window's font too.
    const QFontMetrics Metrics(Window.font());
    // One digit is narrower than "99", so the two-digit minimum decides the width.
    SetStatusItemTextFitted(Item, QStringLiteral("7"), QStringLiteral("hint"));
    EXPECT_EQ(Item->text(), QStringLiteral("7"));
    EXPECT_EQ(Item->toolTip(), QStringLiteral("hint"));
    EXPECT_EQ(Item->width(), Metrics.horizontalAdvance(QStringLiteral("99")) + 12);
    // Wider than "99", so the caption's own advance plus 12 counts.
    SetStatusItemTextFitted(Item, QStringLiteral("シフトJIS"), QString());
    EXPECT_EQ(Item->width(), Metrics.horizontalAdvance(QStringLiteral("シフトJIS")) + 12);
}

} // namespace
