// The window layer of the colouring menu, the status marks, the window menu, closing chosen pages,
// the lock-key labels and the window shade.
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "base/menus/KeyMacro.h"
#include "platform/LockKeys.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "engine/EditorStrings.h"
#include "mainwindow/NumberInput.h"
#include "settings/PrefsVariables.h"
#include "colouring/SQLEFountain.h"
#include "mainwindow/ShadeKeyChord.h"
#include "colouring/UserFountains.h"
#include "base/controls/StatusPanels.h"
#include "base/windows/WindowHandles.h"
#include "base/windows/OwnWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace {

// Counts the events of one type that reach the object it filters.
class TEventCounter : public QObject {
public:
    // Count is held by reference, so the caller's variable must outlive this filter.
    TEventCounter(QEvent::Type Type, int& Count) : FType(Type), FCount(Count) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        FCount += Event->type() == FType ? 1 : 0;
        // Returning false passes the event on, so counting doesn't change how the watched object
        // behaves.
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

class KestrinTeLayer : public MainWindowTest {
protected:
    void TearDown() override {
        // The user schemes belong to the whole program, so schemes left here would shift the
        // indexes and menu lengths that later tests expect.
        ProgramUserFountains().Clear();
        SetLedFolder(QString());
        MainWindowTest::TearDown();
    }
    // User schemes named "U0", "U1", ... at type indexes 20, 21, ...
    void AddUserSchemes(int Count) {
        for (int I = 0; I < Count; ++I) {
            auto* Scheme = TFountain::Create<TSQLEFountain>();
            Scheme->SetLongNameW(QStringLiteral("U%1用強調ファイル").arg(I));
            ProgramUserFountains().Add(Scheme);
        }
    }
    QString StatusText(const char* Name) {
        auto* Label = Form->findChild<QLabel*>(QString::fromLatin1(Name));
        return Label ? Label->text() : QStringLiteral("<none>");
    }
};

// A second call for the same name replaces the brightness, which is how a test switches a light
// over. A failed ASSERT leaves only this helper, and the calling test goes on.
void WriteLed(const QString& Folder, const QString& Name, int Brightness) {
    ASSERT_TRUE(QDir(Folder).mkpath(Name));
    QFile File(Folder + QLatin1Char('/') + Name + QStringLiteral("/brightness"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(QByteArray::number(Brightness) + '\n');
}

TEST(FountainStatusCaption, CutAtTheFirstYouThenFiveCharacters) {
    // The caption is cut at the first "用" and then cut or padded to five characters. "VisualBasic"
    // becomes "Visua", "HTML" gains one blank and "C" gains four. A caption without the mark is
    // kept whole before padding, and an empty one becomes five blanks.
    const std::pair<QString, QString> Cases[] = {
        {QStringLiteral("PLSQL用強調ファイル"), QStringLiteral("PLSQL")},
        {QStringLiteral("HTML用強調ファイル"), QStringLiteral("HTML ")},
        {QStringLiteral("VisualBasic用強調ファイル"), QStringLiteral("Visua")},
        {QStringLiteral("C用用"), QStringLiteral("C    ")},
        {QStringLiteral("テキスト"), QStringLiteral("テキスト ")},
        {QString(), QStringLiteral("     ")},
    };
    for (const auto& [Caption, Shown] : Cases)
        EXPECT_EQ(FountainStatusCaption(Caption), Shown) << Caption.toStdString();
}

TEST(ShadeKeyChord, ReleasingOneRightKeyWhileTheOtherIsHeldCompletesIt) {
    constexpr unsigned Shift = TShadeKeyChord::kRightShift, Control = TShadeKeyChord::kRightControl;
    // A key the chord must not take for the right Shift, so holding it with the right Control
    // counts for nothing.
    constexpr unsigned LeftShift = 0xffe1;
    struct Case {
        const char* What;
        std::vector<std::pair<bool, unsigned>> Keys; // (down, key)
        bool LastCompletes;
    };
    const Case Cases[] = {
        {"shift then control, control released", {{true, Shift}, {true, Control}, {false, Control}}, true},
        {"control then shift, shift released", {{true, Control}, {true, Shift}, {false, Shift}}, true},
        {"right shift alone", {{true, Shift}, {false, Shift}}, false},
        {"left shift with right control", {{true, LeftShift}, {true, Control}, {false, LeftShift}}, false},
        {"second release after the chord", {{true, Shift}, {true, Control}, {false, Control}, {false, Shift}}, false},
    };
    for (const Case& C : Cases) {
        // A fresh chord for each row keeps a key still held at the end of one row from counting in
        // the next.
        TShadeKeyChord Chord;
        bool Completed = false;
        // Completed keeps the answer of the last KeyUp only. In the last row the first release
        // completes the chord, but the second one overwrites that with false, which is what the
        // row expects.
        for (const auto& [Down, Key] : C.Keys) {
            if (Down)
                Chord.KeyDown(Key);
            else
                Completed = Chord.KeyUp(Key);
        }
        EXPECT_EQ(Completed, C.LastCompletes) << C.What;
    }
}

TEST_F(KestrinTeLayer, AColouringIndexPicksBuiltInThenUserSchemesAndNothingPastThem) {
    TKestMainForm& Window = MakeForm();
    // The schemes the home's keyword folder already holds come first.
    const int Held = ProgramUserFountains().Count();
    AddUserSchemes(2);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    TFountainLoader* Loader = CurrentFountainLoader();
    ASSERT_NE(Loader, nullptr);

    struct Case {
        int Index;
        TFountain* Expected;
    };
    // The two schemes added here follow those already held. With three held they sit at
    // kFirstTypeIndex + 3 and + 4, and + 5 is the first index past the end.
    const int First = TUserFountainList::kFirstTypeIndex + Held;
    // The rows run in order on the same editor, and the two with an invalid index expect the
    // scheme left by the row before them. Moving rows changes what those two must expect.
    const Case Cases[] = {
        {19, Loader->Fountain(19)},
        {First, ProgramUserFountains().Items(Held)},
        {First + 1, ProgramUserFountains().Items(Held + 1)},
        {First + 2, ProgramUserFountains().Items(Held + 1)}, // past the last user scheme: unchanged
        {-1, ProgramUserFountains().Items(Held + 1)},
        {0, Loader->Fountain(0)},
    };
    for (const Case& C : Cases) {
        Window.SetFountainByIndex(Editor, C.Index);
        EXPECT_EQ(Editor->Fountain(), C.Expected) << C.Index;
    }
}

// A file's scheme and the menu's mark are found without making the schemes no page uses.
TEST_F(KestrinTeLayer, AFilesSchemeIsFoundWithoutMakingTheOthers) {
    TKestMainForm& Window = MakeForm();
    TFountainLoader* Loader = CurrentFountainLoader();
    ASSERT_NE(Loader, nullptr);
    // Counts the schemes that are direct children of the loader, anew at each call, so a scheme
    // made on demand shows up as a higher number.
    const auto made = [Loader] { return Loader->findChildren<TFountain*>(Qt::FindDirectChildrenOnly).size(); };
    const qsizetype before = made();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    // The name is set without loading a file, so the ending ".pl" alone has to lead to the Perl
    // index.
    Editor->FFileName = QStringLiteral("script.pl");
    EXPECT_EQ(GetFountainIndexForEditor(Editor), TFountainLoader::tiPerl);
    Window.SetFountainByIndex(Editor, TFountainLoader::tiPerl);
    EXPECT_EQ(Editor->Fountain(), Loader->GetPerlFountain());
    // This asks for the scheme the editor now has, whereas GetFountainIndexForEditor above was
    // asked before the Perl scheme was set.
    EXPECT_EQ(GetFountainIndex(Editor), TFountainLoader::tiPerl);
    // The limit is an upper bound: if one of the two schemes already existed when the count was
    // taken, fewer are added and the check still holds.
    EXPECT_LE(made(), before + 2) << "the new page's scheme and the Perl scheme alone are made";
}

TEST_F(KestrinTeLayer, TheColouringMenuListsEverySchemeAndFollowsTheActiveEditor) {
    TKestMainForm& Window = MakeForm();
    AddUserSchemes(1);
    // The menu is built after the user scheme is added, so that the scheme gets its item at the
    // end, behind the built-in ones.
    Window.BuildFountainMenu();
    const QList<QAction*> Items = Window.TBItemStrong->actions();
    ASSERT_EQ(Items.size(), TFountainLoader::kBuiltInCount + 1);
    EXPECT_EQ(Items.back()->text(), QStringLiteral("U0用強調ファイル"));
    // FDefParser serves as a position in the menu, so the items have to stay in the order of the
    // type indexes.
    EXPECT_EQ(Window.TBItemStrong->defaultAction(), Items.at(FDefParser));

    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    // Triggering an item colours the active editor, and the tick, the command's state and the
    // status label are read straight afterwards without pumping events.
    Items.at(TFountainLoader::tiHTML)->trigger();
    EXPECT_EQ(Editor->Fountain(), CurrentFountainLoader()->Fountain(TFountainLoader::tiHTML));
    EXPECT_TRUE(Items.at(TFountainLoader::tiHTML)->isChecked());
    EXPECT_FALSE(Items.at(0)->isChecked());
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionStrong"))->isChecked());
    EXPECT_EQ(StatusText("TBXFountain"), FountainStatusCaption(Items.at(TFountainLoader::tiHTML)->text()));
    EXPECT_TRUE(Editor->FFountainFixed) << "a choice by hand sticks";

    Items.at(TFountainLoader::tiText)->trigger();
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionStrong"))->isChecked()) << "plain text is no colouring";
}

TEST_F(KestrinTeLayer, TheMacroMarkAndCommandsFollowTheRecording) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    QAction* Play = Window.Action(QStringLiteral("ActionExecMacro"));
    QAction* Save = Window.Action(QStringLiteral("ActionSaveMacro"));
    QAction* Repeat = Window.Action(QStringLiteral("ActionExecMacros"));

    Window.KeyMacro1->Clear();
    // The test calls this after every change of the recorder, and the mark and the three commands
    // are then checked against the new state.
    Window.UpdateMacroState();
    EXPECT_TRUE(Window.LabelMacro->text().isEmpty());
    EXPECT_FALSE(Play->isEnabled() || Save->isEnabled() || Repeat->isEnabled());

    // The recorder is given its editor before recording starts.
    Window.KeyMacro1->SetControl(Editor);
    Window.KeyMacro1->StartRecord();
    Window.UpdateMacroState();
    EXPECT_EQ(Window.LabelMacro->text(), QStringLiteral("○"));
    // Recording and recorded show the same ring; only the colour in the style sheet tells them
    // apart, red for the first and blue for the second.
    EXPECT_TRUE(Window.LabelMacro->styleSheet().contains(QStringLiteral("red")));

    Window.KeyMacro1->StopRecord();
    Window.UpdateMacroState();
    EXPECT_EQ(Window.LabelMacro->text(), QStringLiteral("○"));
    EXPECT_TRUE(Window.LabelMacro->styleSheet().contains(QStringLiteral("blue")));
    // No key was typed between start and stop, yet the commands turn on: having a finished
    // recording is enough, whatever its length.
    EXPECT_TRUE(Play->isEnabled() && Save->isEnabled() && Repeat->isEnabled());
}

TEST_F(KestrinTeLayer, ALongMacroRunShowsItsProgressAndEscStopsIt) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Window.KeyMacro1->Clear();
    Window.KeyMacro1->SetControl(Editor);
    Window.KeyMacro1->StartRecord();
    QKeyEvent Typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(Editor, &Typed);
    Window.KeyMacro1->StopRecord();
    // This proves the key reached the editor while it was being recorded, and leaves exactly one
    // "a" in the line, which the count of played keys below subtracts.
    ASSERT_EQ(Editor->Lines()->Get(0), "a");

    bool Shown = false;
    QTimer Watch;
    // The macro run holds the test inside one call, so only a timer served during that run can see
    // the progress dialog and press Esc in it.
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        auto* Progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is visible, or after it has gone, do nothing.
        if (!Progress || !Progress->isVisible())
            return;
        Shown = true;
        QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(Progress, &Escape);
    });
    Watch.start(20);
    // The watch has to be running before this call, which returns only when the run has ended or
    // been stopped.
    ApplyNumberInput(Editor, 5, 20000);
    Watch.stop();
    EXPECT_TRUE(Shown);
    // Each playback types one more "a" behind the recorded one, so a line of 301 characters means
    // 300 playbacks.
    const std::size_t Played = Editor->Lines()->Get(0).size() - 1;
    EXPECT_GT(Played, 0u);
    EXPECT_LT(Played, 20000u) << "Esc stopped the run";
    // Stopping the run keeps the recording, so the macro is still there to be played.
    EXPECT_EQ(Window.KeyMacro1->State(), TKeyMacro::ksRecorded);
}

