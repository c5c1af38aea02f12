// The main window's tab sets: page numbers and pairing, the lookups, the redraw locks, and closing a
// page with the save question.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/KestrinTeBasicForm.h"
#include "base/messages/MessageDialogs.h"
#include "mainwindow/PageNames.h"
#include "settings/PrefsVariables.h"
#include "services/SaveQuestion.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "services/TabItems.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/TabCaptionStyle.h"
#include "base/windows/WindowHandles.h"
#include "mainwindow/TabImages.h"
#include "mainwindow/WindowRefresh.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QImage>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTab>
#include <QToolButton>

namespace {

// Exercises the object that keeps the window's one or two tab sets in step: numbering, pairing,
// lookups, redraw locks, closing, splitting, moving, sorting and the look of the tabs. A page of
// the first set has a number in Tag, its partner in the second set the same number plus 10000, and
// either can be found from the other. The fixture borrows Sets from the form and keeps the
// split-off set in Second, so both pointers go stale when the form or that set is replaced. Tests
// replace the save question and notices with functions, so that no box waits for a user.
class TabSets : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Kept because one test turns the setting on; TearDown writes it back.
        FSavedFSetLastFiles = Prefs.FSetLastFiles;
        MakeForm();
        Sets = Form->FTabSets;
    }
    void TearDown() override {
        // The base goes first, so the setting does not change under a fixture that is still in
        // use.
        MainWindowTest::TearDown();
        Prefs.FSetLastFiles = FSavedFSetLastFiles;
    }

    TTBXMorvaDragPanel* PageOf(TMorvaEditorSP* Editor) { return Sets->GetEditorDragPanel(Editor); }

    // A second tab set beside the first, with the partners of the first set's pages.
    void AddSecondSet() {
        // True puts the sets side by side, false stacks them. It is a toggle: a second call with
        // the same value removes the set again, so this helper is for a window that has only one
        // set.
        Sets->ToggleSecondTabSet(true);
        Second = Sets->SecondTabSet();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Second);
    }

    TTabSets* Sets = nullptr;
    // Borrowed from Sets and null until AddSecondSet has run.
    QTabWidget* Second = nullptr;

private:
    decltype(Prefs.FSetLastFiles) FSavedFSetLastFiles{};
};

TEST_F(TabSets, PagesAreNumberedFrom10002AndPartnersAddTenThousand) {
    TMorvaEditorSP* First = Form->NewEditor(QString());
    TMorvaEditorSP* Next = Form->NewEditor(QString());
    EXPECT_EQ(PageOf(First)->Tag, 10002);
    EXPECT_EQ(PageOf(Next)->Tag, 10003);
    AddSecondSet();
    ASSERT_EQ(Second->count(), 2);
    auto* Partner = qobject_cast<TTBXMorvaDragPanel*>(Second->widget(0));
    // 10002 + 10000 = 20002. The pages of both sets stand in the same order, so index 0 is the
    // partner of the first page.
    EXPECT_EQ(Partner->Tag, 20002);
    EXPECT_TRUE(TTabSets::IsInSecondTabSet(Partner));
    EXPECT_FALSE(TTabSets::IsInSecondTabSet(PageOf(First)));
    // Pairing works in both directions, so code that holds either page can reach the other.
    EXPECT_EQ(Sets->FindPairedPanel(PageOf(First)), Partner);
    EXPECT_EQ(Sets->FindPairedPanel(Partner), PageOf(First));
    EXPECT_TRUE(Sets->EditorInSecondTabSet(Partner->GetMainEditor()));
    // The partner shows the same document.
    First->SetText("shared");
    // The text was set through the first editor only and must be readable through the partner's.
    EXPECT_EQ(Partner->GetMainEditor()->GetListString(0), "shared");
    // Leads from an editor in the second set to the one it mirrors.
    EXPECT_EQ(Sets->ResolvePanelEditor(Partner->GetMainEditor()), First);
}

TEST_F(TabSets, NumberingNeverReachesTheSecondSetsRange) {
    TMorvaEditorSP* Kept = Form->NewEditor(QString());
    EXPECT_EQ(PageOf(Kept)->Tag, 10002);
    // The counter is raised before use and added to 10000: 9998 becomes 9999, which gives 19999.
    // The next number would be 20000, where the second set's range begins.
    Sets->SetPageCounter(9998);
    EXPECT_EQ(Sets->NextPageTag(), 19999);
    // From here the lowest number that no page carries.
    EXPECT_EQ(Sets->NextPageTag(), 10003);
    // Asking for a number reserves nothing. 10003 was returned just above, but no page carries it,
    // so the new page gets it.
    TMorvaEditorSP* Late = Form->NewEditor(QString());
    EXPECT_EQ(PageOf(Late)->Tag, 10003);
    // 10002 and 10003 are now in use, so 10004 is the lowest free number.
    EXPECT_EQ(Sets->NextPageTag(), 10004);
}

