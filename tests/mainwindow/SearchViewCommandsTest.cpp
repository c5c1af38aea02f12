// The Search, View and Tools commands on a main window with real editors: the find steps, the
// bookmarks against the simple bookmark, temporary wrapping with and without a split partner, the
// go-to-line limit, the bracket command while the Search menu is open, and key macros given as
// commands.
#include "editor/EditorFindText.h"
#include "engine/EditorStrings.h"
#include "tools/FormCount.h"
#include "base/dialogs/InputOwnedDialog.h"
#include "base/menus/KeyMacro.h"
#include "base/menus/ToolbarOverflow.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

class SearchViewCommands : public MainWindowTest {
protected:
    TMorvaEditorSP* EditorWith(TKestMainForm& Window, const std::string& Text) {
        TMorvaEditorSP* Editor = Window.NewEditor(QString());
        Editor->Lines()->SetText(Text);
        Editor->SetRowCol(0, 0);
        return Editor;
    }
    // The main tool bar's overflow menu, shown; null when the bar has none.
    static QMenu* OverflowMenu(TKestMainForm& Window) {
        auto* More = Window.SpTBXToolbar2->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (!More || !More->menu())
            return nullptr;
        QMenu* Menu = More->menu();
        Menu->popup(More->mapToGlobal(QPoint(0, More->height())));
        return QTest::qWaitForWindowExposed(Menu) ? Menu : nullptr;
    }
    // The quick-find box's twin in the shown overflow menu, once the bar has laid itself out again as
    // the menu shows and filled the menu anew; null when none comes.
    static QComboBox* OverflowBox(QMenu& Menu) {
        QComboBox* Twin = nullptr;
        PumpUntil([&] { return (Twin = Menu.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelectOverflow"))); });
        return Twin;
    }
    static void Run(TKestMainForm& Window, const char* Name) {
        QAction* Item = Window.Action(QString::fromLatin1(Name));
        ASSERT_NE(Item, nullptr) << Name;
        Item->setEnabled(true);
        Item->trigger();
    }
    static QMenu* MenuHolding(TKestMainForm& Window, const char* Name) {
        QAction* Item = Window.Action(QString::fromLatin1(Name));
        for (QAction* Top : Window.SpTBXToolbar1->actions())
            if (QMenu* Menu = Top->menu(); Menu && Menu->actions().contains(Item))
                return Menu;
        return nullptr;
    }
    static std::string Text(TMorvaEditorSP* Editor) {
        return Editor->ScreenStrings().GetRowsText(0, Editor->GetRowCount()).Text;
    }
};

TEST_F(SearchViewCommands, FindPreviousSearchesOnlyWithTheWindowsFindText) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = EditorWith(Window, "abc abc");
    SetEditorFindString(Editor, "abc", {});
    Editor->SetRowCol(0, 7);
    Window.FindString.clear();
    Window.UpdateFindActions();
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionFindPrev"))->isEnabled());
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionFindNext"))->isEnabled());

    Run(Window, "ActionFindPrev");
    EXPECT_EQ(Editor->GetSelLength(), 0) << "no find text: nothing is searched";
    EXPECT_EQ(Editor->Col(), 7);

    Window.FindString = "abc";
    Window.UpdateFindActions();
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionFindPrev"))->isEnabled());
    Run(Window, "ActionFindPrev");
    EXPECT_EQ(Editor->GetSelText(), "abc");
    EXPECT_EQ(Editor->GetSelStart(), 4);
}

TEST_F(SearchViewCommands, TheQuickFindBoxSearchesMatchingCaseAndEnablesTheFindSteps) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EditorWith(Window, "ABC abc abc");
    auto* Box = Window.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"));
    ASSERT_NE(Box, nullptr);
    QAction* Start = Window.Action(QStringLiteral("TBXItem15"));
    EXPECT_FALSE(Start->isEnabled());
    Box->setEditText(QStringLiteral("abc"));
    EXPECT_TRUE(Start->isEnabled());
    // Enter in the box runs the search and leaves the list alone.
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Box->lineEdit(), &Enter);
    EXPECT_EQ(Box->count(), 0);
    EXPECT_EQ(Window.FindString, "abc");
    EXPECT_EQ(Editor->GetSelText(), "abc");
    EXPECT_EQ(Editor->GetSelStart(), 4) << "the upper-case word does not match";
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionFindNext"))->isEnabled());
    if (const QString Shots = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); !Shots.isEmpty()) {
        // The box, with its button, above the window's view of the found text.
        QApplication::processEvents();
        const QPixmap BoxPicture = Box->grab();
        const QPixmap View = Window.grab(QRect(0, 0, 700, 180));
        QPixmap Shot(View.width(), View.height() + BoxPicture.height() + 12);
        Shot.fill(Qt::white);
        QPainter Painter(&Shot);
        Painter.drawPixmap(6, 6, BoxPicture);
        Painter.drawText(QRect(BoxPicture.width() + 16, 6, 200, BoxPicture.height()), Qt::AlignVCenter, Start->text());
        Painter.drawPixmap(0, BoxPicture.height() + 12, View);
        Painter.end();
        EXPECT_TRUE(Shot.save(QDir(Shots).filePath(QStringLiteral("quick-find.png"))));
    }

    Prefs.FFindStrList.Clear();
    Prefs.FFindStrList.Add("a>\\<b");
    Box->showPopup();
    Box->hidePopup();
    ASSERT_EQ(Box->count(), 1);
    EXPECT_EQ(Box->itemText(0), QStringLiteral("a,b"));
    EXPECT_EQ(Box->currentText(), QStringLiteral("abc")) << "the typed text stays";
}

