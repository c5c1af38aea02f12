// The main window's own parts: closing with modified documents, the tab popup's close commands on
// both tab sets, joining the tab sets by message, and the side panel opening files.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/DocumentSave.h"
#include "engine/EditorStrings.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "mainwindow/PageKinds.h"
#include "editor/MorvaEditorSP.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "platform/PostedMessage.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "services/ShellServices.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabImages.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/WindowListMenus.h"
#include "base/windows/OwnWindowPlacement.h"
#include "tests/support/FileTypesCheck.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <map>

namespace {

// The replies that a test gives through AskSaveDocument.
constexpr int kYes = 6, kNo = 7, kCancel = 2;

// Starts each test with a shown window that has no pages, and offers helpers to make pages, read
// their names and answer the save question.
class MainForm : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The lists and the settings are put in place before the window is made, so that it starts
        // from known values and not from those an earlier test left.
        CreateGlobalLists();
        Prefs.FSaveRowCol = false;
        Prefs.FSaveShiori = false;
        Prefs.FTabKaijo = false;
        Prefs.FExitConfirmSomeTabs = false;
        Prefs.FTabMiddleBtnCloseTab = false;
        Window = &MakeForm();
        ShowAndSettle(*Window);
        // The first page is the empty document made at start; every test starts from its own pages.
        while (Window->FFirstTab->count() > 0)
            Window->FTabSets->CloseDocumentTab(Page(Window->FFirstTab, 0)->GetMainEditor(), true, true, true, false);
    }

    // Writes into the test's own folder, replacing a file of the same name, and returns the full
    // path. The file is closed on return, so its content can be loaded at once.
    QString WriteFile(const QString& Name, const QByteArray& Text) {
        QFile Out(Dir.filePath(Name));
        EXPECT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Text);
        return Out.fileName();
    }
    QByteArray ReadFile(const QString& Path) {
        QFile In(Path);
        EXPECT_TRUE(In.open(QIODevice::ReadOnly));
        return In.readAll();
    }
    // Opens the file in a new tab and waits for its load.
    TMorvaEditorSP* Open(const QString& Path) {
        // Waits until loading has ended, because a text set earlier could be overwritten by the
        // load. Failure is reported here, and the editor is returned either way.
        TMorvaEditorSP* Editor = Window->NewEditor(Path);
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }
    // Pages named after files that do not exist yet: nothing is loaded.
    void MakePages(const QStringList& Names) {
        for (const QString& Name : Names)
            Window->NewEditor(Dir.filePath(Name));
    }
    static TTBXMorvaDragPanel* Page(QTabWidget* Set, int Index) {
        // The cast gives null for a page of another type and for an index without a page.
        return qobject_cast<TTBXMorvaDragPanel*>(Set->widget(Index));
    }
    static QStringList Names(QTabWidget* Set) {
        QStringList Found;
        // A missing tab set gives an empty list, so the result for a second set can be compared
        // without checking that it exists. An untitled page appears as an empty name.
        for (int Index = 0; Set && Index < Set->count(); ++Index)
            Found.append(QFileInfo(Page(Set, Index)->FFileName).fileName());
        return Found;
    }
    // The save question answers in turn and records which documents it was asked about.
    void Answer(QList<int> Answers) {
        // The lambda keeps its own copy of the answers and takes them from the front. When they
        // run out it answers no, so an unexpected question cannot end a command; it still shows up
        // in Asked.
        Window->AskSaveDocument = [this, Answers](TMorvaEditorSP* Editor) mutable {
            Asked.append(QFileInfo(Window->FTabSets->GetEditorDragPanel(Editor)->FFileName).fileName());
            return Answers.isEmpty() ? kNo : Answers.takeFirst();
        };
    }

    TKestMainForm* Window = nullptr;
    QStringList Asked;
};

// Closes the window twice: once stopped by a cancel halfway through, once completed. The files on
// disk show which documents were really saved.
TEST_F(MainForm, ClosingTheWindowAsksForEveryModifiedDocumentAndCancelKeepsTheRestAndTheWindow) {
    QStringList Paths;
    for (const char* Name : {"a.txt", "b.txt", "c.txt"})
        Paths.append(WriteFile(QString::fromLatin1(Name), "old\r\n"));
    for (const QString& Path : Paths) {
        TMorvaEditorSP* Editor = Open(Path);
        ASSERT_TRUE(Editor);
        // Each document gets a text of its own, such as "new c", so the check on disk proves which
        // editor was written to which file.
        Editor->SetText("new " + QFileInfo(Path).baseName().toStdString() + "\r\n");
        Editor->Modified = true;
    }
    // Last tab first: c is saved, b cancelled; a is never asked and nothing is lost.
    Answer({kYes, kCancel});
    // The first answer, yes, goes to c.txt and the second, cancel, to b.txt. The close stops
    // there, which is why a.txt does not appear among the names asked about.
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(Asked, (QStringList{"c.txt", "b.txt"}));
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->CloseCount(), 0);
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"a.txt", "b.txt"}));
    // The page of c.txt has gone and its new text is on disk, while b.txt still has the old text
    // on disk and its editor is still marked as modified.
    EXPECT_EQ(ReadFile(Paths[2]), "new c\r\n");
    EXPECT_EQ(ReadFile(Paths[1]), "old\r\n");
    EXPECT_TRUE(Page(Window->FFirstTab, 1)->GetMainEditor()->Modified);
    // The closing state has to be cleared after a cancel, since the window goes on being used.
    EXPECT_FALSE(Window->FTabSets->FClosing);
    // Asked again: "no" leaves the files as they were and the window closes, its close work once.
    Asked.clear();
    // Two documents are left, so two answers are enough; they are again asked about from the last
    // tab to the first.
    Answer({kNo, kNo});
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(Asked, (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(ReadFile(Paths[0]), "old\r\n");
    EXPECT_EQ(ReadFile(Paths[1]), "old\r\n");
    EXPECT_EQ(Window->CloseCount(), 1);
    EXPECT_EQ(Window->windowTitle(), InstanceTitle + QStringLiteral("  "));
    // A direct call raises the count by one, which shows that the count follows FormClose and that
    // the close above ran it exactly once.
    Window->FormClose();
    EXPECT_EQ(Window->CloseCount(), 2);
}

// No page is modified here, so no question is involved: the lock alone keeps b.txt, and with it
// the window.
TEST_F(MainForm, ALockedTabKeepsTheWindowOpenAfterTheOthersClosed) {
    MakePages({"a.txt", "b.txt", "c.txt"});
    // The item is the tab set with an index, so 1 stands for b.txt.
    SetTabItemLocked(TTabItem{Window->FFirstTab, 1}, true);
    EXPECT_FALSE(Window->close());
    // The lock does not stop the pages on either side from closing; a.txt comes before the locked
    // tab and c.txt after it.
    EXPECT_EQ(Names(Window->FFirstTab), QStringList{"b.txt"});
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->FTabSets->FClosing);
}