TEST_F(TabSets, ANewPageLightsItsEdgesInTheBorderColourWhileActive) {
    const auto SavedBorder = Prefs.FEditorBorder;
    Prefs.FEditorBorder = 0x0000FF; // red, stored blue-green-red
    // Made while the red border is set. The page keeps that colour from its creation, which is why
    // the setting can be put back on the next line, before the edges are looked at.
    TTBXMorvaDragPanel* Page = PageOf(Form->NewEditor(QString()));
    Prefs.FEditorBorder = SavedBorder;
    ASSERT_NE(Page, nullptr);
    // Direct children only, so that labels deeper inside the page are not taken for one of the
    // four edges.
    const auto Edges = Page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(Edges.size(), 4);
    Page->SetIndicator(true);
    for (QLabel* Edge : Edges)
        EXPECT_EQ(Edge->palette().color(QPalette::Window), QColor(255, 0, 0));
    Page->SetIndicator(false);
    // Only the active state is tied to the border colour; the test leaves open what the inactive
    // colour is.
    for (QLabel* Edge : Edges)
        EXPECT_NE(Edge->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(Page->toolTip().isEmpty());
}

TEST_F(TabSets, TheSecondSetsBarListsAllTabsAndCarriesItsThreeButtons) {
    Form->NewEditor(QString());
    Form->NewEditor(QString());
    AddSecondSet();
    auto* AllTabs = Second->findChild<QToolButton*>(QStringLiteral("SpTBXItemTabAllB"));
    ASSERT_NE(AllTabs, nullptr);
    // The menu is filled when it is about to show, so the signal is sent by hand and no popup has
    // to open.
    emit AllTabs->menu()->aboutToShow();
    int Pages = 0;
    // Page entries can be checked; separators and plain commands cannot, and so are left out of
    // the count.
    for (QAction* Item : AllTabs->menu()->actions())
        Pages += Item->isCheckable() ? 1 : 0;
    EXPECT_EQ(Pages, Second->count());
    const std::pair<const char*, const char*> Buttons[] = {
        {"SecondTab_Item1", "ActionSPTab2Left"}, {"SecondTab_Item2", "ActionSPTab2right"}, {"SecondTab_Item3", "ActionCloseSecondTab"}};
    for (const auto& [Name, Command] : Buttons) {
        auto* Button = Second->findChild<QToolButton*>(QString::fromLatin1(Name));
        ASSERT_NE(Button, nullptr) << Name;
        // The button must hold the form's own action and not a copy, so that both share one state
        // and one handler.
        EXPECT_EQ(Button->defaultAction(), Form->Action(QString::fromLatin1(Command))) << Name;
    }
}

TEST_F(TabSets, RefreshingTheTabImagesShowsEachPagesState) {
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    TTBXMorvaDragPanel* Page = PageOf(Editor);
    // A tab item is a tab set with an index, and it tests false when it points at nothing.
    const TTabItem Item = Sets->GetPanelTabItem(Page);
    ASSERT_TRUE(Item);
    // Reads the icon anew on each call and turns it into an image, because icons themselves cannot
    // be compared for equality.
    const auto Shown = [&] { return Item.TabSet->tabIcon(Item.Index).pixmap(16).toImage(); };
    const QImage Before = Shown();
    Editor->SetReadOnly(true); // no redraw of its own
    EXPECT_EQ(Shown(), Before);
    // The state changed silently above, so the icon follows only when this refresh runs.
    RefreshTabItemImages();
    EXPECT_EQ(Shown(), TabImageIcon(tiReadOnly, kNoTabColor, kNoTabColor).pixmap(16).toImage());
}

TEST_F(TabSets, LookupsFindEachOtherAndNothingForMissingThings) {
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    TTBXMorvaDragPanel* Page = PageOf(Editor);
    ASSERT_TRUE(Page);
    const TTabItem Item = Sets->GetEditorTabItem(Editor);
    ASSERT_TRUE(Item);
    EXPECT_EQ(Item.TabSet, Form->FFirstTab);
    EXPECT_EQ(Sets->GetTabItemPage(Item), Page);
    EXPECT_EQ(Sets->GetTabItemTabSet(Item), Form->FFirstTab);
    EXPECT_EQ(Sets->GetActiveEditorOfSet(Form->FFirstTab), Editor);
    EXPECT_EQ(Sets->GetCurrentTabSet(), Form->FFirstTab);
    // With a single set there is no other one, and the answer is null, not the same set again.
    EXPECT_EQ(Sets->GetOtherTabSet(Form->FFirstTab), nullptr);
    EXPECT_EQ(Sets->FindPairedPanel(Page), nullptr); // no second set
    EXPECT_EQ(Sets->GetEditorDragPanel(nullptr), nullptr);
    EXPECT_FALSE(Sets->GetPanelTabItem(nullptr));
    // The tab set is valid but has no index 5; both lookups answer null for such an item.
    EXPECT_EQ(Sets->GetTabItemPage({Form->FFirstTab, 5}), nullptr);
    EXPECT_EQ(Sets->GetTabItemTabSet({Form->FFirstTab, 5}), nullptr);
    // An editor on no page has no panel, yet it resolves to itself, so callers get a usable editor
    // either way.
    TMorvaEditorSP Loose;
    EXPECT_EQ(Sets->GetEditorDragPanel(&Loose), nullptr);
    EXPECT_EQ(Sets->ResolvePanelEditor(&Loose), &Loose);
}

TEST_F(TabSets, RedrawLocksAreReentrantAndEndTabsUpdateReleasesAHeldLock) {
    QTabBar* Bar = Form->FFirstTab->tabBar();
    Sets->LockTabRedraw();
    Sets->LockTabRedraw();
    EXPECT_FALSE(Bar->updatesEnabled());
    // Locks are not counted: two calls are undone by this one, and the bar draws again.
    Sets->UnlockTabRedraw();
    EXPECT_TRUE(Bar->updatesEnabled());
    // A deferred lock waits for the final unlock.
    Sets->LockTabRedraw(true);
    // A plain unlock leaves a deferred lock alone; only the call with true, two lines on, releases
    // it.
    Sets->UnlockTabRedraw();
    EXPECT_FALSE(Bar->updatesEnabled());
    Sets->UnlockTabRedraw(true);
    EXPECT_TRUE(Bar->updatesEnabled());
    // The update lock holds every unlock off until it ends.
    Sets->BeginTabsUpdate();
    Sets->BeginTabsUpdate();
    // Even the final kind of unlock has no effect while an update is running.
    Sets->UnlockTabRedraw(true);
    EXPECT_FALSE(Bar->updatesEnabled());
    EXPECT_FALSE(Form->FFirstTab->updatesEnabled());
    // One end closes both begins above, as these are not counted either, and drops the redraw lock
    // with them.
    Sets->EndTabsUpdate();
    EXPECT_TRUE(Bar->updatesEnabled());
    EXPECT_TRUE(Form->FFirstTab->updatesEnabled());
    EXPECT_FALSE(Sets->TabsUpdating());
    // Without a matching begin.
    Sets->LockTabRedraw();
    // No update is running here, but the end still frees the plain lock taken on the line before.
    Sets->EndTabsUpdate();
    EXPECT_FALSE(Sets->TabRedrawLocked());
    EXPECT_TRUE(Bar->updatesEnabled());
    {
        // Begins the update and ends it when the block is left, which spares the caller a matching
        // end on each way out.
        TTabsUpdate Update(*Sets);
        EXPECT_TRUE(Sets->TabsUpdating());
    }
    EXPECT_FALSE(Sets->TabsUpdating());
    EXPECT_FALSE(Sets->TabRedrawLocked());
}

TEST_F(TabSets, ClosingAModifiedDocumentAsksAndFollowsTheAnswer) {
    const QString Saved = Dir.filePath(QStringLiteral("saved.txt"));
    // Yes closes the page only if saving works; a failed save keeps it, as Cancel does. No closes
    // without trying to save, so its SaveWorks does not matter.
    struct {
        int Answer;
        bool SaveWorks, Closed;
    } Cases[] = {{mrYes, true, true}, {mrYes, false, false}, {mrNo, false, true}, {mrCancel, false, false}};
    for (const auto& Case : Cases) {
        Form->NewEditor(QString()); // another tab, so that no new document is opened
        TMorvaEditorSP* Editor = Form->NewEditor(QString());
        Editor->SetText("changed");
        Editor->Modified = true;
        // A file name of a folder that does not exist makes the save fail.
        Editor->FFileName = Case.SaveWorks ? Saved : Dir.filePath(QStringLiteral("no/such/folder/x.txt"));
        int Asked = 0;
        Form->AskSaveDocument = [&](TMorvaEditorSP* About) {
            // Adds 1 only when the question is about this editor, so a question about the other
            // tab would show as a wrong count.
            Asked += About == Editor;
            return Case.Answer;
        };
        const int Before = Form->FFirstTab->count();
        // A failing save may bring up a notice; this answers it at once.
        Form->ShowNoticeBox = [](const QString&, int, int) { return mrOk; };
        // The result says whether the page went, and the tab count checked below must agree with
        // it.
        EXPECT_EQ(Sets->CloseDocumentTab(Editor, true, false, false, false), Case.Closed) << Case.Answer;
        EXPECT_EQ(Asked, 1);
        EXPECT_EQ(Form->FFirstTab->count(), Case.Closed ? Before - 1 : Before) << Case.Answer;
        // Carries out deletions that were put off, so that a page closed in this round does not
        // live on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only the case with Yes and a working path writes this file, so its presence shows that the
    // save really ran.
    EXPECT_TRUE(QFileInfo::exists(Saved));
}

TEST_F(TabSets, TheSaveQuestionNamesTheDocument) {
    // The second argument tells whether overwriting is barred. If it is, the text offers saving
    // under another name.
    EXPECT_EQ(SaveQuestionText(QStringLiteral("/d/a.txt"), false),
              QStringLiteral("/d/a.txt\r\n\r\nファイルは変更されています。保存しますか？"));
    EXPECT_EQ(SaveQuestionText(QStringLiteral("/d/a.txt"), true),
              QStringLiteral("/d/a.txt\r\n\r\n変更されていますが、上書き禁止モードで開かれています。\r\n名前を付けて保存しますか？"));
    // The window's own question uses it with the page's full name and a Yes, No and Cancel warning.
    CloseForm();
    // Built directly and not through MakeForm, so that the window's own save question is the one
    // under test.
    Form = std::make_unique<TKestMainForm>();
    Form->ensurePolished();
    // The former pointer belonged to the closed form, so it has to be fetched again before use.
    Sets = Form->FTabSets;
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    // Picks the second wording, the one for a document that must not overwrite its file.
    Editor->FNotSave = true;
    QString Text;
    int Kind = -1, Buttons = 0;
    Form->ShowNoticeBox = [&](const QString& T, int K, int B) {
        Text = T, Kind = K, Buttons = B;
        // Cancel ends the question without a save.
        return mrCancel;
    };
    Form->AskSaveDocument(Editor);
    EXPECT_EQ(Text, SaveQuestionText(PageOf(Editor)->GetFullName(), true));
    EXPECT_EQ(Kind, 0);
    // The buttons are a set of bits, so the three are joined into one number.
    EXPECT_EQ(Buttons, ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel));
}

TEST_F(TabSets, ClosingTheLastTabOpensAnEmptyDocumentExceptWhileTheProgramExits) {
    TMorvaEditorSP* Only = Form->NewEditor(QString());
    EXPECT_TRUE(Sets->CloseDocumentTab(Only, true, false, false, false));
    ASSERT_EQ(Form->FFirstTab->count(), 1);
    TTBXMorvaDragPanel* Fresh = qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(0));
    ASSERT_TRUE(Fresh);
    // The window still has one tab, but it must be a new document and not the old one kept open.
    EXPECT_NE(Fresh->GetMainEditor(), Only);
    EXPECT_TRUE(Fresh->GetMainEditor()->FFileName.isEmpty());
    // Tells the closing code that the program is ending, so no empty document follows the last tab
    // and the count can reach 0.
    Sets->FClosing = true;
    EXPECT_TRUE(Sets->CloseDocumentTab(Fresh->GetMainEditor(), true, false, false, false));
    EXPECT_EQ(Form->FFirstTab->count(), 0);
}

