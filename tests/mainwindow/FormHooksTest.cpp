// The editor windows' form layers: creation and first show, the dispatch of messages and commands to
// the hooks, the settings-changed broadcast, the hand-over receiver, session end and the close work.
#include "tests/mainwindow/MainWindowFixture.h"

#include "settings/ExtPrefsObj.h"
#include "base/windows/FormBroadcast.h"
#include "mainwindow/HandOverText.h"
#include "mainwindow/ThemeChange.h"
#include "base/menus/KeyMacro.h"
#include "mainwindow/TaskTray.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/QuilletHidden.h"
#include "settings/SettingsParts.h"
#include "mainwindow/Startup.h"
#include "base/controls/StatusPanels.h"
#include "base/controls/ThemeColors.h"
#include "base/windows/OwnWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

namespace {

// Records which hooks ran, in order.
class TRecordingForm : public TTabEditorBasicForm {
public:
    QStringList Calls;
#define RECORD(Hook)                                                                                                   \
    void Hook() override {                                                                                             \
        Calls.append(QStringLiteral(#Hook));                                                                           \
        TTabEditorBasicForm::Hook();                                                                                   \
    }
    RECORD(FormCreateFirst)
    RECORD(FormCreateSecond)
    RECORD(AfterShow)
    RECORD(UpdateMacroState)
    RECORD(RefreshAfterPrefs)
    RECORD(RestoreLeftBarWidth)
    RECORD(CheckFileAges)
    RECORD(SaveAll)
    RECORD(EraseFindMarks)
    RECORD(CloseActiveTab)
    RECORD(SwitchTabSetFocus)
    RECORD(NextEditor)
    RECORD(PrevEditor)
    RECORD(EditCopy)
    RECORD(EditCut)
    RECORD(EditPaste)
    RECORD(EditSelectAll)
    RECORD(CommentLines)
    RECORD(UncommentLines)
    RECORD(ShowFileBytes)
    RECORD(SetupOnShow)
    RECORD(ApplyThemeOnShow)
    RECORD(BuildFountainMenu)
#undef RECORD
    void ToggleSplit(TMorvaEditorSP*) override { Calls.append(QStringLiteral("ToggleSplit")); }
    void ToggleReadOnly(TMorvaEditorSP*) override { Calls.append(QStringLiteral("ToggleReadOnly")); }
    void ToggleNotSave(TMorvaEditorSP*) override { Calls.append(QStringLiteral("ToggleNotSave")); }
    void SetTopMost(bool On) override { Calls.append(QStringLiteral("SetTopMost %1").arg(On)); }
    TMorvaEditorSP* NewEditor(const TOpenRequest&) override {
        Calls.append(QStringLiteral("NewEditor"));
        return nullptr;
    }
};

using FormHooks = MainWindowTest;

// Posts Msg and runs the queue; the hooks it reached.
QStringList Dispatch(TRecordingForm& Form, unsigned Msg, std::unique_ptr<TMessagePayload> Payload = nullptr) {
    Form.Calls.clear();
    PostMessage(&Form, Msg, 0, 0, std::move(Payload));
    QCoreApplication::processEvents();
    return Form.Calls;
}

} // namespace

TEST_F(FormHooks, CreationRunsTheTwoCreationHooksOnceAndTheFirstShowItsStepsOnce) {
    TRecordingForm Window;
    Window.ensurePolished();
    Window.ensurePolished();
    EXPECT_EQ(Window.Calls, (QStringList{QStringLiteral("FormCreateFirst"), QStringLiteral("FormCreateSecond")}));
    EXPECT_TRUE(Window.FFirstShow);
    EXPECT_TRUE(StartupPending);
    EXPECT_EQ(Window.TBXSubmenuItemOpenMyFolder->title(), QStringLiteral("Quillet専用フォルダ"));
    EXPECT_EQ(Window.TBXSubmenuItemOpenMyFolder->actions().size(), 4);

    Window.Calls.clear();
    Window.show();
    ASSERT_TRUE(PumpUntil([&] { return Window.FAfterShowDone; }));
    EXPECT_EQ(Window.Calls, (QStringList{QStringLiteral("ApplyThemeOnShow"), QStringLiteral("BuildFountainMenu"),
                                         QStringLiteral("UpdateMacroState"), QStringLiteral("SetupOnShow"),
                                         QStringLiteral("AfterShow")}));
    // A second show runs none of the first-show steps; its AfterShow does nothing more.
    Window.hide();
    Window.Calls.clear();
    Window.show();
    ASSERT_TRUE(PumpUntil([&] { return Window.Calls.contains(QStringLiteral("AfterShow")); }));
    EXPECT_EQ(Window.Calls, QStringList{QStringLiteral("AfterShow")});
    EXPECT_FALSE(Window.FShowWasFirst);
}

TEST_F(FormHooks, EachMessageReachesItsHook) {
    TRecordingForm Window;
    Window.ensurePolished();
    const struct {
        unsigned Msg;
        QString Hook;
    } Table[] = {
        {WM_MACROSTATE, QStringLiteral("UpdateMacroState")}, {WM_PREFSCHANGED, QStringLiteral("RefreshAfterPrefs")},
        {WM_FILEAGETICK, QStringLiteral("CheckFileAges")},   {WM_REFRESHPREFS, QStringLiteral("RefreshAfterPrefs")},
        {WM_RESTORELEFTBAR, QStringLiteral("RestoreLeftBarWidth")},
    };
    for (const auto& Row : Table)
        EXPECT_TRUE(Dispatch(Window, Row.Msg).contains(Row.Hook)) << std::hex << Row.Msg;
    // The tick is ignored while a check is busy; the check clears the flag.
    Window.FFileAgeCheckBusy = true;
    EXPECT_TRUE(Dispatch(Window, WM_FILEAGETICK).isEmpty());
    // A number-input result without an editor and a message nobody handles change nothing.
    EXPECT_TRUE(Dispatch(Window, WM_GYOINFO, std::make_unique<TGyoInfo>(2, 5)).isEmpty());
    EXPECT_TRUE(Dispatch(Window, 0x8099).isEmpty());
}

TEST_F(FormHooks, EachCommandRunsItsHook) {
    TRecordingForm Window;
    Window.ensurePolished();
    const struct {
        const char* Action;
        QString Hook;
    } Table[] = {
        {"ActionFileSaveAll", QStringLiteral("SaveAll")},   {"ActionFindErase", QStringLiteral("EraseFindMarks")},
        {"ActionCloseActiveTab", QStringLiteral("CloseActiveTab")}, {"ActionToggleTab", QStringLiteral("SwitchTabSetFocus")},
        {"ActionNextEditor", QStringLiteral("NextEditor")}, {"ActionPrevEditor", QStringLiteral("PrevEditor")},
        {"EditCopy1", QStringLiteral("EditCopy")},          {"EditCut1", QStringLiteral("EditCut")},
        {"EditPaste1", QStringLiteral("EditPaste")},        {"EditSelectAll1", QStringLiteral("EditSelectAll")},
        {"ActionSplit", QStringLiteral("ToggleSplit")},     {"ActionReadOnly", QStringLiteral("ToggleReadOnly")},
        {"ActionComment", QStringLiteral("CommentLines")},
        {"ActionUnComment", QStringLiteral("UncommentLines")}, {"ActionFileBytes", QStringLiteral("ShowFileBytes")},
        {"ActionNewEditor", QStringLiteral("NewEditor")},   {"ActionSetTopMost", QStringLiteral("SetTopMost 1")},
    };
    for (const auto& Row : Table) {
        Window.Calls.clear();
        QAction* Item = Window.Action(QString::fromLatin1(Row.Action));
        ASSERT_NE(Item, nullptr) << Row.Action;
        Item->setEnabled(true);
        Item->trigger();
        EXPECT_EQ(Window.Calls, QStringList{Row.Hook}) << Row.Action;
    }
}

TEST_F(FormHooks, TheSettingsChangedBroadcastReachesEveryWindow) {
    TKestMainForm& Main = MakeForm();
    TRecordingForm Floating;
    Floating.ensurePolished();
    Main.NewEditor(QString());
    Prefs.FRowMargin = 4;
    Floating.Calls.clear();
    Main.BroadcastPrefsChanged();
    EXPECT_TRUE(Floating.Calls.contains(QStringLiteral("RefreshAfterPrefs")));
    ASSERT_EQ(Main.PageEditors().size(), 1);
    EXPECT_EQ(Main.PageEditors().front()->RowMargin, 4);
}

TEST_F(FormHooks, ANewPageAndTheSettingsChangedBroadcastBothShowTheUserPropertiesUnderTheDisplaySet) {
    TKestMainForm& Main = MakeForm();
    TQuilletSettingsParts* Parts = MainSettingsForm();
    ASSERT_TRUE(Parts && Parts->UserProp);
    Parts->UserProp->Ruler()->SetVisible(false);
    Parts->UserProp->Leftbar()->SetVisible(true);
    Parts->UserProp->Caret()->SetTabSpaceCount(8);
    TMorvaEditorSP* Editor = Main.NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    EXPECT_FALSE(Editor->Ruler()->Visible()) << "a new page shows what the settings say";
    EXPECT_TRUE(Editor->Leftbar()->Visible());
    // A display set chosen for the document keeps its tab width over the general properties.
    FreeExtPrefsObjects();
    TExtPrefsObj* Set = AddExtPrefsObject();
    Set->OrgTab = true;
    Set->TabSpaceCount = 3;
    ApplyExtPrefsNumber(Editor, 1);
    ASSERT_EQ(Editor->Caret()->TabSpaceCount(), 3);
    Main.BroadcastPrefsChanged();
    EXPECT_FALSE(Editor->Ruler()->Visible());
    EXPECT_TRUE(Editor->Leftbar()->Visible()) << "an apply takes nothing away that the settings show";
    EXPECT_EQ(Editor->Caret()->TabSpaceCount(), 3) << "the set wins over the general properties";
    FreeExtPrefsObjects();
}

TEST_F(FormHooks, TheThemeOfTheSettingsReachesASecondWindowByMessage) {
    TKestMainForm& Main = MakeForm();
    ShowAndSettle(Main);
    SetEditorWindowTest(IsReadyEditorWindow);
    TRecordingForm Floating;
    Floating.show();
    QCoreApplication::processEvents();
    // A theme whose colours differ from what both windows show now.
    const QColor Before = Floating.palette().color(QPalette::Window);
    QString Chosen;
    for (const QString& Name : TBXThemeNames()) {
        TBXSetTheme(Name);
        if (CurrentTheme().Palette(QApplication::palette()).color(QPalette::Window) != Before)
            Chosen = Name;
    }
    ASSERT_FALSE(Chosen.isEmpty());
    TBXSetTheme(QStringLiteral("Default"));
    Prefs.FThemeString = Chosen.toStdString();
    ApplyTheme(false);
    EXPECT_EQ(CurrentTheme().Name(), Chosen);
    const QColor Themed = CurrentTheme().Palette(QApplication::palette()).color(QPalette::Window);
    EXPECT_EQ(Main.palette().color(QPalette::Window), Themed);
    // Every window takes the theme's faces with the application at once, so that no themed text
    // stands on an old face; the message still gives the window the theme as its own palette.
    QCoreApplication::processEvents();
    EXPECT_EQ(Floating.palette().color(QPalette::Window), Themed);
    EXPECT_FALSE(Floating.testAttribute(Qt::WA_SetPalette)); // not told
    ApplyTheme(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Floating.testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(Floating.palette().color(QPalette::Window), Themed);
    TBXSetTheme(QStringLiteral("Default"));
    SetEditorWindowTest(nullptr);
}

TEST_F(FormHooks, TheReceiverTakesOnlyTheHandOverAndReadsUpToTheNul) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    HideMainFamilyWindows();
    ASSERT_TRUE(Window.isHidden());
    const QString Name = Dir.filePath(QStringLiteral("a.txt"));
    QFile(Name).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Window.ReceiveCommandLine({0x776, BuildHandOverBlock(Name + HandOverSeparator())}));
    PumpFor(100);
    EXPECT_EQ(Window.FFirstTab->count(), 0);
    EXPECT_TRUE(Window.isHidden());
    // Bytes after the NUL are not names.
    QByteArray Block = BuildHandOverBlock(Name + HandOverSeparator());
    Block.append(BuildHandOverBlock(QStringLiteral("/etc/passwd")));
    EXPECT_TRUE(Window.ReceiveCommandLine({kHandOverDwData, Block}));
    // The names are opened from the event loop, after the sender has been answered.
    EXPECT_EQ(Window.FFirstTab->count(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Window.FFirstTab->count() == 1; }));
    EXPECT_TRUE(Window.isVisible());
    EXPECT_FALSE(TrayIconShown());
    ASSERT_EQ(Window.PageEditors().size(), 1);
    TMorvaEditorSP* Opened = Window.PageEditors().front();
    ASSERT_TRUE(PumpUntil([&] { return !Opened->FLoading; }));
    EXPECT_EQ(Opened->FFileName, Name);
}

