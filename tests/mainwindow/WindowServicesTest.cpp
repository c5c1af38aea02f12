// The window and dialog helpers: placement beside the caret, the tables of settings they follow,
// the activation messages, the watcher switch and the custom colours as stored.
#include "base/ColorDialogRuns.h"
#include "settings/CustomColors.h"
#include "encoding/EncodingCodes.h"
#include "settings/FileAgeWatcher.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/WindowRefresh.h"
#include "services/WindowServices.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace {

const QRect kWorkArea(0, 0, 1920, 1040);

// The dialog goes 2 to the right of the caret. Above, its top is the caret's y less the row of 16
// and its own height: 600 - 16 - 300 = 284. From y = 100 that would be -216, so it goes to 100 +
// 16 = 116. At an edge it is pushed in with 4 to spare: 1920 - 400 - 4 = 1516 and 1040 - 300 - 4 =
// 736.
TEST(WindowServices, ADialogBesideTheCaretStaysInTheWorkArea) {
    struct Case {
        const char* Name;
        QPoint Caret;
        bool Below;
        QRect WorkArea;
        QPoint Expected;
    };
    const QSize Dialog(400, 300);
    // A second monitor to the right of the first, and one below it.
    const QRect RightMonitor(1920, 0, 1920, 1040);
    // This area starts at 1080, so room above has to be measured from the area's own top: a caret
    // at 1100 would put the dialog at 784, which is a valid y on the first monitor but outside
    // this one.
    const QRect LowerMonitor(0, 1080, 1920, 1040);
    const Case Cases[] = {
        {"above the caret row", {500, 600}, false, kWorkArea, {502, 284}},
        // No room above: the dialog goes below the caret row instead.
        {"no room above", {500, 100}, false, kWorkArea, {502, 116}},
        {"below", {500, 100}, true, kWorkArea, {502, 100}},
        {"pushed in at the bottom right", {1800, 1000}, true, kWorkArea, {1516, 736}},
        {"right monitor, room enough", {2500, 600}, false, RightMonitor, {2502, 284}},
        {"right monitor, pushed in at its right edge", {3700, 600}, false, RightMonitor, {3436, 284}},
        {"lower monitor, room enough", {500, 1700}, true, LowerMonitor, {502, 1700}},
        {"lower monitor, pushed in at its bottom edge", {500, 2050}, true, LowerMonitor, {502, 1816}},
        {"lower monitor, no room above", {500, 1100}, false, LowerMonitor, {502, 1116}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(PositionNearCaret(C.Caret, 16, Dialog, C.WorkArea, C.Below), C.Expected) << C.Name;
}

TEST(WindowServices, SettingTables) {
    // The delays don't simply grow with the setting: 3 means none. A value outside the table, such
    // as 7, gets the same 300 as setting 1.
    const std::pair<int, int> Delays[] = {{0, 100}, {1, 300}, {2, 700}, {3, 0}, {7, 300}};
    for (const auto& [Setting, Delay] : Delays)
        EXPECT_EQ(GetDragStartDelay(Setting), Delay) << Setting;

    const int Saved = Prefs.FFocusedIME;
    const std::pair<int, TFocusImeMode> Modes[] = {
        {0, TFocusImeMode::NoChange}, {1, TFocusImeMode::Hiragana}, {2, TFocusImeMode::Disabled}, {5, TFocusImeMode::NoChange}};
    for (const auto& [Setting, Mode] : Modes) {
        Prefs.FFocusedIME = Setting;
        EXPECT_EQ(GetFocusImeMode(), Mode) << Setting;
        QWidget Control;
        Control.setAttribute(Qt::WA_InputMethodEnabled, true);
        ApplyFocusImeMode(&Control);
        // Whatever the mode, the control keeps taking input from the input method.
        EXPECT_TRUE(Control.testAttribute(Qt::WA_InputMethodEnabled)) << Setting;
    }
    Prefs.FFocusedIME = Saved;

    // The dot is added only to a text that has none; tar.gz already has one inside and stays as it
    // is.
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral("txt")), QStringLiteral(".txt"));
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral(".txt")), QStringLiteral(".txt"));
    EXPECT_EQ(EnsureLeadingDot(QStringLiteral("tar.gz")), QStringLiteral("tar.gz"));
}