TEST_F(TabSets, ALockedTabCountsAsClosedAndStays) {
    Form->NewEditor(QString());
    TMorvaEditorSP* Locked = Form->NewEditor(QString());
    SetTabItemLocked(Sets->GetEditorTabItem(Locked), true);
    // True although the tab stays: to a caller that closes several tabs, a locked one is no
    // refusal, so it must not read this result as proof that the page has gone.
    EXPECT_TRUE(Sets->CloseDocumentTab(Locked, true, false, false, false));
    EXPECT_EQ(Form->FFirstTab->count(), 2);
    // The fourth argument overrides the lock, and now the tab does close.
    EXPECT_TRUE(Sets->CloseDocumentTab(Locked, true, false, true, false));
    EXPECT_EQ(Form->FFirstTab->count(), 1);
}

TEST_F(TabSets, ClosingAPageClosesItsPartnerEitherWay) {
    // Runs once from each side, as closing either page of a pair must take both away.
    for (const bool FromSecond : {false, true}) {
        for (int i = 0; i < 4; ++i)
            Form->NewEditor(QString());
        AddSecondSet();
        TTBXMorvaDragPanel* Target = qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(2));
        TTBXMorvaDragPanel* Partner = Sets->FindPairedPanel(Target);
        ASSERT_TRUE(Partner);
        // Counted after the split, when both sets are full; each must lose exactly one page.
        const int FirstCount = Form->FFirstTab->count(), SecondCount = Second->count();
        EXPECT_TRUE(Sets->CloseDocumentTab((FromSecond ? Partner : Target)->GetMainEditor(), true, false, false, false));
        EXPECT_EQ(Form->FFirstTab->count(), FirstCount - 1);
        EXPECT_EQ(Second->count(), SecondCount - 1);
        EXPECT_EQ(Form->FFirstTab->indexOf(Target), -1);
        EXPECT_EQ(Second->indexOf(Partner), -1);
        Sets->RemoveSecondTabSet(false);
        EXPECT_FALSE(Sets->HasSecondTabSet());
        // Without this the loop below would not end: closing the last tab would open a new empty
        // document, and the count would never reach 0.
        Sets->FClosing = true;
        while (Form->FFirstTab->count() > 0)
            Sets->CloseDocumentTab(Sets->GetActiveEditorOfSet(Form->FFirstTab), false, true, true, false);
        // Back to normal, so the second round starts from a running window without tabs.
        Sets->FClosing = false;
    }
}

