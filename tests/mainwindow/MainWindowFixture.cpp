#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/TaskTray.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "services/OpenerThreads.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/ProgramTitle.h"
#include "settings/SettingsParts.h"
#include "mainwindow/Startup.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

QString WriteTestFile(const QTemporaryDir& Dir, const char* Name, const QByteArray& Bytes) {
    // Joined by hand: the toolkit's join takes a name starting with ':' for one of its resources.
    const QString Path = Dir.path() + u'/' + QString::fromLatin1(Name);
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
    return Path;
}

void MainWindowTest::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
    FSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", Dir.path().toLocal8Bit());
    ReportUnreadablePrefs = [](const QStringList&) {};
    Prefs.FExitStyle = 0;
    Prefs.FOpenLastFiles = 0;
    Prefs.FSetLastFiles = false;
    Prefs.FWatchAcitive = false;
    Prefs.FRowMargin = 0;
    InstanceTitle = GetProgramTitle();
    VariantName = QStringLiteral("Kestrin");
    TrayStart = SilentStart = false;
    StartupPending = StartupRestorePending = false;
    ShutdownPending = SessionEndAgreed = ForcedExit = false;
    // The save flow's own boxes would wait for a click: a failed save is only reported, a question
    // about saving without a backup is answered Cancel.
    FSavedSaveServices = SaveServices();
    SaveServices().ShowError = [](QWidget*, const QString&) {};
    SaveServices().AskYesCancel = [](QWidget*, const QString&) { return mrCancel; };
}

void MainWindowTest::TearDown() {
    CloseForm();
    RemoveTrayIcon();
    qputenv("XDG_RUNTIME_DIR", FSavedRuntime);
    SetRegistryFolder(QString());
    SaveServices() = FSavedSaveServices;
}

void MainWindowTest::CloseForm() {
    if (Form) {
        const auto Editors = Form->findChildren<TMorvaEditorSP*>();
        EXPECT_TRUE(PumpUntil([&] {
            return std::none_of(Editors.begin(), Editors.end(), [](TMorvaEditorSP* E) { return E->FLoading; });
        }));
    }
    Form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TKestMainForm& MainWindowTest::MakeForm() {
    CloseForm();
    Form = std::make_unique<TKestMainForm>();
    Form->AskSaveDocument = [](TMorvaEditorSP*) { return 7; }; // no
    Form->ShowNoticeBox = [](const QString&, int, int) { return 1; }; // no box ever waits for a click
    // The close asks nothing unless a test wants it to: no dialog ever waits for a click.
    Form->AskExitStyle = [] { return 0; };
    Form->AskConfirmExit = [](bool&) { return true; };
    Form->ensurePolished();
    Prefs.FExitConfirmSomeTabs = Prefs.FConfirmSetLastFiles = false;
    return *Form;
}

void MainWindowTest::ShowAndSettle(TKestMainForm& Window) {
    Window.show();
    ASSERT_TRUE(PumpUntil([&] { return Window.FAfterShowDone; }));
}
