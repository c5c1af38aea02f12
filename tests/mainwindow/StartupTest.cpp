// Start-up: the values read before the main window exists, the start-up command line, the readiness
// a second start relies on, and a second process handing its names over through the real socket.
#include "base/menus/KeyMacro.h"
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/HandOverText.h"
#include "mainwindow/CommandLineOpen.h"
#include "mainwindow/DocumentOpening.h"
#include "platform/ActivationToken.h"
#include "platform/FileNameCodec.h"
#include "services/FormSameFile.h"
#include "platform/InstanceChannel.h"
#include "mainwindow/TaskTray.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsSave.h"
#include "mainwindow/Startup.h"
#include "mainwindow/LastFiles.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <future>

namespace {

void WriteValue(const QString& Section, const QString& Name, const QString& Value) {
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QLatin1Char('\\') + Section, true));
    Registry.WriteString(Name, Value);
}

// The names in a folder as the system keeps them, sorted.
QByteArrayList DirectoryEntries(const QByteArray& Folder) {
    QByteArrayList Names;
    if (DIR* Listing = ::opendir(Folder.constData())) {
        while (const dirent* Entry = ::readdir(Listing))
            if (std::strcmp(Entry->d_name, ".") != 0 && std::strcmp(Entry->d_name, "..") != 0)
                Names << QByteArray(Entry->d_name);
        ::closedir(Listing);
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

QStringList TabFiles(TKestMainForm& Form) {
    QStringList Files;
    for (TMorvaEditorSP* Editor : Form.PageEditors())
        Files.append(Editor->FFileName);
    return Files;
}

} // namespace

using StartupSettingsTest = MainWindowTest;

TEST_F(StartupSettingsTest, AMissingKeyAndAMissingValueHaveDefaultsOfTheirOwn) {
    const TStartupSettings NoKey = ReadStartupSettings();
    EXPECT_EQ(NoKey.FTabFontColor, QStringLiteral("$FFFFFF"));
    EXPECT_EQ(NoKey.FTabBackColor, QStringLiteral("$8000"));
    EXPECT_TRUE(NoKey.FTabButton);
    EXPECT_EQ(NoKey.Height, 600);
    EXPECT_EQ(NoKey.Width, 800);

    WriteValue(QStringLiteral("Oya"), QStringLiteral("FSizeYoko"), QStringLiteral("1000"));
    const TStartupSettings NoValue = ReadStartupSettings();
    EXPECT_EQ(NoValue.FTabFontColor, QStringLiteral("clRed"));
    EXPECT_EQ(NoValue.FTabBackColor, QStringLiteral("clYellow"));
    EXPECT_FALSE(NoValue.FTabButton);
    EXPECT_EQ(NoValue.Width, 1000);
    EXPECT_EQ(NoValue.Height, 600);
}

TEST_F(StartupSettingsTest, TheFixedPlaceIsReadOnlyWhenTheUserSavedSettings) {
    WriteValue(QStringLiteral("MAIN"), QStringLiteral("FFixIchi"), QStringLiteral("1"));
    WriteValue(QStringLiteral("main"), QStringLiteral("fichitate"), QStringLiteral("40")); // names ignore case
    WriteValue(QStringLiteral("Oya"), QStringLiteral("FIchiTate"), QStringLiteral("10"));
    WriteValue(QStringLiteral("MAIN"), QStringLiteral("FWindowState"), QStringLiteral("2"));
    TStartupSettings Settings = ReadStartupSettings();
    EXPECT_FALSE(Settings.FFixIchi);
    EXPECT_EQ(Settings.Top, 10);
    EXPECT_EQ(Settings.FixedWindowState, 0);
    WriteValue(QStringLiteral("MAIN"), QStringLiteral("UserDefFlgEx"), QStringLiteral("1"));
    Settings = ReadStartupSettings();
    EXPECT_TRUE(Settings.FFixIchi);
    EXPECT_EQ(Settings.Top, 40);
    EXPECT_EQ(Settings.FixedWindowState, 2);
}

using StartupCommandLine = MainWindowTest;

TEST_F(StartupCommandLine, EachFormOfTheCommandLine) {
    const QString File = Dir.filePath(QStringLiteral("x"));
    QFile(File).open(QIODevice::WriteOnly);
    // The folder goes with the test: the tests after it in this program start where it started.
    const auto BackWhereStarted = qScopeGuard([Before = QDir::currentPath()] { QDir::setCurrent(Before); });
    QDir::setCurrent(Dir.path());
    const struct {
        QStringList Arguments;
        int OpenLastFiles;
        int Tabs;
        bool Silent, Tray;
    } Cases[] = {
        {{}, 0, 1, false, false},
        {{QStringLiteral("/SILENT")}, 0, 0, true, false},
        {{QStringLiteral("/SILENT")}, 1, 1, true, false}, // the last files: one
        {{QStringLiteral("/T")}, 0, 0, false, true},
        {{QStringLiteral("/T"), File}, 0, 0, false, true},
        {{QStringLiteral("/t")}, 0, 1, false, false},
        {{QStringLiteral("/SILENT"), File}, 0, 2, false, false},
        // A file already open gets no second tab.
        {{QStringLiteral("/T"), File, File}, 0, 2, false, false},
        {{File}, 0, 1, false, false},
    };
    for (const auto& Case : Cases) {
        TKestMainForm& Window = MakeForm();
        Prefs.FOpenLastFiles = Case.OpenLastFiles;
        Prefs.FSetLastFiles = true;
        LastFilesLists() = {{File}, {QStringLiteral("0")}, {QStringLiteral("0")}};
        SaveLastFiles();
        Prefs.FExitStyle = 0;
        Prefs.FSameFileDialog = false;
        TrayStart = SilentStart = false;
        StartupRestorePending = true;
        ProcessStartupCommandLine(Window, Case.Arguments);
        const QString Label = Case.Arguments.join(QLatin1Char(' '));
        EXPECT_EQ(Window.FFirstTab->count(), Case.Tabs) << Label.toStdString();
        EXPECT_EQ(SilentStart, Case.Silent) << Label.toStdString();
        EXPECT_EQ(TrayStart, Case.Tray) << Label.toStdString();
        EXPECT_EQ(Prefs.FExitStyle, Case.Tray ? 3 : 0) << Label.toStdString();
        EXPECT_FALSE(StartupRestorePending);
        RunOnlyExitStyle.reset();
        RemoveTrayIcon();
    }
}

TEST_F(StartupCommandLine, AMissingNameSaysSoAndOpensUnderThatNameForTheSaveToCreate) {
    TKestMainForm& Window = MakeForm();
    QStringList Notices;
    Window.ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 1;
    };
    const QString Missing = Dir.filePath(QStringLiteral("new notes.txt"));
    ProcessStartupCommandLine(Window, {Missing});
    EXPECT_EQ(Notices, QStringList{Missing + QStringLiteral("\r\n\r\nファイルが存在しません。")});
    ASSERT_EQ(Window.PageEditors().size(), 1);
    TMorvaEditorSP* Editor = Window.PageEditors().front();
    EXPECT_EQ(Editor->FFileName, Missing);
    EXPECT_EQ(Window.FFirstTab->tabText(0), QStringLiteral("new notes.txt"));
    EXPECT_FALSE(QFile::exists(Missing));
    Editor->SetSelText("typed\r\n");
    ASSERT_TRUE(PumpUntil([&Window] { return Window.Action(QStringLiteral("ActionFileSave"))->isEnabled(); }));
    SaveServices().ChooseSaveName = [](QWidget*, TMorvaEditorSP*, TSaveChoice&) {
        ADD_FAILURE() << "the name is known: no save dialog";
        return false;
    };
    Window.Action(QStringLiteral("ActionFileSave"))->trigger();
    QFile Saved(Missing);
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll(), "typed\r\n");
    EXPECT_FALSE(Editor->Modified);
    // A silent start opens nothing for a missing name, and says nothing.
    TKestMainForm& Silent = MakeForm();
    Silent.ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 1;
    };
    SilentStart = true;
    OpenHandOverText(Silent, Dir.filePath(QStringLiteral("other.txt")) + HandOverSeparator(), Dir.path());
    SilentStart = false;
    EXPECT_EQ(Silent.FFirstTab->count(), 0);
    EXPECT_EQ(Notices.size(), 1);
}

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* Watched) { Watched->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

// The large-file question of a name on the command line comes right after the window's first show,
// inside the tab-set update of the opening: the page behind it is painted while it waits.
TEST_F(StartupCommandLine, ThePageBehindTheLargeFileQuestionIsPainted) {
    TKestMainForm& Window = MakeForm();
    TQuilletSettingsParts* Parts = MainSettingsForm();
    ASSERT_TRUE(Parts && Parts->UserProp);
    const auto RestoreLimit = qScopeGuard([Parts, Saved = Parts->UserProp->MaxReadSize] { Parts->UserProp->MaxReadSize = Saved; });
    Parts->UserProp->MaxReadSize = 1;
    const QString Big = WriteTestFile(Dir, "big.txt", QByteArray("0123456789abcd\r\n").repeated(70000));
    int Questions = 0, PaintsWhileAsked = 0;
    Window.ShowNoticeBox = [&](const QString&, int, int) {
        ++Questions;
        const QList<TMorvaEditorSP*> Editors = Window.PageEditors();
        if (Editors.isEmpty())
            return int(mrCancel);
        TPaintCounter Page(Editors.front()->viewport());
        // The box's own loop runs while the user reads the question.
        PumpUntil([&Page] { return Page.Paints > 0; });
        PaintsWhileAsked = Page.Paints;
        return int(mrCancel);
    };
    Window.show();
    ProcessStartupCommandLine(Window, {Big});
    EXPECT_EQ(Questions, 1);
    EXPECT_GT(PaintsWhileAsked, 0);
    EXPECT_TRUE(Window.FFirstTab->updatesEnabled());
}

TEST_F(StartupCommandLine, TheTrayCloseStyleOfSlashTHoldsForOneRunOnly) {
    TKestMainForm& Window = MakeForm();
    Prefs.FExitStyle = 1;
    ProcessStartupCommandLine(Window, {QStringLiteral("/T")});
    EXPECT_EQ(Prefs.FExitStyle, 3);
    Window.SaveSettings();
    EXPECT_EQ(Prefs.FExitStyle, 3);
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\MAIN"), false));
    const QString StoredForOne = Registry.ReadString(QStringLiteral("FExitStyle"));
    // The user's own choice during the run is stored as it is.
    Prefs.FExitStyle = 2;
    Window.SaveSettings();
    const QString StoredForTwo = Registry.ReadString(QStringLiteral("FExitStyle"));
    Prefs.FExitStyle = 1;
    Window.SaveSettings();
    EXPECT_EQ(Registry.ReadString(QStringLiteral("FExitStyle")), StoredForOne);
    EXPECT_NE(StoredForOne, StoredForTwo);
    RunOnlyExitStyle.reset();
}

using HandOverReadiness = MainWindowTest;

TEST_F(HandOverReadiness, OnlyAWindowThatIsFullyUpNotRecordingAndNotClosingTakesNames) {
    TKestMainForm& Window = MakeForm();
    EXPECT_EQ(Window.windowTitle(), InstanceTitle + QStringLiteral("  "));
    EXPECT_FALSE(Window.IsReadyForHandOver());
    // Another top-level window with the very caption is no main window.
    QWidget Imitation;
    Imitation.setWindowTitle(InstanceTitle);
    Imitation.show();
    EXPECT_EQ(FindRunningMainWindow(), nullptr);
    ShowAndSettle(Window);
    EXPECT_EQ(Window.windowTitle(), InstanceTitle);
    EXPECT_TRUE(Window.IsReadyForHandOver());
    EXPECT_EQ(FindRunningMainWindow(), &Window);
    Window.KeyMacro1->SetControl(&Window);
    Window.KeyMacro1->StartRecord();
    EXPECT_FALSE(Window.IsReadyForHandOver());
    EXPECT_EQ(FindRunningMainWindow(), nullptr);
    // What the hidden layer's broadcast of the macro state does.
    SendMessage(&Window, WM_MACROSTATE);
    EXPECT_EQ(Window.windowTitle(), InstanceTitle + QStringLiteral(" - 記録中"));
    Window.KeyMacro1->StopRecord();
    SendMessage(&Window, WM_MACROSTATE);
    EXPECT_EQ(Window.windowTitle(), InstanceTitle);
    EXPECT_TRUE(Window.IsReadyForHandOver());
    EXPECT_TRUE(Window.close());
    EXPECT_EQ(Window.windowTitle(), InstanceTitle + QStringLiteral("  "));
    EXPECT_FALSE(Window.IsReadyForHandOver());
}

// The running editor of these tests: this process holds the lock and answers on the socket.
class SecondStart : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(CreateInstanceMutex(VariantName));
        Work = Dir.filePath(QStringLiteral("work"));
        QDir().mkpath(Work);
        QFile Note(Work + QStringLiteral("/note.txt"));
        ASSERT_TRUE(Note.open(QIODevice::WriteOnly));
        Note.write("\x93\xfa\x96\x7b\r\n");
        Note.close();
        TKestMainForm& Window = MakeForm();
        ShowAndSettle(Window);
        ServeHandOvers(Server, *Form);
        Server.IsReady = [this, Ready = Server.IsReady] {
            ++Asked;
            return Ready();
        };
        ASSERT_TRUE(Server.Listen(HandOverSocketPath()));
    }

    // Starts the program as a second start in the work folder.
    void Start(QProcess& Process, const QStringList& Arguments,
               const QString& Program = QStringLiteral(QUILLET2_PROGRAM)) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dir.path());
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir.filePath(QStringLiteral("config")));
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Process.setProcessEnvironment(Environment);
        Process.setWorkingDirectory(Work);
        Process.start(Program, Arguments);
        ASSERT_TRUE(Process.waitForStarted(10000));
    }

    QString Work;
    THandOverServer Server;
    int Asked = 0;
};

