// The Tools menu's theme chooser and settings files, the Help menu's about box, and the tab bars'
// button images that follow the theme.
#include "tests/mainwindow/MainWindowFixture.h"

#include "settings/dialogs/About.h"
#include "base/messages/MessageDialogs.h"
#include "tests/support/FileDialogTyping.h"
#include "tests/support/ModalAnswerer.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "mainwindow/SettingsFileCommands.h"
#include "mainwindow/TabButtonImages.h"
#include "base/controls/ThemeColors.h"
#include "settings/dialogs/UnitTheme.h"
#include "settings/dialogs/QuPrefs.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Runs menu commands on the main window and checks what they open, change or write. A test makes
// and shows the form, triggers an action by name and either works on the dialog that appears or
// lets replaced file choosers and a scripted message answerer reply for the user. The choosers,
// the theme and Prefs are shared by the whole process, so the fixture saves the chooser functions
// before each test and puts them and the Default theme back afterwards. The tab button table is
// also checked by itself, without a window.
class SettingsCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedSave = ChooseSettingsSaveFile;
        FSavedOpen = ChooseImportFile;
    }
    // A chooser set by a test captures that test's local variables by reference, and these are
    // gone once the body ends, so the saved functions go back first.
    void TearDown() override {
        ChooseSettingsSaveFile = FSavedSave;
        ChooseImportFile = FSavedOpen;
        MainWindowTest::TearDown();
        TBXSetTheme(QStringLiteral("Default"));
    }

    // Triggers the command and runs events until a child of the dialog's class exists. A dialog
    // that does not come is recorded as a failure without stopping the test and gives null, so the
    // caller has to assert the pointer before using it.
    template <class TDialog> TDialog* Opened(const char* Command) {
        Form->Action(QString::fromLatin1(Command))->trigger();
        TDialog* Dialog = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (Dialog = Form->findChild<TDialog*>()) != nullptr; }));
        return Dialog;
    }

    decltype(ChooseSettingsSaveFile) FSavedSave;
    decltype(ChooseImportFile) FSavedOpen;
};

TEST_F(SettingsCommands, AThemeChosenColoursTheMainWindowAtOnceAndAfterARestart) {
    MakeForm();
    ShowAndSettle(*Form);
    EXPECT_EQ(GetTabButtonImage(0), 9);
    const QColor Before = Form->palette().color(QPalette::Window);
    TFormTheme* Dialog = Opened<TFormTheme>("ActionTheme");
    ASSERT_NE(Dialog, nullptr);
    Dialog->ListBox1->setCurrentItem(Dialog->ListBox1->findItems(QStringLiteral("Eos"), Qt::MatchExactly).first());
    QTest::keyClick(Dialog->ListBox1, Qt::Key_Return);
    const QColor Eos = QColor::fromRgb(CurrentTheme().Colors().Toolbar);
    EXPECT_EQ(CurrentTheme().Name(), QStringLiteral("Eos"));
    EXPECT_EQ(Form->palette().color(QPalette::Window), Eos);
    EXPECT_NE(Eos, Before);
    EXPECT_EQ(GetTabButtonImage(0), 13);
    EXPECT_FALSE(Form->SpTBXItemTabAll->icon().isNull());
    Dialog->close();

    // A new start of the program reads the choice back.
    CloseForm();
    // The process goes on, so the theme and its name are first set back in memory; Eos can then
    // only return from what was stored.
    TBXSetTheme(QStringLiteral("Default"));
    Prefs.FThemeString = "Default";
    MakeForm();
    ShowAndSettle(*Form);
    EXPECT_EQ(Prefs.FThemeString, "Eos");
    EXPECT_EQ(CurrentTheme().Name(), QStringLiteral("Eos"));
    EXPECT_EQ(Form->palette().color(QPalette::Window), Eos);
}

TEST_F(SettingsCommands, TheAboutBoxOpensFromTheHelpMenu) {
    MakeForm();
    ShowAndSettle(*Form);
    TAboutBox* Box = Opened<TAboutBox>("SpTBXItem25");
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->isVisible());
    EXPECT_EQ(Box->windowTitle(), QStringLiteral("バージョン情報"));
    Box->close();
}