// The answers are used from the last tab backwards: e and d are given up, and the cancel falls on
// c, so a, b and c remain.
TEST_F(MainForm, CancellingTheThirdOfFiveDuringCloseAllLeavesTheFirstThree) {
    MakePages({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
    for (int Index = 0; Index < 5; ++Index)
        Page(Window->FFirstTab, Index)->GetMainEditor()->Modified = true;
    Answer({kNo, kNo, kCancel});
    Window->Action(QStringLiteral("ActionAllTabClose"))->trigger();
    EXPECT_EQ(Asked, (QStringList{"e.txt", "d.txt", "c.txt"}));
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"a.txt", "b.txt", "c.txt"}));
    // No override cursor may be left behind when the command is cut short.
    EXPECT_FALSE(QApplication::overrideCursor());
    // Closing everything leaves one new empty document, never a window without one.
    Answer({});
    // With no answers given, the remaining questions are answered no, so the three modified pages
    // close without being saved.
    Window->Action(QStringLiteral("ActionAllTabClose"))->trigger();
    ASSERT_EQ(Window->FFirstTab->count(), 1);
    EXPECT_TRUE(Page(Window->FFirstTab, 0)->FFileName.isEmpty());
}

// Five pages a-e, b locked and d modified; the popup opens on c, in the first set or in the second.
// The commands that reach d ask about it; its answer "cancel" stops them there.
TEST_F(MainForm, ThePopupsCloseCommandsOnBothTabSetsKeepLockedAndRefusedTabs) {
    // One row of the table: the command, the single answer prepared for it, the pages expected to
    // remain, whether d is asked about, and whether the clicked page must be active afterwards.
    struct TCase {
        const char* Command;
        int Answer;
        QStringList Left;
        bool AsksD;
        // Set for the commands that close other tabs around the clicked one; for the rest the
        // active tab is not checked.
        bool ClickedActive;
    };
    // The order of closing explains the rows. For "close other tabs" with cancel, e closes first,
    // d is refused and a is not reached, so a, b, c and d stay. Answered no, d and a close too,
    // and what is left is the locked b and the clicked c.
    const TCase Cases[] = {
        {"ActionTabLefttClose", kCancel, {"b.txt", "c.txt", "d.txt", "e.txt"}, false, true},
        {"ActionTabRightClose", kCancel, {"a.txt", "b.txt", "c.txt", "d.txt"}, true, true},
        {"ActionTabRightClose", kNo, {"a.txt", "b.txt", "c.txt"}, true, true},
        {"ActionTabCloseOtherTab", kCancel, {"a.txt", "b.txt", "c.txt", "d.txt"}, true, true},
        {"ActionTabCloseOtherTab", kNo, {"b.txt", "c.txt"}, true, true},
        {"ActionTabCloseNoEditTab", kCancel, {"b.txt", "d.txt"}, false, false},
        {"ActionAllTabCloseMenu", kCancel, {"a.txt", "b.txt", "c.txt", "d.txt"}, true, false},
        {"ActionAllTabCloseMenu", kNo, {"b.txt"}, true, false},
        {"ActionPopClose", kCancel, {"a.txt", "b.txt", "d.txt", "e.txt"}, false, false},
    };
    for (const bool FromSecond : {false, true}) {
        for (const TCase& Case : Cases) {
            // Names the case in a failure message, since all cases run through the same lines.
            SCOPED_TRACE(std::string(Case.Command) + (Case.Answer == kNo ? " answered no" : " cancelled") +
                         (FromSecond ? " from the second set" : ""));
            // While a second set exists, this call joins the sets again, so each case starts from
            // a single empty tab set.
            if (Window->FTabSets->HasSecondTabSet())
                Window->SeparateTabSets(true);
            while (Window->FFirstTab->count() > 0)
                Window->FTabSets->CloseDocumentTab(Page(Window->FFirstTab, 0)->GetMainEditor(), true, true, true, false);
            MakePages({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"});
            // The active tab is e while the popup opens on c. Finding c active afterwards
            // therefore shows that the command activated it.
            Window->FFirstTab->setCurrentIndex(4);
            SetTabItemLocked(TTabItem{Window->FFirstTab, 1}, true);
            Page(Window->FFirstTab, 3)->GetMainEditor()->Modified = true;
            Asked.clear();
            Answer({Case.Answer});
            QTabWidget* Set = Window->FFirstTab;
            // The split comes after the lock and the modified mark are set, so the second set has
            // to take both over from the first.
            if (FromSecond) {
                Window->SeparateTabSets(true);
                Set = Window->FTabSets->SecondTabSet();
                ASSERT_TRUE(Set);
            }
            // Opening the popup tells the window which tab the commands mean: index 2 is c, in the
            // set just chosen.
            Window->TBXPopupSPTabPopup(Set, 2);
            Window->Action(QString::fromLatin1(Case.Command))->trigger();
            // The first set is checked in both rounds, because a command given in the second set
            // must close the matching pages in both.
            EXPECT_EQ(Names(Window->FFirstTab), Case.Left);
            if (FromSecond) {
                EXPECT_EQ(Names(Window->FTabSets->SecondTabSet()), Case.Left);
            }
            // A document shown in both sets must be asked about once, not once for each set.
            EXPECT_EQ(Asked, Case.AsksD ? QStringList{"d.txt"} : QStringList());
            if (Case.ClickedActive) {
                EXPECT_EQ(QFileInfo(Page(Window->FFirstTab, Window->FFirstTab->currentIndex())->FFileName).fileName(),
                          QStringLiteral("c.txt"));
            }
            // The state that marks the tabs as being updated must have ended, even where a cancel
            // cut the command short.
            EXPECT_FALSE(Window->FTabSets->TabsUpdating());
        }
    }
}

// Tries the middle button with the setting off, on a locked tab in the background, on an unlocked
// one, and last on the locked tab while it is active.
TEST_F(MainForm, AMiddleClickClosesALockedTabOnlyWhileItIsActive) {
    MakePages({"a.txt", "b.txt", "c.txt"});
    Window->FFirstTab->setCurrentIndex(2);
    SetTabItemLocked(TTabItem{Window->FFirstTab, 1}, true);
    QTabBar* Bar = Window->FFirstTab->tabBar();
    const auto MiddleClick = [&](int Index) {
        const QPointF At = Bar->tabRect(Index).center();
        // The click is taken on release, so the event names the middle button as the one released
        // and no button as still held.
        QMouseEvent Release(QEvent::MouseButtonRelease, At, Bar->mapToGlobal(At), Qt::MiddleButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Bar, &Release);
    };
    MiddleClick(0); // the setting is off
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"a.txt", "b.txt", "c.txt"}));
    Prefs.FTabMiddleBtnCloseTab = true;
    // Tab 1 is locked and tab 2 is active, so nothing closes although the setting is now on.
    MiddleClick(1);
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"a.txt", "b.txt", "c.txt"}));
    MiddleClick(0);
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(Window->FFirstTab->currentIndex(), 1); // c stays the active tab
    // The locked b.txt is at index 0 after the removal of a.txt; once it is the active tab, the
    // same click closes it.
    Window->FFirstTab->setCurrentIndex(0);
    MiddleClick(0);
    EXPECT_EQ(Names(Window->FFirstTab), QStringList{"c.txt"});
}