TEST_F(SecondStart, HandsARelativeNameToTheRunningWindowAndEnds) {
    QProcess Process;
    Start(Process, {QStringLiteral("note.txt")});
    ASSERT_TRUE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Process.exitCode(), 0);
    EXPECT_EQ(TabFiles(*Form), QStringList{Work + QStringLiteral("/note.txt")});
}

// The token of the click that started a second start travels with its names, so that the running
// window can come to the front for it: Wayland's activation token, or X11's startup id.
TEST_F(SecondStart, HandsOnTheActivationTokenItWasStartedWith) {
    QByteArray Token;
    Server.Received = [&](const THandOverFrame& Frame) {
        Token = Frame.ActivationToken;
        Form->ReceiveCommandLine(Frame);
    };
    // Another file each time: a file already open would be asked about.
    for (const auto& [Variable, File] : {std::pair{"XDG_ACTIVATION_TOKEN", "wayland.txt"}, std::pair{"DESKTOP_STARTUP_ID", "x11.txt"}}) {
        QFile Named(Work + u'/' + QLatin1String(File));
        ASSERT_TRUE(Named.open(QIODevice::WriteOnly));
        Named.close();
        Token.clear();
        qputenv(Variable, "click-7_TIME4242");
        QProcess Process;
        Start(Process, {QLatin1String(File)});
        qunsetenv(Variable);
        ASSERT_TRUE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(Process.exitCode(), 0);
        EXPECT_EQ(Token, "click-7_TIME4242") << Variable;
    }
    EXPECT_EQ(StartupIdTime("click-7_TIME4242"), 4242u);
    EXPECT_EQ(StartupIdTime("no-time"), 0u);
}