// In a window too narrow for the quick-find box, a twin of it stands in the tool bar's overflow
// menu before 検索開始: what is typed there is the box's text, and Enter closes the menu and searches.
TEST_F(SearchViewCommands, TheQuickFindBoxThatDoesNotFitStandsInTheOverflowMenu) {
    InstallToolbarOverflow();
    TKestMainForm& Window = MakeForm();
    Window.resize(1000, 600);
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EditorWith(Window, "ABC abc abc");
    auto* Box = Window.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"));
    ASSERT_NE(Box, nullptr);
    ASSERT_TRUE(Box->isHidden()) << "the box fits: the window is wide enough";
    QMenu* Shown = OverflowMenu(Window);
    ASSERT_NE(Shown, nullptr);
    QMenu& Menu = *Shown;
    QComboBox* Twin = OverflowBox(Menu);
    ASSERT_NE(Twin, nullptr) << "the overflow menu has no quick-find box";
    QAction* Start = Window.Action(QStringLiteral("TBXItem15"));
    const QList<QAction*> Items = Menu.actions();
    const qsizetype StartAt = Items.indexOf(Start);
    ASSERT_GT(StartAt, 0);
    auto* TwinItem = qobject_cast<QWidgetAction*>(Items.at(StartAt - 1));
    ASSERT_TRUE(TwinItem && TwinItem->defaultWidget() == Twin) << "the box does not stand before 検索開始";
    EXPECT_TRUE(Menu.actionGeometry(TwinItem).isValid());

    // Typed key by key: the bar fills the menu anew as 検索開始 becomes enabled, and the twin keeps
    // the focus and what was typed.
    Twin->lineEdit()->setFocus();
    for (const char Key : {'a', 'b', 'c'}) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Key);
        QTest::qWait(30);
    }
    EXPECT_EQ(Box->currentText(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::focusWidget(), Twin); // the box passes its keys on to its text field
    ASSERT_TRUE(PumpUntil([&] { return Start->isEnabled() && Menu.actions().contains(TwinItem); }))
        << "the menu was not filled anew with the box before an enabled 検索開始";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Menu.isVisible());
    EXPECT_EQ(Window.FindString, "abc");
    EXPECT_EQ(Editor->GetSelText(), "abc");
    EXPECT_EQ(Editor->GetSelStart(), 4);
}