TEST_F(KestrinTeLayer, TheWindowMenuHasItsFixedOrderThenThePages) {
    TKestMainForm& Window = MakeForm();
    Window.NewEditor(QString());
    Window.BuildWindowMenu(Window.mnuWindow);
    QStringList Names;
    // Fixed entries are known by their ItemName property; an item without one counts as a page.
    for (QAction* Item : Window.mnuWindow->actions())
        Names << (Item->isSeparator() ? QStringLiteral("-")
                  : Item->property("ItemName").isValid() ? Item->property("ItemName").toString()
                  : QStringLiteral("page"));
    // The separators at the end have no items behind them here, but actions() still reports them,
    // so they belong in the expected list.
    const QStringList Expected{QStringLiteral("mnuWindowSub1"), QStringLiteral("mnuWindowSub2"), QStringLiteral("-"),
                               QStringLiteral("mnuWindowSub3"), QStringLiteral("mnuWindowSub4"), QStringLiteral("-"),
                               QStringLiteral("mnuWindowSub11"), QStringLiteral("mnuWindowSub12"), QStringLiteral("-"),
                               QStringLiteral("mnuWindowSub5"), QStringLiteral("-"), QStringLiteral("mnuWindowSub6"),
                               QStringLiteral("-"), QStringLiteral("page"), QStringLiteral("-"), QStringLiteral("-")};
    EXPECT_EQ(Names, Expected);
    // Positions count the separators too: 9 is "mnuWindowSub5", 6 is "mnuWindowSub11" and 0 is
    // "mnuWindowSub1".
    EXPECT_EQ(Window.mnuWindow->actions().at(9)->text(), QStringLiteral("アクティブタブを浮かせる(&F)"));
    EXPECT_FALSE(Window.mnuWindow->actions().at(6)->isEnabled()) << "one tab: nothing to choose from";
    EXPECT_FALSE(Window.mnuWindow->actions().at(0)->isEnabled()) << "one page: no switching";
}