TEST_F(TabSets, SeparatingTwiceJoinsAgainAndTheOtherOrientationOnlyRealigns) {
    // Size and showing come first, because the width compared below exists only once the window
    // has been laid out.
    Form->resize(800, 600);
    ShowAndSettle(*Form);
    Form->NewEditor(QString());
    TMorvaEditorSP* Locked = Form->NewEditor(QString());
    SetTabItemLocked(Sets->GetEditorTabItem(Locked), true);
    // Measured before the split, as the first set is narrower afterwards. The new set gets half in
    // whole pixels: 801 would give 400.
    const int FirstWidth = Form->FFirstTab->contentsRect().width();
    AddSecondSet();
    EXPECT_EQ(Second->objectName(), QStringLiteral("SecondTab"));
    EXPECT_TRUE(Sets->SecondTabSetReady());
    ASSERT_EQ(Second->count(), 2);
    // The lock is carried over to the partner, index by index, and so is the choice of the current
    // tab.
    EXPECT_TRUE(IsTabItemLocked({Second, 1}));
    EXPECT_FALSE(IsTabItemLocked({Second, 0}));
    EXPECT_EQ(Second->currentIndex(), Form->FFirstTab->currentIndex());
    EXPECT_EQ(Second->width(), FirstWidth / 2);
    // Stacked while side by side: the same set, re-aligned below.
    Sets->ToggleSecondTabSet(false);
    // The other orientation keeps the set and its pages and only changes how the two are placed,
    // so Second is still valid here.
    EXPECT_EQ(Sets->SecondTabSet(), Second);
    EXPECT_FALSE(Sets->SideBySide());
    EXPECT_EQ(Second->count(), 2);
    // Stacked again: the second set goes with its pages; the first set keeps its own.
    QPointer<QTabWidget> Gone = Second;
    Sets->ToggleSecondTabSet(false);
    EXPECT_FALSE(Sets->HasSecondTabSet());
    EXPECT_FALSE(Sets->SecondTabSetReady());
    // Already null without an event loop in between, so the set is deleted at once. Second must
    // not be used after this.
    EXPECT_TRUE(Gone.isNull());
    // The splitter exists only to hold two sets and goes with the second.
    EXPECT_FALSE(Sets->TabSetSplitter());
    EXPECT_EQ(Form->FFirstTab->count(), 2);
}