// Text composed through an input method into the overflow menu's quick-find box goes to that box, also
// while the tool bar takes the box out of the menu to fill it anew (as the box's first character
// enables 検索開始): the input method hands its text to whatever then holds the focus, never to the
// document.
TEST_F(SearchViewCommands, TextComposedIntoTheOverflowBoxNeverReachesTheDocument) {
    InstallToolbarOverflow();
    TKestMainForm& Window = MakeForm();
    Window.resize(800, 600);
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EditorWith(Window, "abc");
    Editor->Modified = false;
    const std::string Before = Editor->Lines()->Text();
    auto* Box = Window.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"));
    ASSERT_NE(Box, nullptr);
    QMenu* Shown = OverflowMenu(Window);
    ASSERT_NE(Shown, nullptr);
    QMenu& Menu = *Shown;
    QComboBox* Twin = OverflowBox(Menu);
    ASSERT_NE(Twin, nullptr) << "the overflow menu has no quick-find box";
    // Before the box is chosen the input method hands its text to the window's focus, the document
    // behind the menu: it goes nowhere.
    QInputMethodEvent Early(QString(), {});
    Early.setCommitString(QStringLiteral("ゆ"));
    QApplication::sendEvent(Editor, &Early);
    Twin->lineEdit()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return Twin->lineEdit()->hasFocus(); }));

    const auto Send = [](const QString& Preedit, const QString& Commit) {
        QInputMethodEvent Event(Preedit, {});
        Event.setCommitString(Commit);
        // Where the input method's text goes: the application's focus object of the moment.
        QObject* Target = QGuiApplication::focusObject();
        ASSERT_NE(Target, nullptr);
        QApplication::sendEvent(Target, &Event);
    };
    // The first character commits; the bar lays itself out again and takes the box out of the menu;
    // the next composition and its commit arrive before the box is back.
    Send(QString(), QStringLiteral("か"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Send(QStringLiteral("ら"), QString());
    Send(QString(), QStringLiteral("〜"));
    ASSERT_TRUE(PumpUntil([&] { return Twin->isVisible(); })) << "the box is not back in the menu";
    EXPECT_EQ(Box->currentText(), QStringLiteral("か〜")) << Box->currentText().toStdString();
    EXPECT_EQ(Editor->Lines()->Text(), Before);
    EXPECT_FALSE(Editor->Modified);
    Menu.close();
}

// 〜 ‖ − — committed by an input method into the quick-find box are searched as their code page 932
// twins, which is what the text holds, and not as "?".
TEST_F(SearchViewCommands, TheQuickFindBoxSearchesForTheTwinsOfJisForms) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const std::string Twins = "\x81\x60\x81\x61\x81\x7C\x81\x5C";
    TMorvaEditorSP* Editor = EditorWith(Window, "???? " + Twins);
    auto* Box = Window.findChild<QComboBox*>(QStringLiteral("TBXComboBoxISelect"));
    ASSERT_NE(Box, nullptr);
    QInputMethodEvent Commit;
    Commit.setCommitString(QStringLiteral("\u301C\u2016\u2212\u2014"));
    QApplication::sendEvent(Box->lineEdit(), &Commit);
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Box->lineEdit(), &Enter);
    EXPECT_EQ(Window.FindString, Twins);
    EXPECT_EQ(Editor->GetSelText(), Twins);
    EXPECT_EQ(Editor->GetSelStart(), 5);
}