// After the split each page has a twin at the same index in the other set. Lock and colour are set
// from the second set and must be found in both.
TEST_F(MainForm, TheLockAndColourOfThePopupTabFollowItsTwin) {
    MakePages({"a.txt", "b.txt"});
    Window->SeparateTabSets(false);
    QTabWidget* Second = Window->FTabSets->SecondTabSet();
    ASSERT_TRUE(Second);
    // Both commands below act on the tab the popup was opened for, here b.txt in the second set.
    Window->TBXPopupSPTabPopup(Second, 1);
    Window->ToggleTabLock();
    EXPECT_TRUE(IsTabItemLocked(TTabItem{Window->FFirstTab, 1}));
    EXPECT_TRUE(IsTabItemLocked(TTabItem{Second, 1}));
    Window->TBXColorPalette1Change(0x0000FF);
    EXPECT_EQ(Window->TabColour(TTabItem{Window->FFirstTab, 1}), 0x0000FF);
    EXPECT_EQ(Window->TabColour(TTabItem{Second, 1}), 0x0000FF);
    // The colour submenu marks the tab's colour, and no other.
    const auto MarkedColours = [this] {
        Window->SpTBXTabColorPopup();
        QList<int> Marked;
        for (auto* Button : Window->TBXColorPalette1->findChildren<QToolButton*>())
            if (Button->isChecked())
                Marked.append(Button->property("ColorValue").toInt());
        return Marked;
    };
    EXPECT_EQ(MarkedColours(), QList<int>{0x0000FF});
    Window->SpTBXItemNoTabColorClick();
    EXPECT_EQ(MarkedColours(), QList<int>{});
    // Choosing no colour must also reach the first set, although the popup was opened in the
    // second.
    EXPECT_EQ(Window->TabColour(TTabItem{Window->FFirstTab, 1}), kNoTabColor);
    Window->UnlockAllTabs();
    EXPECT_FALSE(IsTabItemLocked(TTabItem{Window->FFirstTab, 1}));
    EXPECT_FALSE(IsTabItemLocked(TTabItem{Second, 1}));
    // The popup's file items need a page with a file name.
    Window->NewEditor(QString());
    // Index 2 is the untitled page just added; the items for file information and reopening must
    // be off for it.
    Window->TBXPopupSPTabPopup(Window->FFirstTab, 2);
    EXPECT_FALSE(Window->Action(QStringLiteral("ActionPopFileInfo"))->isEnabled());
    EXPECT_FALSE(Window->mnuPopReOpen->isEnabled());
    Window->TBXPopupSPTabPopup(Window->FFirstTab, 0);
    EXPECT_TRUE(Window->Action(QStringLiteral("ActionAddFavoriteDoc"))->isEnabled());
}

// The tab popup and its submenu of close commands carry their captions exactly.
TEST_F(MainForm, TheTabPopupShowsItsCommandsUnderTheirOwnCaptions) {
    // Separators are left out. An entry that opens a submenu is read from the submenu's title, the
    // others from their own text.
    const auto Captions = [](const QMenu* Menu) {
        QStringList Texts;
        for (const QAction* Item : Menu->actions())
            if (!Item->isSeparator())
                Texts.append(Item->menu() ? Item->menu()->title() : Item->text());
        return Texts;
    };
    // The sort entry is compared with its action's current text instead of a fixed one, so this
    // test pins its place in the menu but not its wording.
    EXPECT_EQ(Captions(Window->TBXPopupSPTab),
              (QStringList{"タブの色(&C)", "タブのロック(&L)", "すべてのタブのロックを解除(&K)",
                           Window->Action(QStringLiteral("ActionSortTab"))->text(), "お気に入りファイルに登録(&A)",
                           "文字コードを指定して開き直す(&E)", "ファイル情報(&I)", "コピー(&Y)",
                           "ファイルの存在するフォルダを開く(&O)", "他のタブを閉じる(&T)", "閉じる(&C)"}));
    // The submenu is found by its object name, and its entries are then compared in order as well.
    const auto* Others = Window->TBXPopupSPTab->findChild<QMenu*>(QStringLiteral("mnuPopCloseOthers"));
    ASSERT_TRUE(Others);
    EXPECT_EQ(Captions(Others), (QStringList{"アクティブなタブ以外を閉じる", "このタブの左のタブをすべて閉じる",
                                             "このタブの右のタブすべて閉じる", "未編集のタブを閉じる(&N)",
                                             "すべてのタブを閉じる(&A)"}));
}

