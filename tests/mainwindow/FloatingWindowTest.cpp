// A document page taken out of the main window into a floating window and brought back: what the
// float refuses, where the window opens, the tab state the round trip keeps, the partner in the
// second tab set, and the documents that stay reachable (save all, the same-file check, the exit)
// also when the page cannot come back.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/DocumentOpening.h"
#include "mainwindow/EditorForm.h"
#include "mainwindow/FloatingWindows.h"
#include "platform/KeyboardState.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"
#include "services/TabItems.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/WindowListMenus.h"
#include "mainwindow/WindowShadeToggle.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

QByteArray Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

class FloatingWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        for (bool* Setting : Touched)
            Saved.push_back(*Setting);
        Prefs.FWatch = false;
        Prefs.FFloatingFront = false;
        Prefs.FFloatingTaskbar = true;
        MakeForm();
        Form->move(300, 100);
        ShowAndSettle(*Form);
        if (Form->FFirstTab->count() == 0)
            Form->NewEditor(QString());
        Form->AskSaveDocument = [this](TMorvaEditorSP* Editor) {
            Asked << GetDocumentName(Editor);
            return SaveAnswer;
        };
    }
    void TearDown() override {
        for (TEditorForm* Window : FloatingEditorForms())
            delete Window;
        MainWindowTest::TearDown();
        SetKeyboardState({});
        for (size_t Index = 0; Index < Saved.size(); ++Index)
            *Touched[Index] = Saved[Index];
    }

    // A new page with a document of its own file, loaded.
    TTBXMorvaDragPanel* Open(const char* Name, const QByteArray& Text = "text\r\n") {
        TMorvaEditorSP* Editor = Form->NewEditor(WriteTestFile(Dir, Name, Text));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor ? PageOfWidget(Editor) : nullptr;
    }
    TTBXMorvaDragPanel* FirstSetPage(int Index) const {
        return qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(Index));
    }
    TEditorForm* Float(TTBXMorvaDragPanel* Page) {
        const TTabItem Item = Form->FTabSets->GetPanelTabItem(Page);
        return FloatPageToWindow(*Form, Item.TabSet, Page);
    }
    // Closes the window as its close button does, and lets the closed window go.
    bool CloseWindow(TEditorForm* Window) {
        const bool Closed = Window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Closed;
    }
    static void Modify(TMorvaEditorSP* Editor) {
        Editor->SelectAll();
        Editor->SetSelText("changed\r\n");
        ASSERT_TRUE(Editor->Modified);
    }

    QStringList Asked;
    int SaveAnswer = mrNo;
    // The settings these tests change, given back after each.
    bool* const Touched[6] = {&Prefs.FWatch,          &Prefs.FFloatingFront, &Prefs.FFloatingTaskbar,
                              &Prefs.FSameFileDialog, &Prefs.FWindowShade,   &Prefs.FWindowShadeOnly};
    std::vector<bool> Saved;
};

TEST_F(FloatingWindow, RefusesTheOnlyTabAComparePageAndAPreviewPage) {
    TTBXMorvaDragPanel* Only = FirstSetPage(0);
    ASSERT_TRUE(Only);
    EXPECT_EQ(Float(Only), nullptr);

    Open("a.txt");
    TTBXMorvaDragPanel* Compare = Form->FTabSets->CreateDiffPage(false, -1);
    EXPECT_EQ(Float(Compare), nullptr);
    // A page that is no document page (the browser preview's kind).
    auto* Preview = new TTBXMorvaDragPanel;
    Form->FFirstTab->addTab(Preview, QStringLiteral("preview"));
    EXPECT_EQ(Float(Preview), nullptr);

    EXPECT_TRUE(FloatingEditorForms().isEmpty());
    EXPECT_EQ(Form->FFirstTab->count(), 4);
}

