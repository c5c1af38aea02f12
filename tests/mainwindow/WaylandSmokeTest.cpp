// The editor program natively on a Wayland compositor (weston, headless): it starts, a second start
// hands it a file and ends, and the end of the session by SIGTERM stores the settings and ends it
// without a question, with nothing on standard error from the toolkit's Wayland platform.
#include "tests/mainwindow/EditorProgramFixture.h"
#include "tests/support/WestonServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

class WaylandSession : public EditorProgramTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeHome({"data", "config", "work"});
        QString Error;
        if (!Weston.Start(Error))
            GTEST_SKIP() << "no Wayland compositor to run on: " << Error.toStdString();
    }
    void Start(QProcess& Editor, const QStringList& Arguments, const QString& ActivationToken = {}) {
        QProcessEnvironment Environment = ProgramEnvironment();
        // The toolkit's Wayland platform leaves its connection's objects at exit; the programs' own
        // leaks are looked for on the other platforms.
        Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           Environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        if (!ActivationToken.isEmpty())
            Environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), ActivationToken);
        Weston.UseIn(Environment);
        Editor.setProcessEnvironment(Environment);
        Editor.setWorkingDirectory(Path("work"));
        Editor.start(QStringLiteral(QUILLET2_PROGRAM), Arguments);
        ASSERT_TRUE(Editor.waitForStarted(10000));
    }

    WestonServer Weston{Dir.filePath(QStringLiteral("runtime"))};
};

TEST_F(WaylandSession, StartsTakesAHandOverAndEndsOnSigterm) {
    QFile Note(Path("work/note.txt"));
    ASSERT_TRUE(Note.open(QIODevice::WriteOnly));
    Note.write("\x93\xfa\x96\x7b\r\n");
    Note.close();

    Start(First, {});
    const QString Socket = Weston.RuntimeFolder() + QStringLiteral("/quillet/Kestrin.sock");
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo::exists(Socket) || First.state() != QProcess::Running; }, 60000));
    ASSERT_EQ(First.state(), QProcess::Running) << First.readAllStandardError().toStdString();
    // The window shows after the socket listens; until then a second start would run on its own.
    PumpFor(2000);

    // A second start finds the running editor, hands it the file with the token of the click that
    // started it, and ends.
    Start(Second, {QStringLiteral("note.txt")}, QStringLiteral("weston-click-1"));
    ASSERT_TRUE(PumpUntil([&] { return Second.state() == QProcess::NotRunning; }, 60000))
        << "the second start opened a window of its own";
    EXPECT_EQ(Second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Second.exitCode(), 0) << Second.readAllStandardError().toStdString();
    ASSERT_EQ(First.state(), QProcess::Running);

    // The end of the session: the settings are stored and the editor ends by itself.
    ASSERT_FALSE(ExitSettingsStored());
    First.terminate();
    ASSERT_TRUE(First.waitForFinished(30000));
    EXPECT_EQ(First.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(First.exitCode(), 128 + SIGTERM);
    EXPECT_TRUE(ExitSettingsStored()) << "no settings written";
    const QString Errors = QString::fromLocal8Bit(First.readAllStandardError() + Second.readAllStandardError());
    EXPECT_FALSE(Errors.contains(QStringLiteral("qt.qpa"))) << Errors.toStdString();
}

} // namespace