// A second start while a question of the program waits, the window minimized under it: the window and
// the question come forward at once; the names open once the question is answered.
TEST_F(FormHooks, AHandOverWhileAQuestionWaitsBringsTheMinimizedWindowAndTheQuestionForward) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const QString Name = Dir.filePath(QStringLiteral("a.txt"));
    QFile(Name).open(QIODevice::WriteOnly);
    QMessageBox Question(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("終了しますか？"),
                         QMessageBox::Yes | QMessageBox::No, &Window);
    // Another program's window has the keyboard meanwhile.
    QWidget Elsewhere;
    bool Checked = false;
    QTimer::singleShot(0, &Question, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &Question);
        Window.setWindowState(Window.windowState() | Qt::WindowMinimized);
        Elsewhere.show();
        QApplication::setActiveWindow(&Elsewhere);
        EXPECT_TRUE(Window.ReceiveCommandLine({kHandOverDwData, BuildHandOverBlock(Name + HandOverSeparator())}));
        EXPECT_TRUE(PumpUntil([&] { return !Window.isMinimized() && QApplication::activeWindow() == &Question; }))
            << "minimized " << Window.isMinimized();
        EXPECT_EQ(Window.FFirstTab->count(), 0) << "the names wait for the answer";
        Checked = true;
        Question.done(QMessageBox::No);
    });
    Question.exec();
    EXPECT_TRUE(Checked);
    EXPECT_TRUE(PumpUntil([&] { return Window.FFirstTab->count() == 1; }));
}

