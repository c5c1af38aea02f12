/*
 * Checks two lookups in a tab widget: the editor on the tab before a given one, and the tab under
 * a point, which is made current.
 */
#include "editor/MorvaEditorSP.h"
#include "services/TabLookups.h"

#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(TabLookups, TabsUnderAPointAndBeforeAnEditor) {
    QTabWidget Tabs;
    TMorvaEditorSP* Editors[3];
    for (TMorvaEditorSP*& Editor : Editors)
        Tabs.addTab(Editor = new TMorvaEditorSP, QStringLiteral("document"));
    Tabs.resize(600, 400);
    Tabs.show();
    EXPECT_EQ(PreviousTabEditor(Editors[2]), Editors[1]);
    // No tab comes before the first one, so the editor after it is given instead.
    EXPECT_EQ(PreviousTabEditor(Editors[0]), Editors[1]);
    EXPECT_EQ(PreviousTabEditor(nullptr), nullptr);
    const QPoint Third = Tabs.tabBar()->tabRect(2).center();
    EXPECT_TRUE(ActivateTabAtPoint(&Tabs, Third));
    EXPECT_EQ(Tabs.currentIndex(), 2);
    EXPECT_FALSE(ActivateTabAtPoint(&Tabs, {590, 5}));
}

} // namespace