TEST_F(TabSets, ATabMovedInOneSetMovesInTheOther) {
    for (int i = 0; i < 3; ++i)
        Form->NewEditor(QString());
    AddSecondSet();
    auto* Moved = qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(0));
    TTBXMorvaDragPanel* Partner = Sets->FindPairedPanel(Moved);
    // Moved through the tab bar, as a drag by the user would do it, and not by taking the page out
    // and putting it in again.
    Form->FFirstTab->tabBar()->moveTab(0, 2);
    EXPECT_EQ(Form->FFirstTab->indexOf(Moved), 2);
    EXPECT_EQ(Second->indexOf(Partner), 2);
    // Now from the second set: its index 2 goes to 1, and the first set has to follow.
    Second->tabBar()->moveTab(2, 1);
    EXPECT_EQ(Form->FFirstTab->indexOf(Moved), 1);
    EXPECT_EQ(Second->indexOf(Partner), 1);
}

TEST_F(TabSets, TheSortedOrderIsAppliedAndTheSecondSetRebuiltInItsOrientation) {
    for (int i = 0; i < 3; ++i)
        Form->NewEditor(QString());
    // Stacked on purpose, so the check for SideBySide below can tell a kept orientation from a
    // default one.
    Sets->ToggleSecondTabSet(false);
    QPointer<QTabWidget> OldSecond = Sets->SecondTabSet();
    ASSERT_TRUE(OldSecond);
    QList<TTBXMorvaDragPanel*> Pages;
    for (int i = 0; i < 3; ++i)
        Pages << qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(i));
    // Reversed; a page that is gone and a text that is no number are passed over.
    auto Order = std::make_unique<TTabOrder>();
    // Handles travel as decimal texts, the form in which the sort dialog's rows hold them.
    Order->Handles = {QString::number(WindowParam(Pages[2])), QString::number(WindowParam(Pages[1])),
                      QString::number(WindowParam(Pages[0])), QStringLiteral("987654321"), QStringLiteral("x")};
    // The message takes the order over, so Order is empty after this line. Nothing is applied
    // until events are pumped.
    PostMessage(Form.get(), WM_APPLYTABORDER, 0, 0, std::move(Order));
    ASSERT_TRUE(PumpUntil([&] { return Form->FFirstTab->widget(0) == Pages[2]; }));
    // With three pages the new index i holds the old page 2 - i: 0 has Pages[2], 1 stays Pages[1],
    // 2 has Pages[0].
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Form->FFirstTab->widget(i), Pages[2 - i]) << i;
    // The old second set is thrown away and built anew, not reordered, so pointers to it have to
    // be fetched again.
    EXPECT_TRUE(OldSecond.isNull());
    ASSERT_TRUE(Sets->HasSecondTabSet());
    EXPECT_FALSE(Sets->SideBySide());
    EXPECT_TRUE(Sets->SecondTabSetReady());
    QTabWidget* Rebuilt = Sets->SecondTabSet();
    ASSERT_EQ(Rebuilt->count(), 3);
    // The new partners follow the sorted order, each with the number of its page plus 10000.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(qobject_cast<TTBXMorvaDragPanel*>(Rebuilt->widget(i))->Tag, Pages[2 - i]->Tag + 10000) << i;
    // Applying the order must leave neither an update nor a redraw lock behind, or the bars would
    // stay frozen.
    EXPECT_FALSE(Sets->TabsUpdating());
    EXPECT_FALSE(Sets->TabRedrawLocked());
}

