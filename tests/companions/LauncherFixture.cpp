#include "tests/companions/LauncherFixture.h"

#include "platform/InstanceChannel.h"
#include "tests/support/EventPump.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <csignal>

void LauncherTest::SetUp() {
    ASSERT_TRUE(Runtime.isValid() && Files.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Runtime.path()));
    LogPath = Runtime.filePath(QStringLiteral("editor.log"));
    qputenv("FAKE_EDITOR_LOG", QFile::encodeName(LogPath));
    // The environment belongs to the whole test process, so a delay set by an earlier test would
    // otherwise still apply here.
    qunsetenv("FAKE_EDITOR_READY_MS");
    qunsetenv("FAKE_EDITOR_EXIT_MS");
}

void LauncherTest::TearDown() {
    // The log also names the editors that a launcher started, whose process ids the test itself
    // never received.
    for (const TEditorRecord& Record : Starts())
        ::kill(pid_t(Record.Pid), SIGTERM);
}

void LauncherTest::StartEditor(const QStringList& Options) {
    qint64 Pid = 0;
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral(FAKE_EDITOR), Options, QString(), &Pid));
    const QString Path = InstanceSocketPath(QString::fromLatin1(kEditorInstanceName));
    for (QDeadlineTimer Deadline(kWaitCapMs); !Deadline.hasExpired(); QThread::msleep(10)) {
        QLocalSocket Probe;
        Probe.connectToServer(Path);
        if (Probe.waitForConnected(1000))
            return;
    }
    FAIL() << "the stand-in editor did not come up";
}

std::vector<TEditorRecord> LauncherTest::Records() const {
    std::vector<TEditorRecord> Result;
    QFile Log(LogPath);
    if (!Log.open(QIODevice::ReadOnly))
        return Result;
    while (!Log.atEnd()) {
        const QJsonObject Entry = QJsonDocument::fromJson(Log.readLine()).object();
        TEditorRecord Record;
        Record.Pid = Entry.value(QStringLiteral("pid")).toInteger();
        // The key decides, not its content: a start without arguments has an empty array, and a
        // hand-over may have an empty text.
        Record.Start = Entry.contains(QStringLiteral("start"));
        for (const QJsonValue& Argument : Entry.value(QStringLiteral("start")).toArray())
            Record.Arguments.append(Argument.toString());
        Record.Text = Entry.value(QStringLiteral("text")).toString();
        Record.Block = Entry.value(QStringLiteral("block")).toInt();
        Record.Folder = Entry.value(QStringLiteral("folder")).toString();
        Result.push_back(Record);
    }
    return Result;
}

std::vector<TEditorRecord> LauncherTest::HandOvers() const {
    std::vector<TEditorRecord> Result;
    for (const TEditorRecord& Record : Records())
        if (!Record.Start)
            Result.push_back(Record);
    return Result;
}

std::vector<TEditorRecord> LauncherTest::Starts() const {
    std::vector<TEditorRecord> Result;
    for (const TEditorRecord& Record : Records())
        if (Record.Start)
            Result.push_back(Record);
    return Result;
}

bool LauncherTest::WaitForExit(qint64 Pid) {
    for (QDeadlineTimer Deadline(kWaitCapMs); !Deadline.hasExpired(); QThread::msleep(10))
        if (::kill(pid_t(Pid), 0) != 0)
            return true;
    return false;
}

TLauncherSettings LauncherTest::Settings() {
    TLauncherSettings Result;
    Result.EditorProgram = QStringLiteral(FAKE_EDITOR);
    Result.PauseMs = 0;
    return Result;
}