TEST_F(FloatingWindow, OpensBesideTheMainWindowAndNeverLeftOfTheScreen) {
    Open("a.txt");
    const struct {
        int MainLeft, WindowLeft;
    } Cases[] = {{300, 200}, {50, 0}};
    for (const auto& Case : Cases) {
        Form->move(Case.MainLeft, 100);
        TEditorForm* Window = Float(FirstSetPage(1));
        ASSERT_TRUE(Window);
        EXPECT_EQ(Window->frameGeometry().left(), Case.WindowLeft) << Case.MainLeft;
        EXPECT_EQ(Window->frameGeometry().top(), Form->frameGeometry().top());
        EXPECT_EQ(Window->width(), Form->GetTabAreaWidth());
        EXPECT_TRUE(CloseWindow(Window));
    }
}

TEST_F(FloatingWindow, ThePageLandsBelowTheCaptionAreaInItsOwnSizeAndBackBelowTheTabs) {
    TTBXMorvaDragPanel* Page = Open("a.txt");
    const QSize InMain = Page->size();
    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    // It arrives at the window's left edge below the caption area, in the size it had, then fills
    // the window's page area.
    const QRect Frame = Window->frameGeometry();
    EXPECT_EQ(QRect(Page->mapToGlobal(QPoint()), Page->size()),
              QRect(Frame.left(), Frame.top() + Window->GetCaptionAreaHeight(), InMain.width(), InMain.height()));
    EXPECT_TRUE(PumpUntil([&] { return Page->geometry() == Window->PanelTabBase->rect(); }));

    // Back in the main window it arrives across the first tab set, below the window's caption area
    // (its tabs included), as tall as the set less its tabs.
    QTabWidget* TabSet = Form->FFirstTab;
    const QRect MainFrame = Form->frameGeometry();
    const QRect Landing(MainFrame.left() + TabSet->mapTo(Form.get(), QPoint()).x(),
                        MainFrame.top() + Form->GetCaptionAreaHeight(), TabSet->width(),
                        TabSet->height() - TabSet->tabBar()->height());
    ASSERT_TRUE(Window->ReturnPage());
    EXPECT_EQ(QRect(Page->mapToGlobal(QPoint()), Page->size()), Landing);
    EXPECT_TRUE(CloseWindow(Window));
    EXPECT_EQ(Form->FTabSets->GetPanelTabItem(Page).TabSet, TabSet);
}

TEST_F(FloatingWindow, HoldsThePageAloneWithTheCommandsOfOnePageHidden) {
    TTBXMorvaDragPanel* Page = Open("a.txt");
    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    ASSERT_TRUE(PumpUntil([&] { return Window->FAfterShowDone; }));

    EXPECT_EQ(Page->window(), Window);
    EXPECT_EQ(Form->FFirstTab->count(), 1);
    EXPECT_EQ(Window->GetPage(nullptr, 3), Page);
    EXPECT_EQ(Window->GetActiveEditor(), Page->GetMainEditor());
    EXPECT_EQ(Window->PageEditors(), QList<TMorvaEditorSP*>{Page->GetMainEditor()});
    EXPECT_EQ(Window->windowTitle(), GetDocumentName(Page->GetMainEditor()));
    EXPECT_FALSE(Page->CaptionStrip()->isVisible());
    EXPECT_FALSE(IsTabbedWindow(Window));
    for (const char* Name : {"ActionNextEditor", "ActionPrevEditor", "ActionFloatTab", "ActionCloseActiveTab",
                             "ActionExit", "ActionSeparateTab", "ActionSeparateTabJouge"})
        EXPECT_FALSE(Window->Action(QString::fromLatin1(Name))->isVisible()) << Name;
    EXPECT_FALSE(Window->SpTBXVisibilityToggleItem4->isVisible());
    EXPECT_FALSE(Window->SpTBXVisibilityToggleItem5->isVisible());
    EXPECT_TRUE(Form->Action(QStringLiteral("ActionFloatTab"))->isVisible());
}