TEST(WindowServices, DocumentFolderFallsBackWhenTheLastOneIsGone) {
    const QString Saved = Prefs.FLastDialogDir;
    QTemporaryDir Dir;
    Prefs.FLastDialogDir = Dir.path();
    EXPECT_EQ(GetDefaultDocumentFolder(), Dir.path());
    // filePath only builds the name and creates nothing, so this folder doesn't exist.
    Prefs.FLastDialogDir = Dir.filePath(QStringLiteral("gone"));
    EXPECT_EQ(GetDefaultDocumentFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    Prefs.FLastDialogDir = Saved;
}

// Runs the posted messages and counts those of each number that reached the target.
class MessageCounter : public QObject {
public:
    // Only the numbers given here get a handler and so show up in Received.
    explicit MessageCounter(std::initializer_list<unsigned> Messages) {
        for (const unsigned Msg : Messages)
            TMessageHandlers::Of(this).Set(Msg, [this](TMessage& Message) -> LRESULT {
                Received << Message.Msg;
                return 1;
            });
    }
    QList<unsigned> Deliver() {
        // Sends what is waiting for this object alone, at once and without an event loop. Received
        // isn't cleared, so a second call gives the earlier numbers too.
        QCoreApplication::sendPostedEvents(this);
        return Received;
    }
    QList<unsigned> Received;
};

TEST(WindowServices, ActivationOfTheApplicationIsPosted) {
    MessageCounter Window({CM_ACTIVATE, CM_DEACTIVATE, WM_FILEAGETICK});
    EXPECT_TRUE(HandleActivateApp(&Window, WM_ACTIVATEAPP, 1));
    EXPECT_TRUE(HandleActivateApp(&Window, WM_ACTIVATEAPP, 0));
    // Another message number is refused and posts nothing, so the list below holds just two
    // entries, in the order of posting.
    EXPECT_FALSE(HandleActivateApp(&Window, 0x0006, 1));
    EXPECT_EQ(Window.Deliver(), (QList<unsigned>{CM_ACTIVATE, CM_DEACTIVATE}));

    const bool Saved = Prefs.FWatchAcitive;
    Window.Received.clear();
    // The call with the setting off comes first, so a single entry in the list shows that it
    // posted nothing.
    Prefs.FWatchAcitive = false;
    PostWatchOnActivate(&Window);
    Prefs.FWatchAcitive = true;
    PostWatchOnActivate(&Window);
    EXPECT_EQ(Window.Deliver(), QList<unsigned>{WM_FILEAGETICK});
    Prefs.FWatchAcitive = Saved;
}

// A watcher that checks until it is asked to end.
class TestWatcher : public QThread {
public:
    explicit TestWatcher(std::atomic<int>& Ended) : FEnded(Ended) {}
    // Counted in the destructor, so Ended shows that the watcher was destroyed and not merely
    // stopped. Qt aborts when a running QThread is destroyed, so run has to have returned by then.
    ~TestWatcher() override { ++FEnded; }

protected:
    void run() override {
        while (!isInterruptionRequested())
            msleep(5);
    }

private:
    std::atomic<int>& FEnded;
};

TEST(WindowServices, TheWatcherFollowsTheSetting) {
    const bool Saved = Prefs.FWatch;
    std::atomic<int> Made = 0, Ended = 0;
    // This function supplies the test's watcher and refers to the local counters, so it is taken
    // out again before they go out of scope.
    CreateFileAgeWatcher = [&] {
        ++Made;
        return std::make_unique<TestWatcher>(Ended);
    };
    Prefs.FWatch = false;
    UpdateFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());
    Prefs.FWatch = true;
    UpdateFileAgeWatcher();
    UpdateFileAgeWatcher(); // at most one watcher
    EXPECT_TRUE(FileAgeWatcherRunning());
    EXPECT_EQ(Made, 1);
    Prefs.FWatch = false;
    UpdateFileAgeWatcher();
    EXPECT_FALSE(FileAgeWatcherRunning());
    EXPECT_EQ(Ended, 1);
    CreateFileAgeWatcher = nullptr;
    Prefs.FWatch = Saved;
}