TEST_F(KestrinTeLayer, ClosingChosenPagesStopsAtTheFirstPageKept) {
    TKestMainForm& Window = MakeForm();
    QList<TMorvaEditorSP*> Editors;
    for (int I = 0; I < 4; ++I) {
        Editors << Window.NewEditor(QString());
        // Each page is modified, so that closing it raises the question whose answers steer this
        // test.
        Editors.back()->Modified = true;
    }
    int Asked = 0;
    // The first is let go, the second kept: the rest are not asked about.
    Window.AskSaveDocument = [&](TMorvaEditorSP*) { return ++Asked == 1 ? 7 /* no */ : 2 /* cancel */; };
    auto Chosen = std::make_unique<TChosenPages>();
    // QPointer turns null once its page is deleted, so IsOpen can ask about a closed page without
    // touching freed memory.
    QList<QPointer<QWidget>> Pages;
    for (TMorvaEditorSP* Editor : Editors)
        Pages << Window.GetDiffPage(Editor);
    // The handles travel as decimal strings. Page 2 is left out, so it must stay open because
    // nobody chose it, whereas page 3 stays because the closing stopped at page 1.
    for (int I : {0, 1, 3})
        Chosen->Handles << QString::number(WindowParam(Pages[I]));
    // The message takes over the list, and Chosen is empty after this line.
    PostMessage(&Window, WM_CLOSECHOSENPAGES, 0, 0, std::move(Chosen));
    ASSERT_TRUE(PumpUntil([&] { return Asked == 2; }));
    // One more pass lets work still queued after the second question finish before the tabs are
    // counted.
    QCoreApplication::processEvents();
    const auto IsOpen = [&](int I) { return !Pages[I].isNull() && Window.FFirstTab->indexOf(Pages[I]) >= 0; };
    EXPECT_EQ(Window.FFirstTab->count(), 3);
    EXPECT_FALSE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1) && IsOpen(2) && IsOpen(3));
    // The kept pages are marked unmodified, so closing the form later has no reason to call
    // AskSaveDocument, which refers to a local of this test. The loop starts at 1 because the
    // first editor's page has been closed.
    for (int I = 1; I < 4; ++I)
        Editors[I]->Modified = false;
}

