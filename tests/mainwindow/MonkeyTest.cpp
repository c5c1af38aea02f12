// The monkey on the main window: with a Shift-JIS, a UTF-8 and an HTML document open, every dialog
// the menu bar's commands bring up gets random steps and is closed with Cancel or Esc; nothing may
// crash or trip a sanitizer, and a dialog left by Cancel or Esc leaves the stored settings as they
// were. See DialogMonkey.h for the seed and the long round. A seed replays step for step.
#include "base/dialogs/ColorDialogRuns.h"
#include "tests/support/DialogMonkey.h"
#include "mainwindow/FileEditCommands.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "mainwindow/MenuItemHelpers.h"
#include "editor/MorvaEditorSP.h"
#include "services/ShellServices.h"
#include "settings/dialogs/URLLabel.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <algorithm>
#include <iostream>
#include <tuple>

namespace {

// Commands that end the window or the documents, start other programs (file manager, browser,
// mail, terminal, the grep tool, help), print, or open the browser preview, which has a test of its
// own; and the lists whose items open files and folders.
const QStringList kLeftOut{
    "ActionExit", "ActionClose", "ActionCloseActiveTab", "SpTBXItem29", "SpTBXItemTaskbarExit", "ActionIntoTaskTray",
    "SpTBXItemTaskbarShow", "ActionFloatTab", "ActionFloating", "ActionSearchALL", "ActionKidoGrep",
    "ActionSingleKidoGrep", "TBXItem15", "mnuFindFile", "ActionOpenFileExec", "ActionSendMail", "ActionBrowse",
    "ActionIE", "ActionNN", "SpTBXItemBrowserPreview1", "SpTBXItem19", "SpTBXItem20", "SpTBXItem21", "SpTBXItem22",
    "SpTBXItem23", "SpTBXItem24", "ActionFileFolder", "ActionShowHelp", "ActionPrint", "ActionPrintSelect",
    "ActionPreview", "ActionPreviewSelect", "ActionIMMWordRegist"};
// The customizing dialogs have no Cancel: their keys and buttons act on the menus and toolbars at
// once, and any close stores what is in force. The fixed-phrase palette stores its place on any close.
const QStringList kStoresOnClose{"ActionKeyAssign", "ActionToolbar", "SpTBXTeikeiIns"};
const QStringList kLeftOutMenus{"mnuMyPC", "mnuOpenGaibuFile", "mnuOpenOtherProcess", "mnuFolderFavoriteFolder",
                                "mnuFolderHistory", "TBXSubmenuTemplate", "TBXSubmenuItemOpenMyFolder",
                                "mnuOpenedFolder", "mnuHistory", "TBSubmenuOpenSpl", "mnuWindow"};

// The snapshot with the stored custom colour list left out.
QMap<QString, QByteArray> WithoutCustomColors(QMap<QString, QByteArray> Snapshot) {
    for (QByteArray& Bytes : Snapshot) {
        QList<QByteArray> Lines = Bytes.split('\n');
        Lines.removeIf([](const QByteArray& Line) { return Line.startsWith("\"FUserColorList\"="); });
        Bytes = Lines.join('\n');
    }
    return Snapshot;
}

class Monkey : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Files the commands write without asking where go to the test's folder.
        FSavedFolder = QDir::currentPath();
        QDir::setCurrent(Dir.path());
        // No program is found by name, and no link or file goes to the desktop.
        FSavedPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("nobin"))));
        qputenv("PATH", Dir.filePath(QStringLiteral("nobin")).toLocal8Bit());
        for (const char* Scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(Scheme), &FSink, "deleteLater");
        FSavedOpeners = {DesktopUrlOpener, OpenDesktopUrl, TURLLabel::OpenLink};
        DesktopUrlOpener = OpenDesktopUrl = TURLLabel::OpenLink = [](const QUrl&) { return true; };
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QDir::setCurrent(FSavedFolder);
        qputenv("PATH", FSavedPath);
        for (const char* Scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(Scheme));
        std::tie(DesktopUrlOpener, OpenDesktopUrl, TURLLabel::OpenLink) = FSavedOpeners;
    }

    // The named plain items of the menu bar, each once, in menu order.
    static QStringList Commands(TKestMainForm& Window) {
        RefreshMenuBarMenus(Window);
        QStringList Names;
        std::function<void(QMenu&)> Walk = [&](QMenu& Menu) {
            if (kLeftOutMenus.contains(Menu.objectName()))
                return;
            for (QAction* Item : Menu.actions()) {
                if (QMenu* Sub = Item->menu())
                    Walk(*Sub);
                else if (!Item->isSeparator() && !Item->objectName().isEmpty() && !Names.contains(Item->objectName()) &&
                         !kLeftOut.contains(Item->objectName()))
                    Names << Item->objectName();
            }
        };
        for (QAction* Top : Window.SpTBXToolbar1->actions())
            if (Top->menu())
                Walk(*Top->menu());
        return Names;
    }

    QByteArray FSavedPath;
    QString FSavedFolder;
    QObject FSink;
    std::tuple<std::function<bool(const QUrl&)>, std::function<bool(const QUrl&)>, std::function<bool(const QUrl&)>>
        FSavedOpeners;
};