TEST(WindowServices, CustomColoursComeAndGoInTheStoredForm) {
    const std::string Saved = Prefs.FUserColorList;
    // The stored text is hexadecimal in the order blue, green, red, so F0FBFF is red FF, green FB,
    // blue F0. Eight digits aren't taken as a colour and give an invalid one.
    EXPECT_EQ(CustomColorFromText(QStringLiteral("F0FBFF")), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_FALSE(CustomColorFromText(QStringLiteral("FFFFFFFF")).isValid());
    EXPECT_EQ(CustomColorToText(QColor(0x12, 0x34, 0x56)), QStringLiteral("563412"));

    // The default as it is stored, blanks around "=" and all.
    Prefs.FUserColorList = "ColorA = F0FBFF,ColorC=563412";
    QColorDialog Dialog;
    LoadCustomColors(&Dialog);
    EXPECT_EQ(QColorDialog::customColor(0), QColor(0xFF, 0xFB, 0xF0));
    // The letter picks the slot: ColorC is index 2, although it comes second in the text.
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0x12, 0x34, 0x56));
    KeepCustomColors(&Dialog);
    SaveCustomColors();
    // All 16 slots are written, though the text read had only two, and without blanks around the
    // equals sign.
    const QStringList Items = SJISToWide(Prefs.FUserColorList).split(u',');
    ASSERT_EQ(Items.size(), 16);
    EXPECT_EQ(Items[0], QStringLiteral("ColorA=F0FBFF"));
    EXPECT_EQ(Items[2], QStringLiteral("ColorC=563412"));
    Prefs.FUserColorList = Saved;
}

TEST(WindowServices, TabsUnderAPointAndBeforeAnEditor) {
    QTabWidget Tabs;
    TMorvaEditorSP* Editors[3];
    for (TMorvaEditorSP*& Editor : Editors)
        Tabs.addTab(Editor = new TMorvaEditorSP, QStringLiteral("document"));
    // Sized and shown so that the tab bar is laid out and tabRect gives real positions.
    Tabs.resize(600, 400);
    Tabs.show();
    EXPECT_EQ(PreviousTabEditor(Editors[2]), Editors[1]);
    // The first tab has none before it, so the one after it is given.
    EXPECT_EQ(PreviousTabEditor(Editors[0]), Editors[1]);
    EXPECT_EQ(PreviousTabEditor(nullptr), nullptr);
    const QPoint Third = Tabs.tabBar()->tabRect(2).center();
    EXPECT_TRUE(ActivateTabAtPoint(&Tabs, Third));
    EXPECT_EQ(Tabs.currentIndex(), 2);
    EXPECT_FALSE(ActivateTabAtPoint(&Tabs, {590, 5}));
}

TEST(WindowServices, APageTakesTheViewSettingsOnceUnlessForced) {
    const int Saved = Prefs.FRowMargin;
    QWidget Page;
    auto* Editor = new TMorvaEditorSP(&Page);
    // The first call copies the margin of 5 to the editor. The second, not forced, leaves it
    // although the setting is now 7, and only the forced one brings 7 over.
    Prefs.FRowMargin = 5;
    ApplyMainPropsToPage(&Page, false);
    EXPECT_EQ(Editor->RowMargin, 5);
    Prefs.FRowMargin = 7;
    ApplyMainPropsToPage(&Page, false);
    EXPECT_EQ(Editor->RowMargin, 5);
    ApplyMainPropsToPage(&Page, true);
    EXPECT_EQ(Editor->RowMargin, 7);
    Prefs.FRowMargin = Saved;
}

} // namespace