TEST_F(FloatingWindow, CaptionDoubleClickWithCtrlRollsTheWindowUp) {
    TEditorForm* Window = Float(Open("a.txt"));
    ASSERT_TRUE(Window);
    Prefs.FWindowShade = true;
    Prefs.FWindowShadeOnly = true;
    // Ctrl up, whatever key events earlier tests of this program left the application's state with.
    TKeyboardState Ctrl;
    Ctrl.Installed = true;
    SetKeyboardState(Ctrl);
    EXPECT_FALSE(Window->HandleSysCommand(kCaptionMaximize));
    Ctrl.Keys[VK_CONTROL] = 0x80;
    SetKeyboardState(Ctrl);
    EXPECT_FALSE(Window->HandleSysCommand(0xF020)); // minimize stays the window manager's
    EXPECT_TRUE(Window->HandleSysCommand(kCaptionRestore));
    EXPECT_TRUE(PumpUntil([&] { return Window->IsShaded(); }));
    EXPECT_FALSE(Form->IsShaded());
}

// A rolled-up window comes back from the taskbar rolled up; maximized by the system, it shows its
// content at the size it was given, the main window as a floating one.
TEST_F(FloatingWindow, ARolledUpWindowThatTheSystemMaximizesIsNoLongerRolledUp) {
    TEditorForm* Window = Float(Open("a.txt"));
    ASSERT_TRUE(Window);
    Prefs.FWindowShade = true;
    TKeyboardState NoKeys; // no Ctrl: the maximize is the system's own
    NoKeys.Installed = true;
    SetKeyboardState(NoKeys);
    for (TKestrinTeBasicForm* Shaded : {static_cast<TKestrinTeBasicForm*>(Window), static_cast<TKestrinTeBasicForm*>(Form.get())}) {
        Shaded->ShadeWindow();
        ASSERT_TRUE(Shaded->IsShaded());
        Shaded->setWindowState(Qt::WindowMinimized);
        Shaded->setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(Shaded->IsShaded());
        EXPECT_FALSE(Shaded->PanelTabBase->isVisibleTo(Shaded));
        Shaded->setWindowState(Qt::WindowMaximized);
        EXPECT_FALSE(Shaded->IsShaded());
        EXPECT_TRUE(Shaded->PanelTabBase->isVisibleTo(Shaded));
        Shaded->setWindowState(Qt::WindowNoState);
    }
}

// The preview's document list holds the documents of the first set and of the floating windows, and
// neither the compare page nor the preview itself.
TEST_F(FloatingWindow, ThePreviewListsTheDocumentsOfTheFirstSetAndOfTheFloatingWindows) {
    TTBXMorvaDragPanel* First = Open("a.txt");
    ASSERT_TRUE(Float(Open("b.txt")));
    Form->FTabSets->CreateDiffPage(false, -1);
    TTBXMorvaPreviewPanel* Preview = Form->FTabSets->GetOrCreatePreviewPage(false, -1);
    ASSERT_TRUE(Preview && Preview->OnDocumentList);
    Preview->OnDocumentList(*Preview); // as the list asks when it drops down
    QStringList Listed;
    for (int Index = 0; Index < Preview->DocumentListBox->count(); ++Index)
        Listed << Preview->DocumentListBox->itemText(Index);
    EXPECT_EQ(Listed.size(), 3) << Listed.join(u'|').toStdString(); // the first page, a.txt, b.txt
    EXPECT_TRUE(Listed.contains(GetDocumentFileName(First->GetMainEditor())));
    EXPECT_EQ(Listed.last(), QStringLiteral("b.txt"));
}

TEST_F(FloatingWindow, RoundTripKeepsModifiedMarkLockAndColourAndEndsAsTheLastTab) {
    Open("a.txt");
    Open("b.txt");
    TTBXMorvaDragPanel* Page = FirstSetPage(1);
    TMorvaEditorSP* Editor = Page->GetMainEditor();
    Modify(Editor);
    SetTabItemLocked({Form->FFirstTab, 1}, true);
    Form->SetTabColor({Form->FFirstTab, 1}, 5);

    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_EQ(Form->FFirstTab->count(), 2);
    // Closing asks nothing: the document goes back.
    EXPECT_TRUE(CloseWindow(Window));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_TRUE(FloatingEditorForms().isEmpty());

    ASSERT_EQ(Form->FFirstTab->count(), 3);
    EXPECT_EQ(FirstSetPage(2), Page);
    EXPECT_EQ(Form->FFirstTab->currentIndex(), 2);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_TRUE(IsTabItemLocked({Form->FFirstTab, 2}));
    EXPECT_EQ(Form->TabColour({Form->FFirstTab, 2}), 5);
    EXPECT_TRUE(Form->FFirstTab->tabText(2).endsWith(QStringLiteral(" *")));
    EXPECT_EQ(Page->CaptionStrip()->isVisibleTo(Page), Prefs.FShowFullPath);
}