TEST_F(Monkey, EveryDialogOfTheMenusTakesRandomStepsAndCancelKeepsTheSettings) {
    const TMonkeySettings Settings = TMonkeySettings::FromEnvironment();
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    Window.OpenChosenFile(WriteTestFile(Dir, "sjis.txt", "\x93\xfa\x96\x7b\x8c\xea\r\nabc\tdef\r\n\x83\x65\x83\x4c\x83\x58\x83\x67\r\n"));
    Window.OpenChosenFile(WriteTestFile(Dir, "utf8.txt", "\xef\xbb\xbf\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\nsecond line\n"));
    Window.OpenChosenFile(WriteTestFile(Dir, "page.html", "<html><body><p class=\"a\">\xe6\x97\xa5\xe6\x9c\xac</p></body></html>\n"));
    const auto Editors = Window.findChildren<TMorvaEditorSP*>();
    ASSERT_TRUE(PumpUntil([&] { return std::none_of(Editors.begin(), Editors.end(), [](auto* E) { return E->FLoading; }); }));
    ASSERT_GE(Window.FFirstTab->count(), 3);

    TDialogMonkey Driver(Settings);
    Driver.Keep.insert(&Window);
    const QString Registry = Dir.filePath(QStringLiteral("registry"));
    QSet<QString> Dialogs;
    int Visits = 0;
    for (int Round = 0; Round < Settings.Rounds; ++Round) {
        for (const QString& Name : Commands(Window)) {
            if (QTabWidget* Tabs = Window.FFirstTab; Tabs->count() > 0) {
                Tabs->setCurrentIndex(Driver.Pick(Tabs->count()));
                Driver.Note(QStringLiteral("command %1 on tab %2").arg(Name).arg(Tabs->currentIndex()));
            } else
                Driver.Note(QStringLiteral("command ") + Name);
            const auto Before = SnapshotFolder(Registry);
            const QList<QRgb> CustomColors = CurrentCustomColors();
            const TMonkeyVisit Visit = Driver.Visit(
                [&Window, &Name] {
                    if (QAction* Item = Window.findChild<QAction*>(Name); Item && Item->isEnabled())
                        Item->trigger();
                },
                Settings.Steps);
            if (!Visit.Opened)
                continue;
            ++Visits;
            Dialogs.insert(Name + QStringLiteral(" 「") + Visit.Title + QStringLiteral("」"));
            if (Visit.Cancelled && !kStoresOnClose.contains(Name)) {
                // A custom colour added in a colour dialog is the user's choice and is kept whatever
                // closes the dialog.
                const bool ColorsChanged = CurrentCustomColors() != CustomColors;
                const auto After = ColorsChanged ? WithoutCustomColors(SnapshotFolder(Registry)) : SnapshotFolder(Registry);
                const auto Expected = ColorsChanged ? WithoutCustomColors(Before) : Before;
                EXPECT_TRUE(After == Expected)
                    << "the settings changed under " << Name.toStdString() << " 「"
                    << Visit.Title.toStdString() << "」 left by Cancel or Esc;"
                    << SnapshotDifference(Expected, After) << "\n  " << Driver.Replay();
            }
        }
    }

    QStringList Names(Dialogs.begin(), Dialogs.end());
    Names.sort();
    std::cout << "monkey: " << Settings.Rounds << " rounds, " << Visits << " dialog visits, "
              << Dialogs.size() << " dialogs, " << Driver.TotalSteps << " steps, "
              << Driver.NestedTitles.size() << " nested boxes, seed " << Settings.Seed << "\n  "
              << Names.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_GE(Dialogs.size(), 10) << Driver.Replay();
}

// The same seed takes the same steps in two runs of their own: a failure a seed finds can be replayed.
TEST(MonkeyReplay, OneSeedTakesTheSameStepsInEveryRun) {
    const std::string Difference = StepsOfTwoRunsDiffer(
        QStringLiteral("Monkey.EveryDialogOfTheMenusTakesRandomStepsAndCancelKeepsTheSettings"), 5);
    EXPECT_TRUE(Difference.empty()) << Difference;
}

} // namespace