// Names that look like toolkit options are names: taken as options, "-platform" naming no platform
// would end the second start at once, and "-stylesheet=" would be taken away.
TEST_F(SecondStart, NamesThatLookLikeToolkitOptionsAreHandedOverAsFiles) {
    const QStringList Names{QStringLiteral("-stylesheet=x.qss"), QStringLiteral("-platform"), QStringLiteral("none")};
    QStringList Expected;
    for (const QString& Name : Names) {
        QFile File(Work + QLatin1Char('/') + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("* { color: red; }\r\n");
        Expected << Work + QLatin1Char('/') + Name;
    }
    QProcess Process;
    Start(Process, Names);
    ASSERT_TRUE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Process.exitCode(), 0);
    EXPECT_TRUE(PumpUntil([&] { return TabFiles(*Form) == Expected; })) << TabFiles(*Form).join(u' ').toStdString();
}

// Names whose bytes are no valid UTF-8, and names with characters beyond the first plane (whose low
// surrogate may look like a stand-in for a byte), keep their bytes from the command line, through the
// hand-over, to the open and the save: the edit lands in that very file and no other file appears.
TEST_F(SecondStart, ANameInNoValidEncodingOrBeyondTheFirstPlaneOpensAndSavesUnderItsOwnBytes) {
    const QByteArray Folder = EncodeFileName(Work);
    // The first three are handed over by a second start, the others come as start-up arguments.
    const QByteArray Names[] = {"caf\xe9.txt", "\xf0\x9f\x93\x9dmemo.txt", "\xf0\x9f\x92\x80.txt", // Latin-1, 📝, 💀
                                "\x93\xfa\x96\x7b.txt", "\xf0\x9f\x98\x80.txt", "\xf0\xa0\xae\xb7.txt"}; // Shift-JIS, 😀, 𠮷
    constexpr int kHandedOver = 3;
    for (const QByteArray& Name : Names) {
        std::ofstream(std::string(Folder + '/' + Name), std::ios::binary) << "old\r\n";
        ASSERT_TRUE(DirectoryEntries(Folder).contains(Name));
    }
    const QByteArrayList Before = DirectoryEntries(Folder);
    // The bytes go on the command line through the shell: the process class would encode the text.
    QProcess Process;
    Start(Process, {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'caf\\351.txt')\" \"$1\" \"$2\""),
                    QStringLiteral(QUILLET2_PROGRAM), QString::fromUtf8(Names[1]), QString::fromUtf8(Names[2])},
          QStringLiteral("/bin/sh"));
    ASSERT_TRUE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(Process.exitCode(), 0);
    QStringList Expected;
    for (const QByteArray& Name : Names)
        Expected << DecodeFileName(Folder + '/' + Name);
    // The others come as start-up arguments, decoded as the program decodes its own.
    ProcessStartupCommandLine(*Form, Expected.mid(kHandedOver));
    ASSERT_TRUE(PumpUntil([&] { return TabFiles(*Form) == Expected; })) << TabFiles(*Form).join(u' ').toStdString();
    const QList<TMorvaEditorSP*> Editors = Form->PageEditors();
    for (int i = 0; i < Editors.size(); ++i) {
        SCOPED_TRACE(Names[i].toHex().toStdString());
        TMorvaEditorSP* Editor = Editors[i];
        ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        EXPECT_TRUE(Editor->FLoadSucceeded) << Editor->FErrorText.toStdString();
        EXPECT_FALSE(Editor->ReadOnly());
        Form->FFirstTab->setCurrentIndex(i);
        Editor->SetSelText("new ");
        ASSERT_TRUE(PumpUntil([&] { return Form->Action(QStringLiteral("ActionFileSave"))->isEnabled(); }));
        Form->Action(QStringLiteral("ActionFileSave"))->trigger();
        EXPECT_FALSE(Editor->Modified);
        std::ifstream Saved(std::string(Folder + '/' + Names[i]), std::ios::binary);
        const std::string Bytes{std::istreambuf_iterator<char>(Saved), std::istreambuf_iterator<char>()};
        EXPECT_EQ(Bytes, "new old\r\n");
    }
    EXPECT_EQ(DirectoryEntries(Folder), Before);
}

