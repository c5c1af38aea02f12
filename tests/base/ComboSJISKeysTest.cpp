/*
 * Takes one editable combo box through opening, moving, choosing and cancelling by calling the two
 * key handlers directly. Each handler gets the key by reference: false means it was used, and a
 * used Down or Enter is also set to 0, while true leaves it for the box. The steps build on one
 * another, so their order matters.
 */
#include "base/controls/ComboSJISKeys.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(ComboKeys, ArrowsEnterAndEscapeDriveTheList) {
    QComboBox Combo;
    Combo.setEditable(true);
    Combo.addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    Combo.show();

    int Key = Qt::Key_Down;
    EXPECT_FALSE(HandleComboSJISKeyDown(Combo, Key));
    EXPECT_EQ(Key, 0);
    ASSERT_TRUE(Combo.view()->isVisible()) << "Down opens the list";
    // Four steps over three rows reach the end from whichever row the list opened on.
    for (int I = 0; I < 4; ++I) {
        Key = Qt::Key_Down;
        HandleComboSJISKeyDown(Combo, Key);
    }
    EXPECT_EQ(Combo.view()->currentIndex().row(), 2) << "never past the last item";
    Key = Qt::Key_Up;
    HandleComboSJISKeyDown(Combo, Key);
    EXPECT_EQ(Combo.view()->currentIndex().row(), 1);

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

    Combo.showPopup();
    Char = QChar(0x1B);
    EXPECT_FALSE(HandleComboSJISKeyPress(Combo, Char));
    EXPECT_FALSE(Combo.view()->isVisible());
}

} // namespace