// Where the desktop minimizes a window without telling the program (Wayland), a second start shows
// the window anew when it is not the active one; the active one stays as it is.
TEST_F(FormHooks, OnWaylandASecondStartShowsAWindowThatIsNotTheActiveOneAnew) {
    SetPlacesOwnWindows(false);
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const QString Name = Dir.filePath(QStringLiteral("a.txt"));
    QFile(Name).open(QIODevice::WriteOnly);
    int Hidden = 0;
    struct TCountHides : QObject {
        int& Count;
        explicit TCountHides(int& C) : Count(C) {}
        bool eventFilter(QObject*, QEvent* Event) override {
            Count += Event->type() == QEvent::Hide;
            return false;
        }
    } Counter(Hidden);
    Window.installEventFilter(&Counter);
    QWidget Elsewhere;
    Elsewhere.show();
    QApplication::setActiveWindow(&Elsewhere);
    ASSERT_FALSE(Window.isActiveWindow());
    EXPECT_TRUE(Window.ReceiveCommandLine({kHandOverDwData, BuildHandOverBlock(Name + HandOverSeparator())}));
    ASSERT_TRUE(PumpUntil([&] { return Window.FFirstTab->count() == 1; }));
    EXPECT_GE(Hidden, 1) << "the window was not shown anew";
    EXPECT_TRUE(Window.isVisible());
    Window.removeEventFilter(&Counter);
}