TEST_F(FloatingWindow, FloatingWithTwoTabSetsDropsThePartnerAndTheReturnMakesANewOne) {
    Open("a.txt");
    Form->SeparateTabSets(true);
    QTabWidget* Second = Form->FTabSets->SecondTabSet();
    ASSERT_TRUE(Second);
    ASSERT_EQ(Second->count(), 2);
    TTBXMorvaDragPanel* Page = FirstSetPage(1);
    SetTabItemLocked({Form->FFirstTab, 1}, true);
    const int Tag = Page->Tag;

    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Second->count(), 1);
    EXPECT_EQ(Form->FTabSets->FindPairedPanel(Page), nullptr);

    EXPECT_TRUE(CloseWindow(Window));
    ASSERT_EQ(Second->count(), 2);
    auto* Partner = qobject_cast<TTBXMorvaDragPanel*>(Second->widget(1));
    ASSERT_TRUE(Partner);
    EXPECT_EQ(Page->Tag, Tag);
    EXPECT_EQ(Partner->Tag, Tag + TTabSets::kTagBase);
    EXPECT_EQ(Form->FTabSets->FindPairedPanel(Page), Partner);
    EXPECT_TRUE(IsTabItemLocked({Second, 1}));
}

TEST_F(FloatingWindow, CaptionStripDoubleClickFloatsOnlyWhenThereIsAnotherTab) {
    TTBXMorvaDragPanel* Only = FirstSetPage(0);
    ASSERT_TRUE(Only->OnCaptionDblClick);
    Only->OnCaptionDblClick(Only);
    EXPECT_TRUE(FloatingEditorForms().isEmpty());
    EXPECT_EQ(Only->window(), Form.get());

    TTBXMorvaDragPanel* Page = Open("a.txt");
    Page->OnCaptionDblClick(Page);
    ASSERT_EQ(FloatingEditorForms().size(), 1);
    EXPECT_EQ(Page->window(), FloatingEditorForms().front());
}

TEST_F(FloatingWindow, FloatCommandOfTheWindowMenuFloatsTheActiveTab) {
    Open("b.txt");
    TTBXMorvaDragPanel* Page = Open("a.txt");
    Form->FFirstTab->setCurrentWidget(Page);
    Form->Action(QStringLiteral("ActionFloatTab"))->trigger();
    ASSERT_EQ(FloatingEditorForms().size(), 1);
    TEditorForm* Window = FloatingEditorForms().front();
    EXPECT_EQ(Window->Page(), Page);

    // Both windows list it, checked in its own menu only.
    QMenu MainMenu, OwnMenu;
    MainMenu.setObjectName(QStringLiteral("mnuWindow"));
    FillEditorWindowMenu(*Form, MainMenu, 0);
    FillEditorWindowMenu(*Window, OwnMenu, 1);
    QList<QAction*> Items;
    for (QMenu* Menu : {&MainMenu, &OwnMenu})
        for (QAction* Item : Menu->actions())
            if (!Item->isSeparator())
                Items << Item;
    ASSERT_EQ(Items.size(), 2);
    EXPECT_EQ(Items[0]->objectName(), QStringLiteral("mnuWindowmnuFloat1"));
    EXPECT_EQ(Items[0]->text(), QStringLiteral("a.txt"));
    EXPECT_EQ(Items[0]->toolTip(), Window->windowTitle());
    EXPECT_FALSE(Items[0]->isChecked());
    EXPECT_TRUE(Items[1]->isChecked());

    // The main window's tabs: its own list checks its current one, the floating window's none.
    QMenu MainTabs, OwnTabs;
    FillTabListMenu(*Form, MainTabs, 0, true);
    FillTabListMenu(*Window, OwnTabs, 1, true);
    const auto CheckedCount = [](const QMenu& Menu) {
        const QList<QAction*> Items = Menu.actions();
        return std::count_if(Items.begin(), Items.end(), [](QAction* Item) { return Item->isChecked(); });
    };
    ASSERT_FALSE(OwnTabs.actions().isEmpty());
    EXPECT_EQ(CheckedCount(MainTabs), 1);
    EXPECT_EQ(CheckedCount(OwnTabs), 0);
}