TEST_F(KestrinTeLayer, LockLabelsShowTheKeyboardLights) {
    TKestMainForm& Window = MakeForm();
    const QString Leds = Dir.filePath(QStringLiteral("leds"));
    WriteLed(Leds, QStringLiteral("input3::capslock"), 1);
    WriteLed(Leds, QStringLiteral("input3::numlock"), 0);
    WriteLed(Leds, QStringLiteral("input3::scrolllock"), 1);
    SetLedFolder(Leds);
    Window.UpdateLockKeyLabels();
    EXPECT_EQ(StatusText("TBXLabelCaps"), QStringLiteral("CAPS"));
    EXPECT_EQ(StatusText("TBXLabelNum"), QString());

    WriteLed(Leds, QStringLiteral("input3::capslock"), 0);
    // The first keyboard's Num Lock light is still 0, so the label can only come on through the
    // second keyboard: one lit light among them is enough.
    WriteLed(Leds, QStringLiteral("input9::numlock"), 1); // a second keyboard's light counts
    Window.UpdateLockKeyLabels();
    EXPECT_EQ(StatusText("TBXLabelCaps"), QString());
    EXPECT_EQ(StatusText("TBXLabelNum"), QStringLiteral("NUM"));

    // No folder of this name was made, so there is no light to read; the answer is then no value
    // at all, which is different from "off".
    SetLedFolder(Dir.filePath(QStringLiteral("none")));
    EXPECT_FALSE(LockKeyOn(TLockKey::Caps).has_value());
}