TEST_F(SecondStart, OptionsWithRelativeNamesOpenAtTheirLineAndColumnInTheSendersFolder) {
    QFile Lines(Work + QStringLiteral("/lines.txt"));
    ASSERT_TRUE(Lines.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 9; ++i)
        Lines.write("line " + QByteArray::number(i) + "\r\n");
    Lines.close();
    QProcess Process;
    Start(Process, {QStringLiteral("/I=lines.txt=6,4"), QStringLiteral("/G=note.txt->\\<-x->\\<-->\\<-0->\\<-1->\\<-9->\\<-3")});
    ASSERT_TRUE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(Process.exitCode(), 0);
    // The names are opened from the event loop once the sender has been answered.
    const QStringList Expected{Work + QStringLiteral("/lines.txt"), Work + QStringLiteral("/note.txt")};
    ASSERT_TRUE(PumpUntil([&] { return TabFiles(*Form) == Expected; })) << TabFiles(*Form).join(u' ').toStdString();
    const QList<TMorvaEditorSP*> Editors = Form->PageEditors();
    ASSERT_TRUE(PumpUntil([&] { return !Editors[0]->FLoading && !Editors[1]->FLoading; }));
    EXPECT_EQ(Editors[0]->Row(), 5);
    EXPECT_EQ(Editors[0]->Col(), 3);
    EXPECT_EQ(Editors[1]->Row(), 0);
    EXPECT_EQ(Editors[1]->Col(), 2);
    EXPECT_EQ(Editors[1]->FindString(), "x");
}