// Posts the message twice, before and after a split, and uses the check marks of the two split
// commands to see whether it did anything.
TEST_F(MainForm, TheJoinMessageJoinsSplitTabSetsAndUnchecksTheSplitCommands) {
    MakePages({"a.txt", "b.txt"});
    QAction* SideBySide = Window->Action(QStringLiteral("ActionSeparateTab"));
    QAction* Stacked = Window->Action(QStringLiteral("ActionSeparateTabJouge"));
    // setChecked has no effect on an action that is not checkable, so both are made checkable
    // first.
    SideBySide->setCheckable(true);
    Stacked->setCheckable(true);
    SideBySide->setChecked(true);
    Stacked->setChecked(true);
    // Not split: the message changes nothing.
    PostMessage(Window, WM_JOINTABSETS, 0, 0);
    // The message is only queued, so it has to be delivered here; otherwise the next check would
    // pass without it having been handled.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(SideBySide->isChecked());
    Window->SeparateTabSets(true);
    ASSERT_TRUE(Window->HasSecondTabSet());
    PostMessage(Window, WM_JOINTABSETS, 0, 0);
    // Waits for the second set to disappear, since posting returns before the message is handled.
    ASSERT_TRUE(PumpUntil([&] { return !Window->FTabSets->HasSecondTabSet(); }));
    EXPECT_FALSE(SideBySide->isChecked());
    EXPECT_FALSE(Stacked->isChecked());
    // Joining must leave the first set's pages as they were.
    EXPECT_EQ(Names(Window->FFirstTab), (QStringList{"a.txt", "b.txt"}));
    EXPECT_FALSE(Window->FTabSets->TabsUpdating());
}

// The all-tabs menu of each tab bar checks the tab current in its own set and activates in that set;
// the window menu's list of open documents follows the set the active editor is in.
TEST_F(MainForm, TheTabListsCheckAndActivateInTheSetTheyStandFor) {
    // Three pages in two sets, with different current tabs, so that a menu that looked at the
    // wrong set would check the wrong row.
    MakePages({"a.txt", "b.txt", "c.txt"});
    Window->SeparateTabSets(true);
    QTabWidget* Second = Window->FTabSets->SecondTabSet();
    ASSERT_TRUE(Second);
    Window->FFirstTab->setCurrentIndex(0);
    Second->setCurrentIndex(2);
    // Returns every checked row rather than the first, so a second check mark would be noticed.
    const auto Checked = [](QMenu& Menu) {
        QList<int> Rows;
        for (int Row = 0; Row < Menu.actions().size(); ++Row)
            if (Menu.actions()[Row]->isChecked())
                Rows << Row;
        return Rows;
    };
    QMenu FirstMenu, SecondMenu;
    Window->SpTBXItemTabAllPopup(&FirstMenu);
    Window->SpTBXItemTabAllPopup2(&SecondMenu);
    EXPECT_EQ(Checked(FirstMenu), QList<int>{0});
    EXPECT_EQ(Checked(SecondMenu), QList<int>{2});
    // Row 1 of the second menu must move the second set, and row 2 of the first menu the first
    // set.
    SecondMenu.actions()[1]->trigger();
    EXPECT_EQ(Second->currentIndex(), 1);
    FirstMenu.actions()[2]->trigger();
    EXPECT_EQ(Window->FFirstTab->currentIndex(), 2);
    EXPECT_FALSE(Window->FTabSets->TabsUpdating());

    QMenu Opened;
    // No editor in the second set has been given the focus yet, so this list is expected to stand
    // for the first set, whose current tab is now 2.
    FillTabListMenu(*Window, Opened, 0, true);
    EXPECT_EQ(Checked(Opened), QList<int>{2}) << "the window menu checks the first set's current tab";
    Window->show();
    Window->activateWindow();
    Second->setCurrentIndex(1);
    Page(Second, 1)->GetMainEditor()->setFocus();
    // The active editor changes through focus events, so the test waits until the window reports
    // the one in the second set before using the menu.
    ASSERT_TRUE(PumpUntil([&] { return Window->GetActiveEditor() == Page(Second, 1)->GetMainEditor(); }));
    // The menu was filled while the first set was active. Its entry must still act on the set of
    // the editor that is active when it is triggered.
    Opened.actions()[0]->trigger();
    EXPECT_EQ(Second->currentIndex(), 0) << "the active editor is in the second set";
}

// Opens one file from the folder list with the Enter key and another from the history by a direct
// call, then tries a row whose file has been deleted.
TEST_F(MainForm, TheSidePanelOpensAFileFromTheFolderTreeAndFromTheHistory) {
    const QString Listed = WriteFile(QStringLiteral("listed.txt"), "from the tree\r\n");
    // This file is there to be filtered out: the folder holds three files, and two of them match
    // *.txt.
    WriteFile(QStringLiteral("skipped.log"), "not matching\r\n");
    const QString Recent = WriteFile(QStringLiteral("recent.txt"), "from the history\r\n");
    Prefs.FLastDirW = Dir.path();
    Window->PrepareSidePanel();
    Window->SpTBXComboFilter->setEditText(QStringLiteral("*.txt"));
    Window->ReloadShellTree();
    ExpectTypesByName(Window->ShellTreeModel->iconProvider(), Dir.path(), "the side panel's folder tree");
    ASSERT_EQ(Window->ShellListView1->RowCount(), 2);
    // Column 2 holds the full path of a row; listed.txt is expected ahead of recent.txt.
    EXPECT_EQ(Window->ShellListView1->Cells(2, 0), Listed);
    Window->ShellListView1->SetRow(0);
    // The key is sent to the list itself, so its own key handling has to lead to the opening of
    // the selected row.
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Window->ShellListView1, &Enter);
    ASSERT_EQ(Window->FFirstTab->count(), 1);
    TMorvaEditorSP* Editor = Page(Window->FFirstTab, 0)->GetMainEditor();
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
    EXPECT_EQ(Editor->FFileName, Listed);
    // The opened file is the newest of the run's list.
    ASSERT_GE(Window->ListViewOneTime->RowCount(), 1);
    EXPECT_EQ(Window->ListViewOneTime->Cells(2, 0), Listed);

    // The recent document is added and the history shown again, so that the list is filled with
    // the new entry before its first row is read.
    AddRecentDocument(Recent);
    Window->ShowHistory(QString());
    ASSERT_GE(Window->ListViewHistory->RowCount(), 1);
    EXPECT_EQ(Window->ListViewHistory->Cells(2, 0), Recent);
    Window->ListViewHistory->SetRow(0);
    Window->OpenShellListItem(Window->ListViewHistory);
    ASSERT_EQ(Window->FFirstTab->count(), 2);
    TMorvaEditorSP* Second = Page(Window->FFirstTab, 1)->GetMainEditor();
    ASSERT_TRUE(PumpUntil([&] { return !Second->FLoading; }));
    EXPECT_EQ(Second->FFileName, Recent);
    // A row whose file is gone opens nothing.
    QFile::remove(Listed);
    // Row 0 still stands for listed.txt, since the list was not reloaded after the file was
    // removed. The page count must not change.
    Window->ShellListView1->SetRow(0);
    Window->OpenShellListItem(Window->ShellListView1);
    EXPECT_EQ(Window->FFirstTab->count(), 2);
}