TEST_F(FormHooks, StayOnTopTwiceLeavesNoHookAndUnusedItemsGoOnce) {
    TKestMainForm& Window = MakeForm();
    QList<unsigned> Heard;
    for (const unsigned Msg : {CM_ACTIVATE, CM_DEACTIVATE})
        TMessageHandlers::Of(&Window).Set(Msg, [&Heard](TMessage& Message) -> LRESULT {
            Heard << Message.Msg;
            return 0;
        });
    const auto Switch = [&Heard, &Window](Qt::ApplicationState State) {
        Heard.clear();
        emit qApp->applicationStateChanged(State);
        QCoreApplication::sendPostedEvents(&Window);
        return Heard;
    };
    Window.SetTopMost(true);
    EXPECT_TRUE(Window.ActivateAppHooked());
    EXPECT_TRUE(Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Switch(Qt::ApplicationInactive), QList<unsigned>{CM_DEACTIVATE});
    EXPECT_EQ(Switch(Qt::ApplicationActive), QList<unsigned>{CM_ACTIVATE});
    Window.SetTopMost(false);
    EXPECT_FALSE(Window.ActivateAppHooked());
    EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Switch(Qt::ApplicationActive).isEmpty()) << "the hook is gone";

    // Creation removed them already; a second run finds nothing and leaves the rest.
    QMenu* Others = Window.SpTBXSubmenuItemOthers;
    const auto Names = [](QMenu* Menu) {
        QStringList Result;
        for (QAction* Item : Menu->actions())
            Result << Item->objectName();
        return Result;
    };
    const QStringList Before = Names(Others);
    EXPECT_FALSE(Before.contains(QStringLiteral("SpTBXItemSyntaxSelect")));
    EXPECT_FALSE(Names(Window.findChild<QMenu*>(QStringLiteral("mnuClipbrdSP"))).contains(QStringLiteral("mnuConcatiGyoEndP")));
    Window.RemoveUnusedMenuItems();
    EXPECT_EQ(Names(Others), Before);
    EXPECT_TRUE(Before.contains(QStringLiteral("ActionGyoCopy")));
}