TEST_F(SearchViewCommands, BookmarkTenIsMarkZeroAndNeverMeetsTheSimpleBookmark) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = EditorWith(Window, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    Editor->SetRowCol(3, 0);
    Run(Window, "SpTBXItemSet10");
    Run(Window, "ActionNoNumShiori");
    EXPECT_EQ(Editor->GetRowMarks(3), (1u << 0) | (1u << 14));
    Editor->SetRowCol(5, 0);
    Run(Window, "SpTBXItem65");
    EXPECT_EQ(Editor->GetRowMarks(5), 1u << 1);

    QMenu* Search = MenuHolding(Window, "ActionGyo");
    ASSERT_NE(Search, nullptr);
    emit Search->aboutToShow();
    EXPECT_TRUE(Window.Action(QStringLiteral("SpTBXItemSet10"))->isChecked());
    EXPECT_TRUE(Window.Action(QStringLiteral("SpTBXItem65"))->isChecked());
    EXPECT_FALSE(Window.Action(QStringLiteral("SpTBXItem64"))->isChecked());
    EXPECT_TRUE(Window.Action(QStringLiteral("SpTBXItemGo10"))->isEnabled());
    EXPECT_FALSE(Window.Action(QStringLiteral("SpTBXItemGo9"))->isEnabled());
    emit Search->aboutToHide();

    Editor->SetRowCol(0, 0);
    Run(Window, "SpTBXItemGo10");
    EXPECT_EQ(Editor->Row(), 3);

    Run(Window, "ActionClearShiori");
    EXPECT_EQ(Editor->GetRowMarks(3), 1u << 14) << "clearing the ten leaves the simple bookmark";
    EXPECT_EQ(Editor->GetRowMarks(5), 0u);
    Run(Window, "ActionNoNumShiori");
    EXPECT_EQ(Editor->GetRowMarks(3), 0u);
}

TEST_F(SearchViewCommands, NoWrappingReachesTheSplitPartnerOnlyWhenThereIsOne) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Other = EditorWith(Window, "other");
    Other->SetWordWrap(true);
    TMorvaEditorSP* Editor = EditorWith(Window, "text");
    Editor->SetWordWrap(true);
    ASSERT_EQ(Window.GetActiveEditor(), Editor);
    ASSERT_EQ(Window.GetPartnerEditor(Editor), nullptr);
    Run(Window, "ActionWrapNone");
    EXPECT_FALSE(Editor->WordWrap());
    EXPECT_TRUE(Other->WordWrap()) << "another page is not touched";

    Window.ToggleSplit(Editor);
    TMorvaEditorSP* Partner = Window.GetPartnerEditor(Editor);
    ASSERT_NE(Partner, nullptr);
    Editor->SetWordWrap(true);
    Partner->SetWordWrap(true);
    Run(Window, "ActionWrapNone");
    EXPECT_FALSE(Editor->WordWrap());
    EXPECT_FALSE(Partner->WordWrap());

    QMenu* Wrap = Window.findChild<QMenu*>(QStringLiteral("mnuWrap"));
    ASSERT_NE(Wrap, nullptr);
    emit Wrap->aboutToShow();
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionWrapNone"))->isChecked());
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionWrapShitei"))->isChecked());
    Editor->SetWordWrap(true);
    emit Wrap->aboutToShow();
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionWrapNone"))->isChecked());
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionWrapShitei"))->isChecked());
}

TEST_F(SearchViewCommands, GoToLineAllowsUpToTheLineCountWhenItOpens) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = EditorWith(Window, "1\r\n2\r\n3\r\n4");
    Run(Window, "ActionGyo");
    auto* Dialog = Window.findChild<TInputOwnedDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->MaxValue, 4);
    EXPECT_EQ(Dialog->MinValue, 0);
    EXPECT_EQ(Dialog->Kind, 2);
    EXPECT_EQ(Dialog->Target, WindowParam(Editor));
    delete Dialog;
    Editor->Lines()->SetText("1\r\n2");
    Run(Window, "ActionGyo");
    Dialog = Window.findChild<TInputOwnedDialog*>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->MaxValue, 2);
    delete Dialog;
}