TEST_F(KestrinTeLayer, TheInsertCommandAndKeyToggleOverwriteAndItsLabel) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    QAction* Ins = Window.Action(QStringLiteral("ActionEditorIns"));
    Ins->trigger();
    EXPECT_TRUE(Editor->OverWrite());
    // The label is read straight after the command, so it has to change within the call and not at
    // a later turn of the event loop.
    EXPECT_EQ(StatusText("TBXLabelINS"), QStringLiteral("上書"));
    Ins->trigger();
    EXPECT_FALSE(Editor->OverWrite());
    EXPECT_EQ(StatusText("TBXLabelINS"), QStringLiteral("挿入"));

    // The Insert key in the editor: the label follows each change.
    for (const bool Overwrite : {true, false}) {
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(Editor, &Press);
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(Editor, &Release);
        EXPECT_EQ(Editor->OverWrite(), Overwrite);
        EXPECT_EQ(StatusText("TBXLabelINS"), Overwrite ? QStringLiteral("上書") : QStringLiteral("挿入"));
    }
}

TEST_F(KestrinTeLayer, TheShadeMessageFoldsTheWindowAndRestoresItsHeight) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.resize(600, 400);
    const int Height = Window.height();
    // This fixture's TearDown doesn't restore the setting, so the test does it itself. The checks
    // in between are EXPECTs, which don't leave the test early when they fail.
    const bool Saved = Prefs.FWindowShadeOnly;
    Prefs.FWindowShadeOnly = true;
    // The same call folds and unfolds the window, and both results are checked without pumping
    // events in between.
    Window.PostWindowShade();
    EXPECT_TRUE(Window.IsShaded());
    EXPECT_FALSE(Window.PanelTabBase->isVisible());
    Window.PostWindowShade();
    EXPECT_FALSE(Window.IsShaded());
    EXPECT_TRUE(Window.PanelTabBase->isVisible());
    EXPECT_EQ(Window.height(), Height);
    Prefs.FWindowShadeOnly = Saved;
}