TEST_F(FormHooks, TheEndOfAnAgreedSessionEndsTheProgramWithoutAQuestion) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.AskSaveDocument = [](TMorvaEditorSP*) { return 7; };
    int AskedExit = 0;
    Window.AskExitStyle = [&AskedExit] {
        ++AskedExit;
        return 4; // refused
    };
    Prefs.FExitStyle = 1; // ask at every close
    ASSERT_TRUE(Window.AnswerSessionEnd(true));
    // The session manager ends the session by asking the program to quit: the program leaves its
    // loop at once, no window closes and the exit question is not asked.
    QTimer::singleShot(0, [] {
        QEvent Quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &Quit);
    });
    // The program stayed; the guard goes with the test, so that it ends no later test's loop.
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    Guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(AskedExit, 0);
    EXPECT_EQ(Window.CloseCount(), 0);
    EXPECT_TRUE(Window.isVisible());
}

TEST_F(FormHooks, ACancelledSessionEndKeepsTheProgramAndItsDocuments) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->Modified = true;
    int Asked = 0;
    Window.AskSaveDocument = [&Asked](TMorvaEditorSP*) {
        ++Asked;
        return 2; // cancel
    };
    EXPECT_FALSE(Window.AnswerSessionEnd(true));
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(ShutdownPending);
    EXPECT_EQ(Window.CloseCount(), 0);
    EXPECT_EQ(Window.FFirstTab->count(), 1);
    // Without a user to ask, unsaved documents refuse the end rather than being lost.
    EXPECT_FALSE(Window.AnswerSessionEnd(false));
    EXPECT_EQ(Asked, 1);
    // Answered "no": the documents close, the settings and the window's place are written, and the
    // session may end.
    Window.AskSaveDocument = [](TMorvaEditorSP*) { return 7; };
    Window.setGeometry(QRect(40, 50, 700, 500));
    EXPECT_TRUE(Window.AnswerSessionEnd(true));
    EXPECT_EQ(Window.FFirstTab->count(), 0);
    const TStartupSettings Stored = ReadStartupSettings();
    EXPECT_EQ(QRect(Stored.Left, Stored.Top, Stored.Width, Stored.Height), Window.geometry());
    // The session may yet be cancelled elsewhere: the program runs on as it was, takes hand-overs,
    // and its own close later does the close work.
    EXPECT_EQ(Window.CloseCount(), 0);
    EXPECT_EQ(Window.windowTitle(), InstanceTitle);
    EXPECT_TRUE(Window.IsReadyForHandOver());
    EXPECT_TRUE(Window.close());
    EXPECT_EQ(Window.CloseCount(), 1);
    EXPECT_EQ(Window.windowTitle(), InstanceTitle + QStringLiteral("  "));
}

TEST_F(FormHooks, TheCloseWorkRunsOnceAndTakesTheTrayIconAway) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.NewEditor(QString());
    const auto SavedTray = SystemTrayAvailable;
    SystemTrayAvailable = [] { return true; };
    Prefs.FExitStyle = 3; // close the documents, stay in the tray
    EXPECT_FALSE(Window.close());
    EXPECT_TRUE(TrayIconShown());
    EXPECT_TRUE(Window.isHidden());
    EXPECT_EQ(Window.CloseCount(), 0);
    Prefs.FExitStyle = 0;
    Window.show();
    EXPECT_TRUE(Window.close());
    Window.MainFormClose();
    EXPECT_EQ(Window.CloseCount(), 2);
    EXPECT_FALSE(TrayIconShown());
    SystemTrayAvailable = SavedTray;
}