// Records an opened file, a recent file, a favourite and a file filter while the panel is hidden,
// and expects to find them when it is first shown.
TEST_F(MainForm, TheSidePanelIsBuiltWhenFirstShownWithWhatWasRecordedWhileHidden) {
    ASSERT_FALSE(Window->TBXToolWindowNeoLeftBar->isVisible());
    EXPECT_EQ(Window->ListViewHistory, nullptr) << "a panel never shown holds no lists yet";
    EXPECT_EQ(Window->SpTBXDockablePanelLeft->count(), 0) << "nor sheets with their captions";
    // The guard restores the saved sheet index on every way out, including a failed ASSERT.
    const auto RestoreSheet = qScopeGuard([Saved = Prefs.FShowLeftbarIndex] { Prefs.FShowLeftbarIndex = Saved; });
    Prefs.FShowLeftbarIndex = 1;
    Window->SelectStartSidePanelTab();
    const QString Opened = WriteFile(QStringLiteral("opened.txt"), "x");
    const QString Favourite = WriteFile(QStringLiteral("favourite.txt"), "y");
    const QString Recent = WriteFile(QStringLiteral("recent.txt"), "z");
    Open(Opened);
    AddRecentDocument(Recent);
    Window->ShowHistory(QString());
    Prefs.FSpecialDocList2.Add(Favourite);
    Window->FillFavouriteFiles();
    Prefs.FDialogExtList.Clear();
    // The list holds pairs, a name followed by its pattern; the filter boxes are later expected to
    // show the pattern.
    Prefs.FDialogExtList.Add("Text");
    Prefs.FDialogExtList.Add("*.txt");
    Window->RefreshSidePanel();
    // None of the updates above may have built the lists, or the test would not be checking the
    // first show at all.
    EXPECT_EQ(Window->ListViewHistory, nullptr);

    Prefs.FShowLeftBar = true;
    Window->ShowSidePanel();
    ASSERT_TRUE(Window->TBXToolWindowNeoLeftBar->isVisible());
    // The lists exist from here on, and the checks below read them; a null pointer has to stop the
    // test at this point.
    ASSERT_NE(Window->ListViewHistory, nullptr);
    ASSERT_EQ(Window->SpTBXDockablePanelLeft->count(), 3);
    EXPECT_EQ(Window->SpTBXDockablePanelLeft->currentIndex(), 1) << "the sheet chosen while hidden";
    EXPECT_EQ(Window->SpTBXDockablePanelLeft->tabText(1), QStringLiteral("履歴"));
    ASSERT_GE(Window->ListViewOneTime->RowCount(), 1);
    EXPECT_EQ(Window->ListViewOneTime->Cells(2, 0), Opened);
    ASSERT_GE(Window->ListViewHistory->RowCount(), 1);
    EXPECT_EQ(Window->ListViewHistory->Cells(2, 0), Recent);
    ASSERT_EQ(Window->ListBoxFavFile->RowCount(), 1);
    EXPECT_EQ(Window->ListBoxFavFile->Cells(2, 0), Favourite);
    // Both filter boxes, that of the folder list and that of the favourites, start with the same
    // pattern.
    EXPECT_EQ(Window->SpTBXComboFilter->currentText(), QStringLiteral("*.txt"));
    EXPECT_EQ(Window->SpTBXComboFilter2->currentText(), QStringLiteral("*.txt"));
    // The lists take the keys from the first show: Enter on the one-time list opens its file again.
    Window->FTabSets->CloseDocumentTab(Page(Window->FFirstTab, 0)->GetMainEditor(), true, true, true, false);
    // The set has to be empty, so that the single page counted at the end can only come from the
    // Enter key.
    ASSERT_EQ(Window->FFirstTab->count(), 0);
    Window->ListViewOneTime->SetRow(0);
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Window->ListViewOneTime, &Enter);
    EXPECT_EQ(Window->FFirstTab->count(), 1);
}

// Goes down into a folder by double click and up again by the button, comparing the grid's folder
// at each step.
TEST_F(MainForm, TheFavouriteFolderGridEntersFoldersAndGoesUp) {
    QDir(Dir.path()).mkpath(QStringLiteral("sub/inner"));
    WriteFile(QStringLiteral("sub/one.txt"), "x");
    Window->PrepareSidePanel();
    // An empty filter lets one.txt through, whatever pattern the box held before.
    Window->SpTBXComboFilter2->setEditText(QString());
    Window->ShowFavouriteFolder(Dir.filePath(QStringLiteral("sub")));
    // Folders come before files: row 0 is inner, marked with 0 in its first column, and row 1 is
    // one.txt, with its name in the second.
    ASSERT_EQ(Window->ShellListViewFav->RowCount(), 2);
    EXPECT_EQ(Window->ShellListViewFav->Cells(0, 0), QStringLiteral("0"));
    EXPECT_EQ(Window->ShellListViewFav->Cells(1, 1), QStringLiteral("one.txt"));
    EXPECT_TRUE(Window->TBXButtonShellListViewFavUp->isEnabled());
    Window->ShellListViewFav->SetRow(0);
    Window->ShellListViewFavDblClick();
    // The folder is kept with a slash at its end, although it was given without one.
    EXPECT_EQ(Window->ShellListViewFav->FileDir(), Dir.filePath(QStringLiteral("sub/inner/")));
    EXPECT_EQ(Window->ShellListViewFav->RowCount(), 0);
    Window->TBXButtonShellListViewFavUpClick();
    EXPECT_EQ(Window->ShellListViewFav->FileDir(), Dir.filePath(QStringLiteral("sub/")));
    // The label's tool tip must follow the move up as well.
    EXPECT_EQ(Window->TBXMorvaLabelFavDir->toolTip(), Dir.filePath(QStringLiteral("sub/")));
}