// A second menu click on a dialog that is already shown brings that one forward; none opens twice.
TEST_F(SettingsCommands, TheSettingsDialogsOpenOneAtATime) {
    MakeForm();
    ShowAndSettle(*Form);
    // Counts visible direct children of exactly this class: comparing the meta-object leaves
    // subclasses out, and a closed dialog that still exists hidden is not counted.
    const auto ShownCount = [this](const QMetaObject& Kind) {
        int Count = 0;
        for (QWidget* Child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            Count += Child->isVisible() && Child->metaObject() == &Kind;
        return Count;
    };
    const std::pair<const char*, const QMetaObject*> Commands[] = {
        {"SpTBXItem25", &TAboutBox::staticMetaObject},
        {"SpTBXItem26", &TFormFountain::staticMetaObject},
        {"SpTBXItem27", &TFormUserFountain::staticMetaObject},
        {"ActionTheme", &TFormTheme::staticMetaObject},
        {"ActionPrefs", &TQuPrefsForm::staticMetaObject},
    };
    for (const auto& [Command, Kind] : Commands) {
        SCOPED_TRACE(Command);
        Form->Action(QString::fromLatin1(Command))->trigger();
        ASSERT_TRUE(PumpUntil([&] { return ShownCount(*Kind) == 1; }));
        // Puts the main window in front, so that the second trigger meets a dialog that is shown
        // but not active.
        Form->activateWindow();
        Form->Action(QString::fromLatin1(Command))->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownCount(*Kind), 1);
        for (QWidget* Child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Child->isVisible() && Child->metaObject() == Kind)
                Child->close();
        // Delivers pending deleteLater requests now, since a plain processEvents need not, so a
        // closed dialog does not linger into the next command.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Names match without regard to case: uista and EOS share one table, Roma has the other. This is a
// plain TEST with no fixture, so it sets the Default theme back itself.
TEST(TabButtonImages, TheTableFollowsTheThemeName) {
    EXPECT_EQ(TabButtonTableOf(QStringLiteral("uista")), (TTabButtonTable{13, 14, 15, 16, 18}));
    EXPECT_EQ(TabButtonTableOf(QStringLiteral("EOS")), (TTabButtonTable{13, 14, 15, 16, 18}));
    EXPECT_EQ(TabButtonTableOf(QStringLiteral("Roma")), (TTabButtonTable{9, 10, 11, 12, 17}));
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("Uista")));
    EXPECT_EQ(GetTabButtonImage(3), 16);
    // The lookup stops at index 3: 4 gives -1 although the table has a fifth number, 18.
    EXPECT_EQ(GetTabButtonImage(4), -1);
    EXPECT_EQ(GetTabButtonImage(-1), -1);
    TBXSetTheme(QStringLiteral("Default"));
    EXPECT_EQ(GetTabButtonImage(1), 10);
    // Each number that either table can give must have an icon; 8 lies just below them and has
    // none.
    for (int Index : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
        EXPECT_FALSE(TabButtonIcon(Index).isNull()) << Index;
    EXPECT_TRUE(TabButtonIcon(8).isNull());
}

// The settings files' save and open boxes take a pattern typed into them as a pattern: the box lists
// the matching files and stays open, and no file is chosen, let alone written under that name.
TEST_F(SettingsCommands, ThePatternTypedIntoTheSettingsFileBoxesNamesNoFile) {
    const QString Filter = QStringLiteral("設定書類(*.ini) (*.ini)");
    const struct {
        const char* Box;
        std::function<QString()> Choose;
    } Boxes[] = {
        {"save", [&] { return FSavedSave(nullptr, Dir.path(), QStringLiteral("Quillet.ini"), Filter, QStringLiteral("設定ファイルの保存")); }},
        {"open", [&] { return FSavedOpen(nullptr, Dir.path(), Filter, QStringLiteral("設定ファイルの読込")); }},
    };
    for (const auto& B : Boxes) {
        SCOPED_TRACE(B.Box);
        // Must exist before Choose, which does not return until the box has closed.
        FileDialogTyping Typing(Dir.path(), QStringLiteral("*.txt"));
        EXPECT_EQ(B.Choose(), QString());
        EXPECT_TRUE(Typing.Came);
        EXPECT_TRUE(Typing.StayedOpen);
        EXPECT_EQ(Typing.Filters, QStringList{QStringLiteral("*.txt")});
    }
    // An asterisk is a legal character in a Linux file name, so a file called *.txt really could
    // have been written.
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("*.txt"))));
}

TEST_F(SettingsCommands, TheFourFileCommandsWriteAndReadThroughTheirDialogs) {
    MakeForm();
    ShowAndSettle(*Form);
    const QString Settings = Dir.filePath(QStringLiteral("Quillet.ini"));
    const QString Favourites = Dir.filePath(QStringLiteral("QuFavite.ini"));
    QStringList Offered;
    // Answers by the suggested name, and notes what each command passed so that the order and
    // wording can be compared below.
    ChooseSettingsSaveFile = [&](QWidget*, const QString&, const QString& Name, const QString& Filter,
                                 const QString& Title) {
        Offered << Name + '|' + Filter + '|' + Title;
        return Name == QLatin1String("QuFavite.ini") ? Favourites : Settings;
    };
    {
        // Has to be in place before the trigger, as the message waits for its answer inside the
        // command.
        ModalAnswerer Answers({mrOk});
        Form->Action(QStringLiteral("ActionWriteToIni"))->trigger();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("設定の書き込みに成功しました。"))) << Answers.Texts[0].toStdString();
    }
    EXPECT_TRUE(QFile::exists(Settings));
    EXPECT_EQ(Prefs.FLastDialogDir, Dir.path());
    Form->Action(QStringLiteral("ActionFavoriteToIni"))->trigger();
    EXPECT_TRUE(QFile::exists(Favourites));
    // The type names its masks once: the toolkit reads them from the name as it stands.
    EXPECT_EQ(Offered, (QStringList{"Quillet.ini|Quillet設定書類(*.ini)|設定ファイルの保存",
                                    "QuFavite.ini|設定書類(*.ini)|設定ファイルの保存"}));

    // Captured by reference below, so each loop changes the file the chooser returns without
    // replacing the chooser.
    QString Chosen = Settings;
    ChooseImportFile = [&](QWidget*, const QString&, const QString&, const QString& Title) {
        EXPECT_EQ(Title, QStringLiteral("設定ファイルの読込"));
        return Chosen;
    };
    for (const QString& File : {Settings, Favourites}) {
        Chosen = File;
        ModalAnswerer Answers({mrOk});
        Form->Action(QString::fromLatin1(File == Settings ? "ActionReadFromIni" : "ActionFavoriteFromIni"))->trigger();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("設定の読み込みに成功しました。"))) << Answers.Texts[0].toStdString();
    }
    // Each file read by the other command is refused.
    for (const QString& File : {Settings, Favourites}) {
        Chosen = File;
        // The refusal is answered with Abort, not OK, and the count of one shows that no success
        // message comes with it.
        ModalAnswerer Answers({mrAbort});
        Form->Action(QString::fromLatin1(File == Settings ? "ActionFavoriteFromIni" : "ActionReadFromIni"))->trigger();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("設定ファイルが異なります。読込に失敗しました。"))) << Answers.Texts[0].toStdString();
    }
}

} // namespace