TEST_F(TabSets, TabSettingsShowOnTheTabBars) {
    // Takes the present settings when it is made and writes them back in its destructor, which
    // also runs when a failed ASSERT leaves the test early.
    struct Restore {
        int Batsu = Prefs.FActiveBatsuTab, Color = Prefs.FTabModifyFontColor;
        bool WideOnly = Prefs.FShowTabBatsuWideOnly, More = Prefs.FTabMoreHeight, Most = Prefs.FTabMostHeight,
             Shrink = Prefs.FShrinkTab, Wide = Prefs.FWideTab;
        ~Restore() {
            Prefs.FActiveBatsuTab = Batsu;
            Prefs.FTabModifyFontColor = Color;
            Prefs.FShowTabBatsuWideOnly = WideOnly;
            Prefs.FTabMoreHeight = More;
            Prefs.FTabMostHeight = Most;
            Prefs.FShrinkTab = Shrink;
            Prefs.FWideTab = Wide;
        }
    } Restored;
    Form->resize(900, 600);
    ShowAndSettle(*Form);
    Form->NewEditor(QString());
    TMorvaEditorSP* Modified = Form->NewEditor(QString());
    AddSecondSet();
    Prefs.FActiveBatsuTab = 4;
    Prefs.FShowTabBatsuWideOnly = false;
    Prefs.FTabMoreHeight = Prefs.FTabMostHeight = true;
    Prefs.FShrinkTab = true;
    Prefs.FWideTab = false;
    Prefs.FTabModifyFontColor = 0xFF0000; // blue, stored blue-green-red
    Modified->Modified = true;
    // Changed settings reach the tab bars only through this call.
    Form->RefreshAfterPrefs();
    for (QTabWidget* Set : {Form->FFirstTab, Second}) {
        QTabBar* Bar = Set->tabBar();
        EXPECT_TRUE(Bar->isMovable());
        EXPECT_TRUE(Bar->tabsClosable());
        EXPECT_EQ(Bar->elideMode(), Qt::ElideRight);
        EXPECT_TRUE(Bar->usesScrollButtons()); // past their least width the tabs scroll
        EXPECT_FALSE(Bar->expanding());
        // 32 pixels is the least height with both height settings on; the last check of this test
        // uses the same number as the upper bound.
        EXPECT_GE(Bar->tabRect(0).height(), 32);
        // Some styles put the close button on the left, so either side will do.
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(Bar->tabButton(i, QTabBar::RightSide) || Bar->tabButton(i, QTabBar::LeftSide));
    }
    const TTabItem Item = Sets->GetEditorTabItem(Modified);
    EXPECT_EQ(Item.TabSet->tabBar()->tabTextColor(Item.Index), QColor(Qt::blue));
    // Close buttons on the active tab only; an unknown mode shows none.
    Prefs.FActiveBatsuTab = 1;
    Form->RefreshAfterPrefs();
    QTabBar* Bar = Form->FFirstTab->tabBar();
    // A button can exist and still be hidden. Visibility is asked relative to the bar, so the
    // state of the window around it does not matter.
    const auto ButtonShown = [Bar](int i) {
        QWidget* Button = Bar->tabButton(i, QTabBar::RightSide) ? Bar->tabButton(i, QTabBar::RightSide)
                                                                 : Bar->tabButton(i, QTabBar::LeftSide);
        return Button && Button->isVisibleTo(Bar);
    };
    EXPECT_TRUE(ButtonShown(Bar->currentIndex()));
    // There are two tabs, so 1 minus the current index is the other one.
    EXPECT_FALSE(ButtonShown(1 - Bar->currentIndex()));
    Prefs.FActiveBatsuTab = 9;
    Prefs.FTabMoreHeight = false;
    Form->RefreshAfterPrefs();
    EXPECT_FALSE(Bar->tabsClosable());
    // FTabMostHeight is still on, but without FTabMoreHeight it has no effect, and the tab is
    // lower than 32 again.
    EXPECT_LT(Bar->tabRect(0).height(), 32);
}