TEST_F(KestrinTeLayer, TheStayOnTopMarkShowsWhileOnAndTurnsItOff) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    QAction* TopMost = Window.Action(QStringLiteral("ActionSetTopMost"));
    TopMost->trigger();
    ASSERT_TRUE(TopMost->isChecked());
    EXPECT_TRUE(Window.ImageStrong->isVisible());
    // The mark is also a button: clicking it has to switch the command off, and that in turn hides
    // the mark.
    Window.ImageStrong->click();
    EXPECT_FALSE(TopMost->isChecked());
    EXPECT_FALSE(Window.ImageStrong->isVisible());
}

// The window goes into and out of the topmost band as it is: not hidden and made again (which puts it
// wherever the desktop places new windows), and in its place and size.
TEST_F(KestrinTeLayer, StayOnTopKeepsTheWindowItsPlaceAndSize) {
    TKestMainForm& Window = MakeForm();
    Window.setGeometry(QRect(130, 90, 720, 480));
    ShowAndSettle(Window);
    // The native id is taken once the window is shown. A window destroyed and made again would
    // normally come back with another id, which the loop would notice.
    const WId Native = Window.winId();
    const QRect Place = Window.geometry();
    int Hidden = 0;
    TEventCounter Hides(QEvent::Hide, Hidden);
    Window.installEventFilter(&Hides);
    QAction* TopMost = Window.Action(QStringLiteral("ActionSetTopMost"));
    // The third round turns the state on again, so going in is also checked after a way out.
    for (const bool On : {true, false, true}) {
        TopMost->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(TopMost->isChecked(), On);
        // The flag is read from the native window's QWindow, not from the widget, because the
        // change has to reach the window actually on the screen.
        EXPECT_EQ(Window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), On);
        EXPECT_EQ(Window.winId(), Native) << "the window was made again";
        EXPECT_EQ(Window.geometry(), Place);
        EXPECT_TRUE(Window.isVisible());
    }
    EXPECT_EQ(Hidden, 0);
}

