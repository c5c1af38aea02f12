// A status item fitted to its caption.
#include "base/messages/StatusItemCaptions.h"
#include "base/controls/StatusPanels.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(StatusItemCaptions, AFittedStatusItemIsAsWideAsItsCaptionOrTwoDigitsPlusTwelve) {
    TSpTBXMorvaStatusLabel Item;
    Item.show(); // a hidden item is left as it is
    const QFontMetrics Metrics(Item.font());
    SetStatusItemTextFitted(&Item, QStringLiteral("7"), QStringLiteral("hint"));
    EXPECT_EQ(Item.text(), QStringLiteral("7"));
    EXPECT_EQ(Item.toolTip(), QStringLiteral("hint"));
    EXPECT_EQ(Item.width(), Metrics.horizontalAdvance(QStringLiteral("99")) + 12);
    SetStatusItemTextFitted(&Item, QStringLiteral("シフトJIS"), QString());
    EXPECT_EQ(Item.width(), Metrics.horizontalAdvance(QStringLiteral("シフトJIS")) + 12);
}

} // namespace
