// The menu-item helpers and where the windows use them: refreshing the submenus that fill themselves
// (the customizer fills the menu bar's before it lists the keys), the hint of a toolbar item, the
// tab set laying out its tabs again after the preferences, and the tab hint of an activated page.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/menus/CustomizeShortcutPage.h"
#include "base/controls/FlatButtons.h"
#include "base/controls/HintWindows.h"
#include "mainwindow/MenuItemHelpers.h"
#include "editor/MorvaEditorSP.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "settings/ShortcutLists.h"
#include "base/menus/SpTBXCustomizer.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/ToolbarCustomize.h"
#include "base/menus/UnitCustomize.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <map>

namespace {

// A tree of named submenus that count how often they were asked to fill themselves.
class CountedMenus {
public:
    QMenu* Add(QMenu* Parent, const char* Name) {
        auto* Menu = Parent ? Parent->addMenu(QString::fromLatin1(Name)) : new QMenu;
        if (!Parent)
            FRoot.reset(Menu);
        Menu->setObjectName(QString::fromLatin1(Name));
        QObject::connect(Menu, &QMenu::aboutToShow, [this, Menu] { ++Filled[Menu]; });
        return Menu;
    }
    std::map<QMenu*, int> Filled;

private:
    std::unique_ptr<QMenu> FRoot;
};

TEST(MenuItemHelpers, TheTreeStopsAtTheOpenFoldersAndPassesOverHistoriesAndTheDrivesWithoutTheSetting) {
    const bool SavedKido = Prefs.FKidoExplorer;
    CountedMenus Menus;
    QMenu* Root = Menus.Add(nullptr, "mnuFolder");
    QMenu* First = Menus.Add(Root, "mnuFirst");
    QMenu* Inner = Menus.Add(First, "mnuInner");
    QMenu* Unnamed = Menus.Add(Root, "");
    QMenu* History = Menus.Add(Root, "mnuHistory");
    QMenu* Drives = Menus.Add(Root, "mnuMyPC");
    QMenu* Opened = Menus.Add(Root, "mnuOpenedFolder");
    QMenu* After = Menus.Add(Root, "mnuAfter");
    Root->addAction(QStringLiteral("plain"));

    Prefs.FKidoExplorer = false;
    RefreshMenuTree(*Root);
    for (QMenu* Menu : {Root, First, Inner})
        EXPECT_EQ(Menus.Filled[Menu], 1) << Menu->objectName().toStdString();
    for (QMenu* Menu : {Unnamed, History, Drives, Opened, After})
        EXPECT_EQ(Menus.Filled[Menu], 0) << Menu->objectName().toStdString();

    Prefs.FKidoExplorer = true;
    RefreshMenuTree(*Root);
    EXPECT_EQ(Menus.Filled[Drives], 1);
    EXPECT_EQ(Menus.Filled[After], 0);
    Prefs.FKidoExplorer = SavedKido;

    for (const char* Name : {"mnuOpened", "mnuOpenFolderHistory", "mnuHistory", "mnuSaveFolderHistory", "mnuOpenedFolder", ""})
        EXPECT_FALSE(IsRefreshableMenuName(QString::fromLatin1(Name))) << Name;
    EXPECT_TRUE(IsRefreshableMenuName(QStringLiteral("mnuWindow")));
}

// A folder that links back to one above it cannot make the walk endless.
TEST(MenuItemHelpers, ASelfFillingTreeThatNeverEndsIsWalkedToALimit) {
    QMenu Root;
    Root.setObjectName(QStringLiteral("TBXSubmenuTemplate"));
    int Made = 0;
    std::function<void(QMenu*)> Grow = [&](QMenu* Menu) {
        QObject::connect(Menu, &QMenu::aboutToShow, Menu, [&, Menu] {
            if (!Menu->actions().isEmpty())
                return;
            QMenu* Deeper = Menu->addMenu(QStringLiteral("loop"));
            Deeper->setObjectName(QStringLiteral("TBXSubmenuTemplateF%1").arg(Made++));
            Grow(Deeper);
        });
    };
    Grow(&Root);
    RefreshMenuTree(Root);
    EXPECT_GT(Made, 1);
    EXPECT_LT(Made, 100);
}

TEST(MenuItemHelpers, TheHintOfTheItemUnderTheMouse) {
    QToolBar Bar;
    QAction* Hinted = Bar.addAction(QStringLiteral("a"));
    SetItemCaptionAndHint(*Hinted, QStringLiteral("開く"), QStringLiteral("ファイルを開く"));
    QAction* Plain = Bar.addAction(QStringLiteral("b"));
    Plain->setToolTip(QStringLiteral("only the tooltip"));
    Bar.resize(300, 40);
    Bar.show();
    QCoreApplication::processEvents();
    QWidget* Button = Bar.widgetForAction(Hinted);
    ASSERT_TRUE(Button);
    const QPoint Over = Button->mapToGlobal(Button->rect().center());
    EXPECT_EQ(Hinted->text(), QStringLiteral("開く"));
    EXPECT_EQ(GetMenuItemHint(Button, Over), QStringLiteral("ファイルを開く"));
    EXPECT_EQ(GetMenuItemHint(&Bar, Over), QStringLiteral("ファイルを開く"));
    QWidget* Other = Bar.widgetForAction(Plain);
    EXPECT_EQ(GetMenuItemHint(Other, Other->mapToGlobal(Other->rect().center())), QStringLiteral("only the tooltip"));
    EXPECT_EQ(GetMenuItemHint(&Bar, Bar.mapToGlobal(QPoint(299, 39))), QString());
    EXPECT_EQ(GetMenuItemHint(nullptr, Over), QString());
}

class MenuHelpersInWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedKido = Prefs.FKidoExplorer;
        Prefs.FKidoExplorer = false;
        MakeForm();
        ShowAndSettle(*Form);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        Prefs.FKidoExplorer = FSavedKido;
        ShortcutLists.Keys.Clear();
        ShortcutLists.Values.Clear();
    }