// Writes the placement in several window states and reads it back with the function used at start.
// The expected values build on one another, so the order of the steps matters.
TEST_F(MainForm, TheWindowPlacementWrittenAtCloseIsWhatTheNextStartReads) {
    Prefs.FWindowShade = true;
    Window->setGeometry(QRect(40, 50, 700, 500));
    // Runs the close work, which saves the placement, while the window itself stays available for
    // the steps that follow.
    Window->MainFormClose();
    TStartupSettings Read = ReadStartupSettings();
    EXPECT_EQ(QRect(Read.Left, Read.Top, Read.Width, Read.Height), QRect(40, 50, 700, 500));
    EXPECT_EQ(Read.LastWindowState, 0);
    // A rolled-up window stores the height it rolls back down to.
    Window->setGeometry(QRect(60, 70, 760, 480));
    Window->ShadeWindow();
    // The window must really have become lower; otherwise the stored height of 480 would prove
    // nothing.
    ASSERT_LT(Window->height(), 480);
    Window->SaveWindowPlacement();
    Read = ReadStartupSettings();
    EXPECT_EQ(QRect(Read.Left, Read.Top, Read.Width, Read.Height), QRect(60, 70, 760, 480));
    Window->UnshadeWindow();
    // Maximised and minimised windows store only their state; the last normal place stays.
    for (const auto& [State, Stored] : {std::pair{Qt::WindowMaximized, 2}, std::pair{Qt::WindowMinimized, 0}}) {
        // Maximised is stored as 2. Minimised is stored as 0, the same as a normal window, so the
        // next start does not begin minimised.
        Window->setWindowState(State);
        Window->SaveMainWindowGeometry();
        Read = ReadStartupSettings();
        EXPECT_EQ(Read.LastWindowState, Stored);
        // The rectangle is still the one saved before rolling up, as neither state overwrites it.
        EXPECT_EQ(QRect(Read.Left, Read.Top, Read.Width, Read.Height), QRect(60, 70, 760, 480));
    }
    // Where no window is told where it is (Wayland), the size is stored and the place that another
    // session stored stays: the next session elsewhere does not open in the corner.
    Window->setWindowState(Qt::WindowNoState);
    SetPlacesOwnWindows(false);
    // An empty optional withdraws the forced answer on every way out, so other tests get the
    // platform's own.
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    Window->setGeometry(QRect(0, 0, 640, 400));
    Window->SaveMainWindowGeometry();
    Read = ReadStartupSettings();
    // The window was put at 0, 0 with 640 by 400: the size is new, while 60 and 70 are still the
    // place stored earlier.
    EXPECT_EQ(QRect(Read.Left, Read.Top, Read.Width, Read.Height), QRect(60, 70, 640, 400));
}

// With the setting off the message leaves a normal window as it is, but it still unrolls one that
// was rolled up while the setting was on, so no window is stuck in that state.
TEST_F(MainForm, TheShadeMessageRollsUpOnlyWhileShadingIsOnButAlwaysRollsDown) {
    Prefs.FWindowShadeOnly = true;
    Prefs.FWindowShade = false;
    // The first call comes with the setting off and the window at its full height, so nothing
    // happens.
    Window->WindowShadeChanged();
    EXPECT_FALSE(Window->IsShaded());
    Prefs.FWindowShade = true;
    Window->WindowShadeChanged();
    EXPECT_TRUE(Window->IsShaded());
    Prefs.FWindowShade = false;
    Window->WindowShadeChanged();
    EXPECT_FALSE(Window->IsShaded());
}

// The same two commands are tried with the focus in the history list and then in an editor, and
// each time the other side must stay where it was.
TEST_F(MainForm, NextAndPreviousEditorMoveThroughTheFocusedSideListElseThroughThePages) {
    for (const char* Name : {"r1.txt", "r2.txt", "r3.txt"})
        AddRecentDocument(WriteFile(QString::fromLatin1(Name), "x"));
    MakePages({"a.txt", "b.txt"});
    Prefs.FShowLeftBar = true;
    Window->ShowSidePanel();
    ASSERT_TRUE(Window->TBXToolWindowNeoLeftBar->isVisible());
    Window->SpTBXDockablePanelLeft->setCurrentIndex(1);
    Window->ShowHistory(QString());
    ASSERT_EQ(Window->ListViewHistory->RowCount(), 3);
    // Focus can move to the list only in an active window, and the commands decide by the focus,
    // so both are set up and waited for.
    QApplication::setActiveWindow(Window);
    Window->ListViewHistory->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == Window->ListViewHistory; }));
    Window->ListViewHistory->SetRow(0);
    const int ActivePage = Window->FFirstTab->currentIndex();
    Window->NextEditor();
    Window->NextEditor();
    // Two steps from row 0 lead to row 2, and one step back leads to row 1; the active page has
    // not changed meanwhile.
    EXPECT_EQ(Window->ListViewHistory->Row(), 2);
    Window->PrevEditor();
    EXPECT_EQ(Window->ListViewHistory->Row(), 1);
    EXPECT_EQ(Window->FFirstTab->currentIndex(), ActivePage);
    // From a document editor the pages take turns, round the end.
    Window->FFirstTab->setCurrentIndex(1);
    Page(Window->FFirstTab, 1)->GetMainEditor()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == Page(Window->FFirstTab, 1)->GetMainEditor(); }));
    // Page 1 is the last of two, so the next one is page 0 again.
    Window->NextEditor();
    EXPECT_EQ(Window->FFirstTab->currentIndex(), 0);
    // The history list keeps the row it had before the pages were switched.
    EXPECT_EQ(Window->ListViewHistory->Row(), 1);
}