// Where the desktop keeps no program's window on top (Wayland), the command is off and says why,
// rather than showing a state that nothing holds.
TEST_F(KestrinTeLayer, StayOnTopIsOffWhereTheDesktopCannotHoldIt) {
    // The platform answer is set before the form is made, so the form is built under it from the
    // start.
    SetPlacesOwnWindows(false);
    // The guard takes the setting back even when an ASSERT leaves the test early; otherwise later
    // tests would run as if on such a desktop.
    const auto Platform = qScopeGuard([] { SetPlacesOwnWindows(std::nullopt); });
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    QAction* TopMost = Window.Action(QStringLiteral("ActionSetTopMost"));
    EXPECT_FALSE(TopMost->isEnabled());
    EXPECT_FALSE(TopMost->isChecked());
    EXPECT_EQ(TopMost->statusTip(), TopMostUnavailableText());
    // A direct call goes round the disabled action, so SetTopMost itself has to refuse the flag.
    Window.SetTopMost(true);
    EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The reason shows where the user looks: in the status bar over the menu item, and when F2 is
    // pressed in the editor.
    Window.resize(1800, 500);
    QCoreApplication::processEvents();
    QLabel* Message = Window.StatusItem(QStringLiteral("LabelMessage"));
    QMenu* View = nullptr;
    // The menu is found by the action it contains, so the test doesn't depend on the menu's name
    // or place.
    for (QMenu* Menu : Window.findChildren<QMenu*>())
        if (Menu->actions().contains(TopMost))
            View = Menu;
    ASSERT_NE(View, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on and work with the open menu.
    View->popup(Window.mapToGlobal(QPoint(0, 0)));
    const QPoint Over = View->actionGeometry(TopMost).center();
    // Moving the mouse onto the middle of the item makes it the hovered one, and Qt then sends its
    // status tip even though the action is disabled.
    QMouseEvent Move(QEvent::MouseMove, Over, View->mapToGlobal(Over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View, &Move);
    EXPECT_EQ(Message->text(), TopMostUnavailableText());
    View->hide();

    // Without clearing, the check after F2 would pass on the text left from the menu.
    Message->clear();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    QKeyEvent F2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(Editor, &F2);
    EXPECT_EQ(Message->text(), TopMostUnavailableText());
    EXPECT_FALSE(TopMost->isChecked());
}

TEST_F(KestrinTeLayer, APressWithoutShiftEndsBoxSelection) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    struct Case {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Shift;
        int ModeAfter;
    };
    // Only a left press without Shift ends the mode. Control doesn't count as Shift, so the second
    // row ends it too, and a right press leaves it on.
    const Case Cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 0},
        {Qt::LeftButton, Qt::ControlModifier, 0},
        {Qt::LeftButton, Qt::ShiftModifier, 1},
        {Qt::RightButton, Qt::NoModifier, 1},
    };
    for (const Case& C : Cases) {
        // The mode is set again for each row, because a row that ends it would leave the next one
        // starting from 0.
        Editor->SetSelectionMode(1);
        Window.EditorMouseDown(Editor, C.Button, C.Shift, 0, 0);
        EXPECT_EQ(Editor->SelectionMode(), C.ModeAfter) << int(C.Button) << " " << int(C.Shift);
    }
    // A box selection stays only while the press lands on it: a press elsewhere in the editor ends it.
    Editor->SetText("abcdef\r\nabcdef\r\nabcdef\r\nabcdef\r\n");
    Editor->resize(400, 200);
    Editor->SetSelectionMode(1);
    // Two characters at the top left are selected, while the press lands 10 pixels from the bottom
    // right corner, well away from them.
    Editor->SetSelStart(0);
    Editor->SetSelLength(2);
    // Without selected text the press would not be tested against a selection at all, so the test
    // stops here if there is none.
    ASSERT_FALSE(Editor->GetSelText().empty());
    const QPoint FarBelow(Editor->viewport()->width() - 10, Editor->viewport()->height() - 10);
    QMouseEvent Press(QEvent::MouseButtonPress, FarBelow, Editor->viewport()->mapToGlobal(FarBelow),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // This press goes through the viewport, where a real click arrives, and not straight to the
    // form's handler as in the rows above.
    QCoreApplication::sendEvent(Editor->viewport(), &Press);
    EXPECT_EQ(Editor->SelectionMode(), 0);
}

} // namespace