// The close-button and tab-width settings a test changes, put back when it ends.
struct TabWidthSettingsKept {
    // The values are read when the object is made, so a test has to create it before it changes
    // any of them.
    int Batsu = Prefs.FActiveBatsuTab;
    bool Shrink = Prefs.FShrinkTab, Wide = Prefs.FWideTab;
    ~TabWidthSettingsKept() {
        Prefs.FActiveBatsuTab = Batsu;
        Prefs.FShrinkTab = Shrink;
        Prefs.FWideTab = Wide;
    }
};

TEST_F(TabSets, AShortCaptionIsNotCutInAHundredPixelTab) {
    const TabWidthSettingsKept Restored;
    Form->resize(900, 600);
    ShowAndSettle(*Form);
    Form->NewEditor(QString());
    AddSecondSet();
    Prefs.FActiveBatsuTab = 4; // a close button on every tab
    Prefs.FShrinkTab = Prefs.FWideTab = true; // tabs from 100 pixels, captions cut when short of room
    Form->RefreshAfterPrefs();
    for (QTabWidget* Set : {Form->FFirstTab, Second}) {
        QTabBar* Bar = Set->tabBar();
        QWidget* Button = Bar->tabButton(0, QTabBar::RightSide);
        ASSERT_TRUE(Button);
        // What the bar cuts a caption to: the text room the style gives a 100-pixel tab.
        QStyleOptionTab Tab;
        Tab.initFrom(Bar);
        Tab.shape = Bar->shape();
        // The width is fixed at 100 whatever the real tab measures; only the height comes from the
        // bar.
        Tab.rect = QRect(0, 0, 100, Bar->tabRect(0).height());
        Tab.icon = Bar->tabIcon(0);
        Tab.iconSize = Bar->iconSize();
        Tab.rightButtonSize = Button->size();
        for (const QString& Caption : {QStringLiteral("t04.txt"), QStringLiteral("f04.txt")}) {
            Tab.text = Caption;
            const int Width = Bar->fontMetrics().horizontalAdvance(Caption);
            // Checks the premise for the font in use: caption, icon, button and 16 pixels of
            // margin must stay below 100, or the next check would say nothing about the style.
            ASSERT_LT(Width + Tab.iconSize.width() + Button->width() + 16, 100) << "the caption has room";
            // The style has to leave at least the caption's own width, since anything less makes
            // the bar cut it.
            EXPECT_GE(Bar->style()->subElementRect(QStyle::SE_TabBarTabText, &Tab, Bar).width(), Width)
                << Caption.toStdString();
        }
    }
}