// Uses a named, an untitled and an unmodified document, and splits the tab sets so that each
// document has two editors.
TEST_F(MainForm, SaveAllSavesEveryModifiedDocumentOnceAndAsksANameForAnUntitledOne) {
    const QString Named = WriteFile(QStringLiteral("named.txt"), "old\r\n");
    TMorvaEditorSP* NamedEditor = Open(Named);
    ASSERT_TRUE(NamedEditor);
    TMorvaEditorSP* Untitled = Window->NewEditor(QString());
    ASSERT_TRUE(Untitled);
    Open(WriteFile(QStringLiteral("untouched.txt"), "same\r\n"));
    // The two modified documents get different texts, so a text written to the wrong file would be
    // noticed.
    for (const auto& [Editor, Text] : {std::pair{NamedEditor, "new\r\n"}, std::pair{Untitled, "fresh\r\n"}}) {
        Editor->Lines()->SetText(Text);
        Editor->Modified = true;
    }
    Window->SeparateTabSets(true);
    ASSERT_TRUE(Window->HasSecondTabSet());
    int Asked = 0;
    const QString Chosen = Dir.filePath(QStringLiteral("chosen.txt"));
    // Takes the place of the save dialog: it counts its calls, supplies the name and returns true
    // to accept it.
    SaveServices().ChooseSaveName = [&](QWidget*, TMorvaEditorSP*, TSaveChoice& Choice) {
        ++Asked;
        Choice.FileName = Chosen;
        return true;
    };
    Window->SaveAll();
    // One question means that the untitled document was not treated as two because of its twin,
    // and that the named and the unmodified one needed no name.
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(ReadFile(Named), QByteArray("new\r\n"));
    EXPECT_EQ(ReadFile(Chosen), QByteArray("fresh\r\n"));
    // Saving has to clear the modified state as well, or the document would be asked about again
    // at the next close.
    EXPECT_FALSE(IsEditorModified(NamedEditor));
}


// The menu has no entries while a document is shown, gets them with a compare page, and loses them
// on the way back.
TEST_F(MainForm, TheCompareMenuIsBuiltForAComparePageAndEmptiedForADocument) {
    auto* Compare = Window->findChild<QMenu*>(QStringLiteral("mnuDIFF"));
    ASSERT_TRUE(Compare);
    MakePages({"a.txt"});
    EXPECT_TRUE(Compare->actions().isEmpty());
    Window->FTabSets->CreateDiffPage(false, -1);
    QStringList Names;
    // Entries are compared by object name, and separators are skipped, so neither captions nor
    // grouping matter here.
    for (QAction* Item : Compare->actions())
        if (!Item->isSeparator())
            Names.append(Item->objectName());
    EXPECT_EQ(Names, (QStringList{"mnuActionDiffNext", "mnuActionDiffPrev", "mnuActionDiffGyo", "mnuActionDiffReload"}));
    // The layout commands of the compare toolbar.
    EXPECT_EQ(Window->Action(QStringLiteral("ActionDiffJoge"))->text(), QStringLiteral("上下に分割"));
    EXPECT_EQ(Window->Action(QStringLiteral("ActionDiffSayu"))->text(), QStringLiteral("左右に分割"));
    // Entering the first page, a.txt, is reported to the window directly; the tab itself is not
    // switched.
    Window->PageEntered(Page(Window->FFirstTab, 0));
    EXPECT_TRUE(Compare->actions().isEmpty());
}

// Checks the two ways by which the panel follows its settings: the message for its width and the
// refresh after the preferences for its visibility.
TEST_F(MainForm, TheSidePanelTakesItsWidthBackAndFollowsTheSettingAfterPreferences) {
    Prefs.FShowLeftBar = true;
    Window->ShowSidePanel();
    ASSERT_TRUE(Window->TBXToolWindowNeoLeftBar->isVisible());
    Prefs.FLeftBarWidth = 234;
    // SendMessage returns after the message has been handled, so the width can be read on the next
    // line without waiting.
    SendMessage(Window, WM_RESTORELEFTBAR);
    EXPECT_EQ(Window->TBXToolWindowNeoLeftBar->width(), 234);
    Prefs.FShowLeftBar = false;
    Window->RefreshAfterPrefs();
    EXPECT_FALSE(Window->TBXToolWindowNeoLeftBar->isVisible());
}


// The file lies in a subfolder, so the folder passed on can be told apart from the test's own
// folder.
TEST_F(MainForm, ThePopupOpensTheFolderOfItsPagesFile) {
    QDir(Dir.path()).mkpath(QStringLiteral("sub"));
    Open(WriteFile(QStringLiteral("sub/named.txt"), "text\r\n"));
    QList<QUrl> Opened;
    const auto SavedOpener = DesktopUrlOpener;
    // Desktop addresses are opened through this replaceable function, so the test records the
    // address instead of starting a file manager. Returning true reports success.
    DesktopUrlOpener = [&Opened](const QUrl& Url) {
        Opened.append(Url);
        return true;
    };
    Window->TBXPopupSPTabPopup(Window->FFirstTab, 0);
    Window->ActionPopFileFolderExecute();
    // Outstanding openings are waited for before the old function is put back; a late one would
    // otherwise reach the real desktop.
    EXPECT_TRUE(SettleOpeners());
    DesktopUrlOpener = SavedOpener;
    // The address must be that of the folder, not of the file within it.
    EXPECT_EQ(Opened, QList<QUrl>{QUrl::fromLocalFile(Dir.filePath(QStringLiteral("sub")))});
}

