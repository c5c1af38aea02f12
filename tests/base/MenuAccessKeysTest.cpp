// A menu's access key reaches the enabled item that has it, even where a disabled item above shares
// the key; several enabled items with the key take the mark in turn.
#include "base/windows/MenuAccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MenuAccessKeys, ADisabledItemDoesNotHoldTheKeyBackFromAnEnabledOne) {
    InstallMenuAccessKeys();
    QMenu Edit;
    QAction* Redo = Edit.addAction(QStringLiteral("やり直しのやり直し(&R)"));
    QAction* Delete = Edit.addAction(QStringLiteral("削除(&D)"));
    Edit.addSeparator();
    QAction* ReadOnly = Edit.addAction(QStringLiteral("編集不可(&R)"));
    QAction* NotSave = Edit.addAction(QStringLiteral("上書禁止(&D)"));
    Redo->setEnabled(false);
    Delete->setEnabled(false);
    struct Case {
        char Key;
        QAction* Wanted;
    } Cases[] = {{'r', ReadOnly}, {'d', NotSave}};
    for (const Case& C : Cases) {
        QSignalSpy Chosen(&Edit, &QMenu::triggered);
        Edit.popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Edit));
        QTest::keyClick(&Edit, C.Key);
        ASSERT_EQ(Chosen.size(), 1) << C.Key;
        EXPECT_EQ(Chosen.at(0).at(0).value<QAction*>(), C.Wanted) << C.Key;
        EXPECT_FALSE(Edit.isVisible()) << C.Key;
    }
}

TEST(MenuAccessKeys, SeveralEnabledItemsWithTheKeyAreMarkedInTurnAndOnlyEnterChooses) {
    InstallMenuAccessKeys();
    QMenu Menu;
    Menu.addAction(QStringLiteral("やり直し(&R)"))->setEnabled(false);
    QAction* First = Menu.addAction(QStringLiteral("編集不可(&R)"));
    QAction* Second = Menu.addAction(QStringLiteral("再読込(&R)"));
    QSignalSpy Chosen(&Menu, &QMenu::triggered);
    Menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
    QTest::keyClick(&Menu, 'r');
    EXPECT_EQ(Menu.activeAction(), First);
    QTest::keyClick(&Menu, 'r');
    EXPECT_EQ(Menu.activeAction(), Second);
    QTest::keyClick(&Menu, 'r');
    EXPECT_EQ(Menu.activeAction(), First);
    EXPECT_EQ(Chosen.size(), 0);
    QTest::keyClick(&Menu, Qt::Key_Return);
    ASSERT_EQ(Chosen.size(), 1);
    EXPECT_EQ(Chosen.at(0).at(0).value<QAction*>(), First);
}

TEST(MenuAccessKeys, AnItemWhoseKeyNoDisabledItemSharesOpensItsSubmenuAsBefore) {
    InstallMenuAccessKeys();
    QMenu Menu;
    Menu.addAction(QStringLiteral("削除(&D)"))->setEnabled(false);
    QMenu* Convert = Menu.addMenu(QStringLiteral("変換(&V)"));
    Convert->addAction(QStringLiteral("大文字に(&U)"));
    QMenu* Insert = Menu.addMenu(QStringLiteral("挿入(&D)"));
    Insert->addAction(QStringLiteral("日付(&T)"));
    Menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Menu));
    QTest::keyClick(&Menu, 'v');
    EXPECT_TRUE(Convert->isVisible());
    QTest::keyClick(Convert, Qt::Key_Escape);
    QTest::keyClick(&Menu, 'd'); // shared with a disabled item: the submenu opens all the same
    EXPECT_TRUE(Insert->isVisible());
    Menu.hide();
}

// Two submenus share T; the first holds an item with T too. The second press marks the second
// submenu: it does not open the first one and run its item.
TEST(MenuAccessKeys, AKeyTwoSubmenusShareMarksThemInTurnWithoutOpeningEither) {
    InstallMenuAccessKeys();
    QMenu File;
    QMenu* Templates = File.addMenu(QStringLiteral("テンプレートから新規作成(&T)"));
    QAction* OpenFolder = Templates->addAction(QStringLiteral("テンプレートフォルダを開く(&T)"));
    File.addAction(QStringLiteral("印刷(&P)"));
    QMenu* Printing = File.addMenu(QStringLiteral("オプション印刷(&T)"));
    Printing->addAction(QStringLiteral("選択範囲を印刷(&S)"));
    QSignalSpy Ran(OpenFolder, &QAction::triggered);
    // The key goes where the user's would: to the menu that holds the keyboard.
    const auto Press = [](int Key) {
        QWidget* Open = QApplication::activePopupWidget();
        ASSERT_NE(Open, nullptr) << "the menus closed";
        QTest::keyClick(Open, Qt::Key(Key));
    };
    File.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&File));
    Press(Qt::Key_T);
    EXPECT_EQ(File.activeAction(), Templates->menuAction());
    Press(Qt::Key_T);
    EXPECT_EQ(File.activeAction(), Printing->menuAction());
    EXPECT_EQ(Ran.size(), 0) << "the second press ran the first submenu's item";
    Press(Qt::Key_Return);
    EXPECT_TRUE(Printing->isVisible()) << "Enter opens the marked submenu";
    EXPECT_EQ(Ran.size(), 0);
    File.hide();
}

} // namespace