TEST_F(SearchViewCommands, TheCountCommandsCountCharactersOrWordsOfTheActiveDocument) {
    TKestMainForm& Window = MakeForm();
    EditorWith(Window, "Hello, world\r\ndon't"); // 17 characters without the line break, 3 words
    for (const auto& [Command, Kind, Expected] :
         {std::tuple{"ActionWideCount", 0, QStringLiteral("17")}, std::tuple{"ActionWordCount", 1, QStringLiteral("3")}}) {
        int SeenKind = -1;
        QString Shown;
        QTimer Answer;
        QObject::connect(&Answer, &QTimer::timeout, [&] {
            auto* Count = qobject_cast<TFormCount*>(QApplication::activeModalWidget());
            if (!Count || !Count->isVisible())
                return;
            SeenKind = Count->Kind;
            Count->Execute();
            Shown = Count->EditCount->text();
            Count->reject();
        });
        Answer.start(5);
        Run(Window, Command);
        EXPECT_EQ(SeenKind, Kind) << Command;
        EXPECT_EQ(Shown, Expected) << Command;
    }
}

TEST_F(SearchViewCommands, TheBracketCommandIsDisabledOnlyWhileTheSearchMenuIsOpenOffABracket) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = EditorWith(Window, "x (a) y");
    QAction* Kakko = Window.Action(QStringLiteral("ActionGoKakko"));
    QMenu* Search = MenuHolding(Window, "ActionGyo");
    ASSERT_NE(Search, nullptr);
    emit Search->aboutToShow();
    EXPECT_FALSE(Kakko->isEnabled());
    emit Search->aboutToHide();
    EXPECT_TRUE(Kakko->isEnabled()) << "its shortcut works again";
    Editor->SetRowCol(0, 2);
    emit Search->aboutToShow();
    EXPECT_TRUE(Kakko->isEnabled());
    emit Search->aboutToHide();
    Kakko->trigger();
    EXPECT_EQ(Editor->Col(), 4) << "to the partner bracket";
}

TEST_F(SearchViewCommands, AMacroRecordedByCommandPlaysBackIntoTheEditor) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = EditorWith(Window, "");
    const auto Type = [&](int Key, const QString& Text) {
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
        QApplication::sendEvent(Editor, &Press);
    };
    Run(Window, "ActionRecMacro");
    ASSERT_EQ(Window.KeyMacro1->State(), TKeyMacro::ksRecording);
    Type(Qt::Key_X, QStringLiteral("x"));
    Type(Qt::Key_Y, QStringLiteral("y"));
    Run(Window, "ActionRecMacro");
    EXPECT_EQ(Window.KeyMacro1->State(), TKeyMacro::ksRecorded);
    EXPECT_EQ(Text(Editor), "xy");

    Run(Window, "ActionExecMacro");
    EXPECT_EQ(Text(Editor), "xyxy");
    // The repeat count of the number dialog plays it that many times more.
    Window.NumberInputReceived(WindowParam(Editor), TGyoInfo(5, 3));
    EXPECT_EQ(Text(Editor), "xyxyxyxyxy");
}

} // namespace

namespace {

TEST_F(SearchViewCommands, SpaceEmphasisAndGuideLinesReachBothPanesOfAComparePage) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const int SavedValue = Prefs.FSplSpaceValue, SavedColour = Prefs.FSplSpaceColor;
    Prefs.FSplSpaceValue = 6; // full-width and half-width spaces, no tabs
    Prefs.FSplSpaceColor = 0x00FF00;
    TTBXMorvaDiffPanel* Page = Window.FTabSets->CreateDiffPage(false, -1);
    ASSERT_NE(Page, nullptr);
    ASSERT_TRUE(Page->CompareFiles(WriteTestFile(Dir, "left.txt", "a b\r\n"), WriteTestFile(Dir, "right.txt", "a\tb\r\n")));
    Window.FFirstTab->setCurrentWidget(Page);
    Page->RightPane()->setFocus();
    ASSERT_EQ(Window.GetActiveEditor(), Page->RightPane());

