// A submenu owned by its window, as the menus built once per window are, opens as a popup of the
// menu it hangs from: Wayland lets only the popup open on top take a child popup.
#include "base/windows/PopupParents.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(PopupParents, ASubmenuHangsFromItsMenuNotFromTheWindowThatOwnsIt) {
    InstallPopupParents();
    QMainWindow Window;
    Window.resize(400, 300);
    Window.show();
    QMenu Top(&Window);
    QMenu* Sub = new QMenu(QStringLiteral("指定モニターに表示"), &Window); // owned by the window
    Sub->addAction(QStringLiteral("プライマリモニタ"));
    Top.addMenu(Sub);
    QMenu Alone(&Window);
    Alone.addAction(QStringLiteral("閉じる"));

    Top.popup(QPoint(10, 10));
    Sub->popup(QPoint(120, 10));
    QApplication::processEvents();
    ASSERT_TRUE(Sub->windowHandle());
    EXPECT_EQ(OpenParentMenu(*Sub), &Top);
    EXPECT_EQ(Sub->windowHandle()->transientParent(), Top.windowHandle());

    // A menu opened on its own stays a popup of its window.
    Sub->hide();
    Top.hide();
    Alone.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(OpenParentMenu(Alone), nullptr);
    EXPECT_EQ(Alone.windowHandle()->transientParent(), Window.windowHandle());
    Alone.hide();
}

} // namespace