// The window's pointer rule runs after the editor's own handling of a move, so that it is what shows.
TEST_F(FormHooks, ThePointerIsTheHandOverALinkThatADoubleClickWouldOpen) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    Editor->SetText("see http://example.org/a and a@example.org\r\n");
    Editor->setFocus();
    ASSERT_EQ(Window.GetActiveEditor(), Editor);
    const auto MoveTo = [&](QPoint At) {
        QMouseEvent Move(QEvent::MouseMove, At, Editor->viewport()->mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Editor->viewport(), &Move);
    };
    // Each move comes from the left margin, so that the editor changes its own pointer on the way.
    ASSERT_GT(Editor->GetLeftMargin(), 0);
    const auto PointerAt = [&](int Col) {
        MoveTo(QPoint(0, Editor->GetTopMargin() + 1));
        MoveTo(QPoint(Editor->GetLeftMargin() + Col * Editor->CharWidth() + 1, Editor->GetTopMargin() + 1));
        return Editor->viewport()->cursor().shape();
    };
    const Qt::CursorShape Text = Editor->KindCursor(0).shape();
    ASSERT_NE(Text, Qt::PointingHandCursor);
    struct Case {
        bool Browser, Mailer;
        int Col;
        Qt::CursorShape Expected;
    } Cases[] = {
        {true, false, 8, Qt::PointingHandCursor}, // on the URL
        {false, true, 8, Text},                   // on the URL, links not opened
        {true, false, 1, Text},                   // on a plain word
        {false, true, 31, Qt::PointingHandCursor}, // on the mail address
        {true, false, 31, Text},                  // on the mail address, mails not opened
    };
    for (const Case& C : Cases) {
        Prefs.FKidoBrowser = C.Browser;
        Prefs.FKidoMailer = C.Mailer;
        EXPECT_EQ(PointerAt(C.Col), C.Expected) << C.Browser << C.Mailer << " column " << C.Col;
    }
}

TEST_F(FormHooks, TheKeyMacroFollowsTheEditorThatTakesTheFocus) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* First = Window.NewEditor(QString());
    TMorvaEditorSP* Second = Window.NewEditor(QString());
    ASSERT_TRUE(First && Second);
    Window.EditorEnter(First);
    EXPECT_EQ(MainKeyMacro()->Control(), First);
    Window.KeyMacro1->StartRecord();
    Window.EditorEnter(Second);
    EXPECT_EQ(MainKeyMacro()->Control(), Second) << "a recording goes on in the editor the user switched to";
    Window.KeyMacro1->StopRecord();
}

TEST_F(FormHooks, WithoutATrayTheWindowMinimizesInsteadOfVanishing) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    ASSERT_FALSE(SystemTrayAvailable()); // the test platform has no tray
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionIntoTaskTray"))->isEnabled());
    GoToTray();
    EXPECT_FALSE(Window.isHidden());
    EXPECT_TRUE(Window.isMinimized());
    EXPECT_FALSE(TrayIconShown());
}

// Where there is no tray and the program cannot take a minimized window back itself (Wayland), the
// command is off with its reason, the window stays where it is, and closing it with a stored choice
// of the tray closes it as on exit.
TEST_F(FormHooks, WithoutATrayOnWaylandTheTrayCommandIsOffAndSaysWhy) {
    SetPlacesOwnWindows(false);
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.resize(1800, 500);
    QCoreApplication::processEvents();
    ASSERT_FALSE(SystemTrayAvailable());
    QAction* Tray = Window.Action(QStringLiteral("ActionIntoTaskTray"));
    EXPECT_FALSE(Tray->isEnabled());
    EXPECT_EQ(Tray->statusTip(), TrayStorageUnavailableText());

    GoToTray();
    EXPECT_FALSE(Window.isMinimized());
    EXPECT_FALSE(Window.isHidden());
    EXPECT_EQ(Window.StatusItem(QStringLiteral("LabelMessage"))->text(), TrayStorageUnavailableText());

    // A tray that shows up turns the command on when the window menu opens.
    const auto SavedTray = SystemTrayAvailable;
    const auto RestoreTray = qScopeGuard([&] { SystemTrayAvailable = SavedTray; });
    SystemTrayAvailable = [] { return true; };
    emit Window.mnuWindow->aboutToShow();
    EXPECT_TRUE(Tray->isEnabled());
    SystemTrayAvailable = SavedTray;
    emit Window.mnuWindow->aboutToShow();
    EXPECT_FALSE(Tray->isEnabled());

    Prefs.FExitStyle = 2; // the tray
    const auto Style = qScopeGuard([] { Prefs.FExitStyle = 0; });
    EXPECT_TRUE(Window.close());
    EXPECT_FALSE(TrayIconShown());
}
