// A command on a tool bar too narrow for it stays reachable from the overflow menu, also where a
// control of its own shows it: a split button's command and menu, a drop-down button's menu, and a
// control that makes a stand-in of itself; what fits on the bar stays out of the menu.
#include "base/menus/ToolbarOverflow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

class TFindEdit : public QLineEdit, public TOverflowStandIn {
public:
    using QLineEdit::QLineEdit;
    QWidget* MakeOverflowStandIn(QWidget* Parent) override {
        auto* Twin = new QLineEdit(text(), Parent);
        connect(Twin, &QLineEdit::textChanged, this, &QLineEdit::setText);
        return Twin;
    }
};

QToolButton* AddButton(QToolBar& Bar, QAction* Command, QMenu* Menu, QToolButton::ToolButtonPopupMode Mode) {
    auto* Button = new QToolButton(&Bar);
    Button->setDefaultAction(Command);
    Button->setMenu(Menu);
    Button->setPopupMode(Mode);
    Bar.addWidget(Button);
    return Button;
}

TEST(ToolbarOverflow, ControlsThatDoNotFitStandInTheOverflowMenuInTheBarsOrder) {
    InstallToolbarOverflow();
    QToolBar Bar;
    QAction* New = Bar.addAction(QStringLiteral("新規作成"));
    QAction Open(QStringLiteral("開く"));
    QMenu History(QStringLiteral("ファイル履歴から開く"));
    History.addAction(QStringLiteral("a.txt"));
    AddButton(Bar, &Open, &History, QToolButton::MenuButtonPopup);
    QAction Favourites(QStringLiteral("お気に入りフォルダから開く"));
    QMenu FavouriteMenu(QStringLiteral("お気に入りフォルダから開く(&F)"));
    AddButton(Bar, &Favourites, &FavouriteMenu, QToolButton::InstantPopup);
    QAction* Find = Bar.addAction(QStringLiteral("検索"));
    auto* Edit = new TFindEdit;
    Edit->setMinimumWidth(200);
    Bar.addWidget(Edit);
    QAction* Start = Bar.addAction(QStringLiteral("検索開始"));
    Bar.resize(60, Bar.sizeHint().height()); // room for the first command at most
    Bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Bar));

    auto* More = Bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_TRUE(More && More->isVisible());
    ASSERT_TRUE(More->menu());
    QMenu& Menu = *More->menu();
    for (int Showing = 0; Showing < 2; ++Showing) { // a second showing holds each stand-in once
        emit Menu.aboutToShow();
        QList<QAction*> Items = Menu.actions();
        const bool NewFits = !Items.contains(New);
        ASSERT_FALSE(Items.isEmpty());
        auto* EditItem = qobject_cast<QWidgetAction*>(Items.last() == Start ? Items.at(Items.size() - 2) : nullptr);
        ASSERT_TRUE(EditItem) << "the edit has no stand-in before 検索開始";
        auto* Twin = qobject_cast<QLineEdit*>(EditItem->defaultWidget());
        ASSERT_TRUE(Twin);
        Twin->setText(QStringLiteral("検索語"));
        EXPECT_EQ(Edit->text(), QStringLiteral("検索語"));
        const QList<QAction*> Expected = {&Open, History.menuAction(), FavouriteMenu.menuAction(), Find, EditItem, Start};
        Items.removeAll(New);
        EXPECT_EQ(Items, Expected) << "showing " << Showing << (NewFits ? "" : ", 新規作成 in the menu");
        EXPECT_FALSE(Items.contains(&Favourites)) << "a button that only opens its menu stands as the menu";
    }
}

} // namespace