// The caption the bar really draws (the bar's own style option for the tab) in tabs shrunk to their
// least width: a caption that fits the room the tab shows is drawn whole, a close button the tab keeps
// hidden leaving its room to it, and a caption too long for that room is cut.
TEST_F(TabSets, ACaptionThatFitsItsTabIsDrawnWhole) {
    const TabWidthSettingsKept Restored;
    // The method is protected in QTabBar; naming it here makes it reachable. The pointer taken
    // from it is still one to a QTabBar member, so it can be called on the real bar.
    struct BarAccess : QTabBar {
        using QTabBar::initStyleOption;
    };
    Form->resize(700, 600);
    ShowAndSettle(*Form);
    const QStringList Captions = {QStringLiteral("page.html"), QStringLiteral("Noun.csv"),
                                  QStringLiteral("utf8bom.txt"), QStringLiteral("a_rather_long_caption_here.txt")};
    // Three rounds of four captions make 12 tabs. At 100 pixels each they need 1200, more than the
    // 700 of the window, which presses them to their least width.
    for (int Round = 0; Round < 3; ++Round)
        for (const QString& Caption : Captions)
            PageOf(Form->NewEditor(QString()))->SetCaptionFromPath(Dir.filePath(Caption));
    QTabBar* Bar = Form->FFirstTab->tabBar();
    const int CloseEveryTab = 4, CloseActiveHovered = 5; // the second shows no button until hovered
    for (const int Mode : {CloseActiveHovered, CloseEveryTab}) {
        Prefs.FActiveBatsuTab = Mode;
        Prefs.FShrinkTab = Prefs.FWideTab = true; // tabs of 100 to 300 pixels, captions cut when short of room
        Form->RefreshAfterPrefs();
        // Waits for the layout to settle; 101 allows one pixel above the least width of 100.
        ASSERT_TRUE(PumpUntil([Bar] {
            for (int Index = 0; Index < Bar->count(); ++Index)
                if (Bar->tabRect(Index).width() > 101)
                    return false;
            return true;
        })) << "the tabs are at their least width";
        int Whole = 0, Cut = 0;
        for (int Index = 0; Index < Bar->count(); ++Index) {
            const QString Caption = Bar->tabText(Index);
            // Passes over tabs whose text is none of the four captions.
            if (!Captions.contains(Caption))
                continue;
            const QWidget* Button = Bar->tabButton(Index, QTabBar::RightSide);
            ASSERT_TRUE(Button);
            ASSERT_LE(Bar->tabRect(Index).width(), 101) << "the tabs are at their least width";
            QStyleOptionTab Tab;
            (Bar->*&BarAccess::initStyleOption)(&Tab, Index);
            // The room the tab shows: its width less the blank, the icon and its gap, and a shown button.
            const int Room = Bar->tabRect(Index).width() - TTabCaptionStyle::kTabBlank - Bar->iconSize().width() - 4 -
                             (Button->isHidden() ? 0 : Button->width() + 4);
            // With an icon and a button of 16 pixels each, a 100-pixel tab has 100 - 16 - 4 = 80
            // less the blank for its caption, and 20 fewer when the button shows. A caption
            // exactly as wide as the room still counts as fitting.
            if (Bar->fontMetrics().horizontalAdvance(Caption) <= Room) {
                ++Whole;
                EXPECT_EQ(Tab.text, Caption) << "mode " << Mode;
            } else {
                ++Cut;
                EXPECT_NE(Tab.text, Caption) << "mode " << Mode;
            }
        }
        // Makes sure that the long caption really was cut, so the second branch has been tested in
        // both modes.
        EXPECT_GT(Cut, 0) << "mode " << Mode;
        if (Mode == CloseActiveHovered) {
            // Three short captions in three rounds make 9 tabs that must show their whole text.
            EXPECT_GE(Whole, 9) << "the short captions fit where no button shows";
        }
    }
}

TEST_F(TabSets, ADocumentClosedDuringTheExitIsRecordedEvenWhenKept) {
    // Recording for the next start depends on this setting, which the fixture puts back.
    Prefs.FSetLastFiles = true;
    Form->NewEditor(QString());
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    Editor->FFileName = Dir.filePath(QStringLiteral("named.txt"));
    Editor->Modified = true;
    QStringList Recorded;
    // Stands in for the real recording and only collects names, so order and repeats would show in
    // the list.
    Sets->OnRecordForReopening = [&](TMorvaEditorSP* E) { Recorded.append(E->FFileName); };
    // Cancel keeps the document open in both attempts, so the exit flag is all that differs
    // between them.
    Form->AskSaveDocument = [](TMorvaEditorSP*) { return int(mrCancel); };
    EXPECT_FALSE(Sets->CloseDocumentTab(Editor, true, false, false, false));
    EXPECT_TRUE(Recorded.isEmpty()); // not while the program runs on
    Sets->FClosing = true;
    EXPECT_FALSE(Sets->CloseDocumentTab(Editor, true, false, false, false));
    // Recorded once, though the close was refused, because recording does not wait for the answer
    // to the save question.
    EXPECT_EQ(Recorded, QStringList{Editor->FFileName});
    EXPECT_EQ(Form->FFirstTab->count(), 2);
}


TEST_F(TabSets, AnEditedDocumentMarksItsTabAndEveryTabKeepsItsName) {
    ShowAndSettle(*Form);
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    Form->NewEditor(QString());
    const TTabItem Item = Sets->GetEditorTabItem(Editor);
    // Taken before the edit, as the bare name to which the mark is added.
    const QString Name = Item.TabSet->tabText(Item.Index);
    ASSERT_FALSE(Name.isEmpty());
    Editor->SetSelText("typed");
    QCoreApplication::processEvents();
    // Edited where it stands, the tab takes the mark and the colour of a modified document.
    EXPECT_EQ(Item.TabSet->tabText(Item.Index), Name + QStringLiteral(" *"));
    const int Bgr = Prefs.FTabModifyFontColor;
    // The setting holds blue, green and red from the high byte down, so red is the lowest byte:
    // 0xFF0000 gives red 0, green 0, blue 255.
    EXPECT_EQ(Item.TabSet->tabBar()->tabTextColor(Item.Index), QColor(Bgr & 0xFF, (Bgr >> 8) & 0xFF, (Bgr >> 16) & 0xFF));
    // Untitled pages keep their names in both sets once the sets are split.
    AddSecondSet();
    // A page that had lost its name would show only the mark, as " *", so a leading blank gives it
    // away.
    for (QTabWidget* Set : {Form->FFirstTab, Second})
        for (int Index = 0; Index < Set->count(); ++Index)
            EXPECT_FALSE(Set->tabText(Index).startsWith(QLatin1Char(' '))) << Set->tabText(Index).toStdString();
}

} // namespace