// A second start of a file that is already open, with edited tabs beside it: the user leaves the
// question open until the second start has gone (it gives up, or is ended), then answers. The second
// start is answered as soon as the names are taken, and no box waits inside the socket's signal, so
// the socket going away while the box is open frees nothing still in use.
TEST_F(SecondStart, AQuestionAboutTheNamesWaitsInTheEventLoopAfterTheSenderWasAnswered) {
    Prefs.FSameFileDialog = true;
    Form->NewEditor(Work + QStringLiteral("/note.txt"));
    for (int i = 0; i < 3; ++i)
        Form->NewEditor(QString())->SetSelText("edited " + std::to_string(i));
    const QList<TMorvaEditorSP*> Editors = Form->PageEditors();
    ASSERT_EQ(Editors.size(), 4);
    ASSERT_TRUE(PumpUntil([&] { return !Editors[0]->FLoading; }));
    Editors[0]->SetSelText("edited note ");

    QProcess Process;
    int Questions = 0;
    bool SenderGoneWhileAsked = false;
    const auto SavedAsk = AskSameFileChoice;
    AskSameFileChoice = [&](TTabEditorBasicForm&, bool) {
        ++Questions;
        // The question runs a loop of its own, as a modal box does, until the second start has gone
        // (ended by the user when it still waits after ten seconds) and a little after.
        QEventLoop Box;
        QElapsedTimer Clock;
        Clock.start();
        bool Killed = false, Ended = false;
        QTimer Poll;
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            if (Process.state() != QProcess::NotRunning) {
                if (!Killed && Clock.elapsed() > 10000) {
                    Killed = true;
                    Process.kill();
                }
            } else if (!Ended) {
                Ended = true;
                QTimer::singleShot(300, &Box, &QEventLoop::quit);
            }
        });
        Poll.start(10);
        Box.exec();
        SenderGoneWhileAsked = !Killed;
        return int(TFormSameFile::ActivateChoice);
    };
    Start(Process, {QStringLiteral("note.txt")});
    const bool Asked = PumpUntil([&] { return Questions > 0 && Process.state() == QProcess::NotRunning; }, 60000);
    AskSameFileChoice = SavedAsk;
    ASSERT_TRUE(Asked);
    EXPECT_EQ(Questions, 1);
    EXPECT_TRUE(SenderGoneWhileAsked);
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Process.exitCode(), 0);
    ASSERT_EQ(Form->PageEditors().size(), 4);
    EXPECT_TRUE(Form->PageEditors()[0]->Modified);
    EXPECT_TRUE(Form->PageEditors()[3]->Modified);
    // The channel still takes the next start.
    QFile Other(Work + QStringLiteral("/other.txt"));
    ASSERT_TRUE(Other.open(QIODevice::WriteOnly));
    Other.close();
    QProcess Next;
    Start(Next, {QStringLiteral("other.txt")});
    ASSERT_TRUE(PumpUntil([&] { return Next.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(Next.exitCode(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Form->PageEditors().size() == 5; }));
}

// The user leaves the large-file question open while a second start hands two names over and ends;
// the names open after the answer, in the order given, whether the answer is Yes or Cancel.
TEST_F(SecondStart, NamesHandedOverDuringTheSizeQuestionOpenInOrderAfterTheAnswer) {
    TQuilletSettingsParts* Parts = MainSettingsForm();
    ASSERT_TRUE(Parts && Parts->UserProp);
    const int SavedLimit = Parts->UserProp->MaxReadSize;
    const auto RestoreLimit = qScopeGuard([&] { Parts->UserProp->MaxReadSize = SavedLimit; });
    Parts->UserProp->MaxReadSize = 1;
    const auto Write = [this](const QString& Name, const QByteArray& Bytes) {
        QFile File(Work + QLatin1Char('/') + Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
    };
    QStringList Expected;
    for (const int Answer : {int(mrYes), int(mrCancel)}) {
        const QString Round = QString::number(Answer);
        const QString Big = QStringLiteral("big") + Round + QStringLiteral(".txt");
        const QStringList Names{QStringLiteral("a") + Round + QStringLiteral(".txt"),
                                QStringLiteral("b") + Round + QStringLiteral(".txt")};
        Write(Big, QByteArray("0123456789abcd\r\n").repeated(70000));
        for (const QString& Name : Names)
            Write(Name, Name.toLatin1() + "\r\n");
        QProcess Process;
        int Questions = 0;
        bool SenderEndedWhileAsked = false;
        Form->ShowNoticeBox = [&](const QString&, int, int) {
            ++Questions;
            // A modal box, as the question is, left open until the second start has ended.
            QDialog Box(Form.get());
            Box.setModal(true);
            Start(Process, Names);
            QTimer Poll;
            QObject::connect(&Poll, &QTimer::timeout, [&] {
                if (Process.state() == QProcess::NotRunning && !SenderEndedWhileAsked) {
                    SenderEndedWhileAsked = true;
                    QTimer::singleShot(300, &Box, &QDialog::reject);
                }
            });
            Poll.start(10);
            QTimer::singleShot(60000, &Box, &QDialog::reject);
            Box.exec();
            return Answer;
        };
        Form->NewEditor(Work + QLatin1Char('/') + Big);
        QStringList Notices;
        Form->ShowNoticeBox = [&Notices](const QString& Text, int, int) {
            Notices << Text;
            return int(mrOk);
        };
        EXPECT_EQ(Questions, 1);
        EXPECT_TRUE(SenderEndedWhileAsked);
        EXPECT_EQ(Process.exitCode(), 0);
        if (Answer == mrYes)
            Expected << Work + QLatin1Char('/') + Big;
        for (const QString& Name : Names)
            Expected << Work + QLatin1Char('/') + Name;
        EXPECT_TRUE(PumpUntil([&] { return TabFiles(*Form) == Expected; })) << TabFiles(*Form).join(u' ').toStdString();
        for (TMorvaEditorSP* Editor : Form->PageEditors())
            ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        EXPECT_TRUE(Notices.isEmpty()) << Notices.join(u'|').toStdString();
        Form->ShowNoticeBox = nullptr;
    }
}

TEST_F(SecondStart, StartsAnInstanceOfItsOwnWhileTheWindowRecords) {
    Form->KeyMacro1->SetControl(Form.get());
    Form->KeyMacro1->StartRecord();
    QProcess Process;
    Start(Process, {QStringLiteral("note.txt")});
    ASSERT_TRUE(PumpUntil([&] { return Asked > 0; }, 60000));
    // Refused, it runs its own window instead of ending.
    EXPECT_FALSE(PumpUntil([&] { return Process.state() == QProcess::NotRunning; }, 2000));
    EXPECT_TRUE(TabFiles(*Form).isEmpty());
    Process.kill();
    Process.waitForFinished(10000);
}

// Blocks come from any process of the user's: one whose text does not end in its NUL is refused
// unanswered, and no name longer than a path can be is taken, so none fills a box or names a tab.
TEST_F(SecondStart, AnUnterminatedBlockOrANameLongerThanAPathOpensNothing) {
    QStringList Notices;
    Form->ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 1;
    };
    // From another thread, as a second process would send, while this one answers.
    const auto Send = [Path = HandOverSocketPath()](const QByteArray& Block) {
        auto Result = std::async(std::launch::async, [&] {
            return SendHandOverFrame(Path, {kHandOverDwData, Block}, 5000, 5000);
        });
        PumpUntil([&] { return Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return Result.get();
    };
    for (const qsizetype Size : {qsizetype(300), qsizetype(kMaxHandOverBlock)})
        EXPECT_EQ(Send(QByteArray(Size, 'A')), THandOverResult::NoServer) << Size;
    // A name one byte under the limit, in folders of names of a length the system takes.
    QString Fits = Work;
    while (Fits.size() < PATH_MAX - 300)
        Fits += u'/' + QString(200, u'd');
    Fits += u'/' + QString(PATH_MAX - 2 - Fits.size(), u'n');
    ASSERT_EQ(EncodeFileName(Fits).size(), PATH_MAX - 1);
    QByteArray Whole(kMaxHandOverBlock, 'A');
    Whole[Whole.size() - 2] = Whole[Whole.size() - 1] = '\0';
    for (const QByteArray& Block :
         {Whole, BuildHandOverBlock(Fits + u'x' + HandOverSeparator()),
          BuildHandOverBlock(QStringLiteral("/I=") + Fits + QStringLiteral("x=3") + HandOverSeparator())})
        EXPECT_EQ(Send(Block), THandOverResult::Delivered);
    PumpFor(300);
    EXPECT_TRUE(Notices.isEmpty()) << Notices.value(0).size();
    EXPECT_EQ(Form->FFirstTab->count(), 0);
    // One byte less is a name: a missing one is said to be missing and opens for the save to create.
    EXPECT_EQ(Send(BuildHandOverBlock(Fits + HandOverSeparator())), THandOverResult::Delivered);
    EXPECT_TRUE(PumpUntil([&] { return TabFiles(*Form) == QStringList{Fits}; })) << Form->FFirstTab->count();
    EXPECT_EQ(Notices.size(), 1);
    Form->ShowNoticeBox = nullptr;
}