private:
    bool FSavedKido = false;
};

// Before the key dialog lists the commands, the submenus that fill themselves are filled, so that
// their items can take keys: the diff items are there without a comparison; the drives are not read
// while FKidoExplorer is off, and the file history is left to its own opening.
TEST_F(MenuHelpersInWindow, TheKeyDialogFindsTheSelfFillingSubmenusFilled) {
    auto* Diff = Form->findChild<QMenu*>(QStringLiteral("mnuDIFF"));
    auto* Drives = Form->findChild<QMenu*>(QStringLiteral("mnuMyPC"));
    auto* History = Form->findChild<QMenu*>(QStringLiteral("mnuHistory"));
    ASSERT_TRUE(Diff && Drives && History);
    ASSERT_TRUE(Diff->actions().isEmpty());
    int HistoryFills = 0;
    QObject::connect(History, &QMenu::aboutToShow, [&HistoryFills] { ++HistoryFills; });

    Form->Action(QStringLiteral("ActionKeyAssign"))->trigger();
    auto* Dialog = qobject_cast<TFormCustomize*>(CustomizerOf(*Form)->GetCustomizeForm());
    ASSERT_TRUE(Dialog);
    EXPECT_TRUE(Form->findChild<QAction*>(QStringLiteral("mnuActionDiffNext")));
    EXPECT_TRUE(Drives->actions().isEmpty());
    EXPECT_EQ(HistoryFills, 0);
    Dialog->ShortcutPage->TBXButtonClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Over a toolbar button the hint window shows the item's hint, not the caption Qt gives a button.
TEST_F(MenuHelpersInWindow, TheHintHandlerShowsTheHintOfTheToolbarItem) {
    QToolBar* Bar = Form->SpTBXToolbar2;
    QToolButton* Button = nullptr;
    for (QAction* Item : Bar->actions())
        if (auto* Found = qobject_cast<QToolButton*>(Bar->widgetForAction(Item)); Found && Found->isVisible() && !Button) {
            Button = Found;
            SetItemCaptionAndHint(*Item, Item->text(), QStringLiteral("項目のヒント"));
            Item->setToolTip(QStringLiteral("ボタンの表示"));
        }
    ASSERT_TRUE(Button);
    EXPECT_TRUE(Form->ShowTabHint(Button, Button->mapToGlobal(Button->rect().center())));
    EXPECT_EQ(HintText, QStringLiteral("項目のヒント"));
    Form->HideTabHint();
}

// The preferences change the tab sizes: the tab set is then asked to lay its tabs out again.
TEST_F(MenuHelpersInWindow, ThePreferencesMakeTheTabSetLayOutItsTabsAgain) {
    struct Watch : QObject {
        int Seen = 0;
        bool eventFilter(QObject*, QEvent* Event) override {
            if (Event->type() == TMessageEvent::EventType() &&
                static_cast<TMessageEvent*>(Event)->Message().Msg == WM_TABSETUPDATE)
                ++Seen;
            return false;
        }
    } Posted;
    Form->FFirstTab->installEventFilter(&Posted);
    ASSERT_TRUE(TMessageHandlers::Find(Form->FFirstTab));
    Form->RefreshAfterPrefs();
    QCoreApplication::processEvents();
    EXPECT_EQ(Posted.Seen, 1);
    Form->FFirstTab->removeEventFilter(&Posted);
}

// An activated page's tab names the page's full name in its hint, whatever it showed before.
TEST_F(MenuHelpersInWindow, AnActivatedPageGivesItsTabItsFullNameAsHint) {
    TMorvaEditorSP* Editor = Form->NewEditor(WriteTestFile(Dir, "named.txt", "x\r\n"));
    ASSERT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
    const TTabItem Item = Form->FTabSets->GetEditorTabItem(Editor);
    ASSERT_TRUE(Item);
    Item.TabSet->setTabToolTip(Item.Index, QStringLiteral("stale"));
    Form->EditorActivated(nullptr, Editor, -1);
    EXPECT_EQ(Item.TabSet->tabToolTip(Item.Index), Form->FTabSets->GetEditorDragPanel(Editor)->GetFullName());
    EXPECT_NE(Item.TabSet->tabToolTip(Item.Index), QStringLiteral("stale"));
}

// A saved document's tab loses its modified mark and colour at once.
TEST_F(MenuHelpersInWindow, ASavedDocumentsTabLosesItsModifiedMark) {
    const QString Path = WriteTestFile(Dir, "saved.txt", "x\r\n");
    TMorvaEditorSP* Editor = Form->NewEditor(Path);
    ASSERT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
    TTBXMorvaDragPanel* Page = Form->FTabSets->GetEditorDragPanel(Editor);
    const TTabItem Item = Form->FTabSets->GetPanelTabItem(Page);
    Editor->Modified = true;
    Form->FTabSets->RefreshPageTab(Page);
    ASSERT_TRUE(Item.TabSet->tabText(Item.Index).endsWith(QStringLiteral(" *")));
    ASSERT_TRUE(Item.TabSet->tabBar()->tabTextColor(Item.Index).isValid());

    UpdateAfterSave(Form.get(), Editor, Path, 0, 0);
    EXPECT_FALSE(Item.TabSet->tabText(Item.Index).endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(Item.TabSet->tabBar()->tabTextColor(Item.Index).isValid());
}

} // namespace