    Run(Window, "ActionShowSpace");
    for (TMorvaEditorSP* Pane : {static_cast<TMorvaEditorSP*>(Page->LeftPane()), static_cast<TMorvaEditorSP*>(Page->RightPane())}) {
        const TMorvaEditorExMarks* Marks = Pane->ExMarks();
        EXPECT_TRUE(Marks->DBSpaceMark()->Visible());
        EXPECT_TRUE(Marks->SpaceMark()->Visible());
        EXPECT_EQ(Marks->SpaceMark()->Color(), QColor(0, 255, 0));
        EXPECT_FALSE(Marks->TabMark()->Visible());
    }
    // Unchecked, the marks are the user's editor properties again.
    Run(Window, "ActionShowSpace");
    const TMorvaEditorExMarks* User = MainSettingsForm()->UserProp->ExMarks();
    for (TMorvaEditorSP* Pane : {static_cast<TMorvaEditorSP*>(Page->LeftPane()), static_cast<TMorvaEditorSP*>(Page->RightPane())}) {
        EXPECT_EQ(Pane->ExMarks()->SpaceMark()->Visible(), User->SpaceMark()->Visible());
        EXPECT_EQ(Pane->ExMarks()->SpaceMark()->Color(), User->SpaceMark()->Color());
    }

    Run(Window, "ActionVirticalLine");
    EXPECT_TRUE(Page->LeftPane()->GuideLinesShown());
    EXPECT_TRUE(Page->RightPane()->GuideLinesShown());
    Run(Window, "ActionVirticalLine");
    EXPECT_FALSE(Page->LeftPane()->GuideLinesShown());
    EXPECT_FALSE(Page->RightPane()->GuideLinesShown());
    Prefs.FSplSpaceValue = SavedValue;
    Prefs.FSplSpaceColor = SavedColour;
}

TEST_F(SearchViewCommands, TheCompareCommandsActOnTheComparePage) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TTBXMorvaDiffPanel* Page = Window.FTabSets->CreateDiffPage(false, -1);
    ASSERT_NE(Page, nullptr);
    ASSERT_TRUE(Page->CompareFiles(WriteTestFile(Dir, "left.txt", "a\r\nb\r\nc\r\n"),
                                   WriteTestFile(Dir, "right.txt", "a\r\nB\r\nc\r\nd\r\n")));
    Window.FFirstTab->setCurrentWidget(Page);
    TMorvaEditorSP* Right = Page->RightPane();
    Right->setFocus();
    ASSERT_EQ(Window.GetDiffPage(Window.GetActiveEditor()), Page);

    Right->SetRowCol(0, 0);
    Run(Window, "ActionNextPoint");
    EXPECT_EQ(Right->Row(), 1);
    Run(Window, "ActionNextPoint");
    EXPECT_EQ(Right->Row(), 3);
    Run(Window, "ActionPrevPoint");
    EXPECT_EQ(Right->Row(), 1);

    ASSERT_TRUE(Page->IsSideBySide());
    Run(Window, "ActionDiffSayu");
    EXPECT_TRUE(Page->IsSideBySide()) << "already side by side";
    Run(Window, "ActionDiffJoge");
    EXPECT_FALSE(Page->IsSideBySide());
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionDiffJoge"))->isVisible());
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionDiffSayu"))->isVisible());
    Run(Window, "ActionDiffSayu");
    EXPECT_TRUE(Page->IsSideBySide());

    // Compared again, an edit of the right pane counts.
    Right->SetRowCol(0, 0);
    Right->SetSelText("z");
    Run(Window, "ActionRecompare");
    Right->SetRowCol(0, 0);
    Run(Window, "ActionNextPoint");
    EXPECT_EQ(Right->Row(), 3) << "the edited first row joined the changed block, which is stepped over";
}

} // namespace
