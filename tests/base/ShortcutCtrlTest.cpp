/*
 * Checks that a lower-case ctrl counts as Ctrl and that KeyCtrlState gives no modifier here.
 */
#include "base/menus/ShortcutCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortcutCtrl, ShortcutsHoldingCtrl) {
    EXPECT_TRUE(ShortcutHasCtrl(QStringLiteral("ctrl+Left")));
    EXPECT_FALSE(ShortcutHasCtrl(QStringLiteral("Shift+Left")));
    EXPECT_EQ(KeyCtrlState(QStringLiteral("Ctrl+Up")), Qt::NoModifier);
}

} // namespace