// Lays one state over another on the same page and then removes them again. The image shows the
// strongest state, so what was hidden underneath must reappear, in both sets.
TEST_F(MainForm, TheTabImageShowsThePageStateAndFollowsTheTwin) {
    MakePages({"a.txt", "b.txt"});
    const TTabItem First{Window->FFirstTab, 1};
    TMorvaEditorSP* Editor = Page(Window->FFirstTab, 1)->GetMainEditor();
    ASSERT_TRUE(Editor);
    EXPECT_EQ(Window->GetTabItemImageIndex(First), tiDocument);
    Page(Window->FFirstTab, 1)->SetModifiedState(true);
    EXPECT_EQ(Window->GetTabItemImageIndex(First), tiModified);
    // The cache key identifies the icon's content, so a different key later shows that the tab's
    // icon was really replaced and not just the computed index.
    const qint64 ModifiedIcon = Window->FFirstTab->tabIcon(1).cacheKey();
    Window->SeparateTabSets(false);
    QTabWidget* Second = Window->FTabSets->SecondTabSet();
    ASSERT_TRUE(Second);
    const TTabItem Twin{Second, 1};
    TMorvaEditorSP* TwinEditor = Page(Second, 1)->GetMainEditor();
    ASSERT_TRUE(TwinEditor);
    // Read-only, then overwrite protection, each carried to the twin; the first matching state wins.
    Window->ToggleReadOnly(Editor);
    EXPECT_TRUE(TwinEditor->ReadOnly());
    EXPECT_EQ(Window->GetTabItemImageIndex(First), tiReadOnly);
    EXPECT_EQ(Window->GetTabItemImageIndex(Twin), tiReadOnly);
    EXPECT_NE(Window->FFirstTab->tabIcon(1).cacheKey(), ModifiedIcon);
    // The page is now modified, read-only and protected from saving at once; of these three the
    // last is the one shown.
    Window->ToggleNotSave(Editor);
    EXPECT_TRUE(TwinEditor->FNotSave);
    EXPECT_EQ(Window->GetTabItemImageIndex(Twin), tiNotSave);
    Window->TBXPopupSPTabPopup(Window->FFirstTab, 1);
    Window->ToggleTabLock();
    // A lock comes before all the states set so far.
    EXPECT_EQ(Window->GetTabItemImageIndex(First), tiLocked);
    EXPECT_EQ(Window->GetTabItemImageIndex(Twin), tiLocked);
    // The lock, the protection and the read-only state are taken off again, and the modified image
    // returns because that state was not touched.
    Window->UnlockAllTabs();
    Window->ToggleNotSave(Editor);
    Window->ToggleReadOnly(Editor);
    EXPECT_FALSE(TwinEditor->ReadOnly());
    EXPECT_EQ(Window->GetTabItemImageIndex(Twin), tiModified);
    // An unmodified partner never clears the twin's own changes.
    Page(Second, 1)->GetMainEditor()->Modified = true;
    Page(Window->FFirstTab, 1)->SetModifiedState(false);
    // Refreshing the caption from the unmodified editor is the moment at which its state could be
    // carried over to the twin.
    Window->UpdatePageCaption(Editor);
    EXPECT_TRUE(Page(Second, 1)->IsModified());
    EXPECT_EQ(Window->GetTabItemImageIndex(First), tiDocument);
    // An item without a tab set must not fail; it gets the image of the other pages.
    EXPECT_EQ(Window->GetTabItemImageIndex(TTabItem{}), tiOtherPage);
}

// Adds four pages and counts the docked message for each. Only the page added while the event is
// armed may receive one more than usual.
TEST_F(MainForm, TheArmedAfterDockEventFocusesTheDockedPageOnce) {
    const auto DockedMessages = [this](const QString& Name) {
        Window->NewEditor(Dir.filePath(Name));
        int Count = 0;
        // The handler is set on the page just added, the last one, after NewEditor has returned
        // but before the posted messages are delivered, so it catches those still waiting in the
        // queue.
        TMessageHandlers::Of(Page(Window->FFirstTab, Window->FFirstTab->count() - 1))
            .Set(WM_PAGEDOCKED, [&Count](TMessage&) -> LRESULT { return ++Count; });
        QCoreApplication::sendPostedEvents();
        return Count;
    };
    // The count without arming is the baseline, so the test does not depend on how many such
    // messages a new page gets anyway.
    const int Plain = DockedMessages("a.txt");
    Window->ArmAfterAddDockClient(true);
    EXPECT_EQ(DockedMessages("b.txt"), Plain + 1);
    EXPECT_FALSE(Window->FirstTabOnAddDockClient); // cleared once it ran
    // Back to the baseline, as the event was armed for one page and not for those after it.
    EXPECT_EQ(DockedMessages("c.txt"), Plain);
    Window->ArmAfterAddDockClient(true);
    // Disarming before a page is added has to withdraw the request.
    Window->ArmAfterAddDockClient(false);
    EXPECT_EQ(DockedMessages("d.txt"), Plain);
    Window->SetDiffActionImages();
    EXPECT_EQ(Window->Action(QStringLiteral("ActionDiffJoge"))->property("ImageIndex").toInt(), 114);
    EXPECT_EQ(Window->Action(QStringLiteral("ActionDiffSayu"))->property("ImageIndex").toInt(), 113);
}

// Shows a hint first in a label wide enough for it and then in one that is too narrow, and
// afterwards restores a minimised window.
TEST_F(MainForm, AHintGoesToTheStatusMessageOnceShownAndAMinimisedWindowIsRestored) {
    auto* Message = Window->findChild<QLabel*>(QStringLiteral("LabelMessage"));
    ASSERT_TRUE(Message);
    Message->setMinimumWidth(400);
    Message->resize(400, Message->height());
    // Qt delivers hints of menus and buttons as status tip events; sending one to the window takes
    // the same route.
    QStatusTipEvent Tip(QStringLiteral("ファイルを開く"));
    QApplication::sendEvent(Window, &Tip);
    EXPECT_EQ(Message->text(), QStringLiteral("ファイルを開く"));
    Message->setMinimumWidth(0);
    // The label is given the width of the first two characters of the text, so the whole text
    // cannot fit and must end in an ellipsis, character 0x2026. The minimum width is dropped
    // first, since it would prevent the shrinking.
    Message->resize(Message->fontMetrics().horizontalAdvance(QStringLiteral("ファ")), Message->height());
    Window->ApplicationEvents1Hint(QStringLiteral("ファイルを開く"));
    EXPECT_TRUE(Message->text().endsWith(QChar(0x2026)));
    Window->showMinimized();
    Window->ApplicationEvents1Restore();
    EXPECT_FALSE(Window->isMinimized());
}

// Compares the visible bars and the window's height before rolling up, while rolled up and after
// rolling down.
TEST_F(MainForm, RolledUpTheWindowKeepsOnlyItsMenuBarAndRollsDownWhole) {
    Prefs.FWindowShade = true;
    Window->setGeometry(QRect(60, 70, 760, 480));
    // The tool bar has to be visible at the start, or its absence in the rolled-up window would
    // prove nothing.
    ASSERT_TRUE(Window->SpTBXToolbar2->isVisibleTo(Window));
    Window->ShadeWindow();
    QApplication::processEvents();
    EXPECT_FALSE(Window->SpTBXToolbar2->isVisibleTo(Window));
    // The rolled-up height is bounded by the height the menu bar asks for, so nothing else can
    // have kept its room.
    EXPECT_LE(Window->height(), Window->SpTBXToolbar1->sizeHint().height());
    Window->UnshadeWindow();
    QApplication::processEvents();
    EXPECT_TRUE(Window->SpTBXToolbar2->isVisibleTo(Window));
    EXPECT_FALSE(Window->SpTBXToolbarDiff->isVisibleTo(Window)) << "a bar hidden before stays hidden";
    // The full height is the one set before rolling up, not a height computed afresh from the
    // bars.
    EXPECT_EQ(Window->height(), 480);
}

} // namespace