TEST_F(FloatingWindow, SaveAllAndTheSameFileCheckReachTheFloatingDocument) {
    TTBXMorvaDragPanel* Page = Open("a.txt", "before\r\n");
    TMorvaEditorSP* Editor = Page->GetMainEditor();
    const QString Path = Editor->FFileName;
    Modify(Editor);
    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);

    // A second start naming the file finds it open in the floating window.
    Prefs.FSameFileDialog = false;
    EXPECT_TRUE(ActivateOpenDocument(*Form, Path, false, -1, {}, {}, 0, 0));
    EXPECT_EQ(Form->FFirstTab->count(), 1);

    Window->Action(QStringLiteral("ActionFileSaveAll"))->trigger();
    EXPECT_EQ(Contents(Path), QByteArray("changed\r\n"));
    EXPECT_FALSE(Editor->Modified);
}

TEST_F(FloatingWindow, TheChangeCheckAsksAboutAFloatingDocument) {
    TTBXMorvaDragPanel* Page = Open("a.txt", "before\r\n");
    const QString Path = Page->GetMainEditor()->FFileName;
    ASSERT_TRUE(Float(Page));
    QFile Out(Path);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Out.write("changed by another program\r\n");
    Out.close();
    QStringList Questions;
    Form->AskReloadChangedDocuments = [&Questions](const QString& Question) {
        Questions << Question;
        return mrCancel;
    };
    Form->CheckChangedDocuments();
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_TRUE(Questions.front().contains(Path));
}

TEST_F(FloatingWindow, ExitAsksAboutAFloatingDocumentAndCancelKeepsIt) {
    TTBXMorvaDragPanel* Page = Open("a.txt");
    Modify(Page->GetMainEditor());
    ASSERT_TRUE(Float(Page));

    SaveAnswer = mrCancel;
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Asked, QStringList{Page->GetMainEditor()->FFileName});
    EXPECT_TRUE(Form->isVisible());
    // The page came back as a tab before the question, and stays with its changes.
    EXPECT_EQ(Page->window(), Form.get());
    EXPECT_TRUE(Page->GetMainEditor()->Modified);
}

TEST_F(FloatingWindow, APageThatCannotGoBackStaysInItsWindowAndIsStillAskedAboutAtExit) {
    TTBXMorvaDragPanel* Page = Open("a.txt");
    TMorvaEditorSP* Editor = Page->GetMainEditor();
    Modify(Editor);
    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    int Failures = 1;
    Window->BeforePageReturns = [&Failures] {
        if (Failures-- > 0)
            throw std::runtime_error("move failed");
    };

    EXPECT_FALSE(CloseWindow(Window));
    ASSERT_EQ(FloatingEditorForms(), QList<TEditorForm*>{Window});
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Page->window(), Window);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_EQ(Window->GetActiveEditor(), Editor);

    // The exit brings it back and asks; Cancel keeps the document and the program.
    SaveAnswer = mrCancel;
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Editor->Modified);
}

TEST_F(FloatingWindow, AStuckPageIsAskedAboutInItsWindowAtExit) {
    TTBXMorvaDragPanel* Page = Open("a.txt");
    Modify(Page->GetMainEditor());
    TEditorForm* Window = Float(Page);
    ASSERT_TRUE(Window);
    Window->BeforePageReturns = [] { throw std::runtime_error("move failed"); };

    SaveAnswer = mrCancel;
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Page->window(), Window);
    EXPECT_EQ(Form->FFirstTab->count(), 1);
    EXPECT_TRUE(Page->GetMainEditor()->Modified);
}

} // namespace
