// A stand-in for the editor in the launcher's tests: it holds the editor's single-instance lock, serves
// the hand-over channel and records, one JSON object a line, in the file named by FAKE_EDITOR_LOG:
//   {"pid": n, "start": [arguments]}                       when it starts
//   {"pid": n, "text": t, "block": bytes, "folder": f}      for each hand-over it takes
// It answers "not ready" for FAKE_EDITOR_READY_MS after its start (-1: always) and ends after
// FAKE_EDITOR_EXIT_MS (default 30 s). The options --ready-after=MS and --exit-after=MS override both.
#include "platform/HandOverFrame.h"
#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

void Record(QJsonObject Entry) {
    Entry.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    QFile Log(qEnvironmentVariable("FAKE_EDITOR_LOG"));
    if (Log.open(QIODevice::Append))
        Log.write(QJsonDocument(Entry).toJson(QJsonDocument::Compact) + '\n');
}

int Option(const QStringList& Arguments, const QString& Name, const char* Variable, int Default) {
    for (const QString& Argument : Arguments)
        if (Argument.startsWith(Name))
            return Argument.mid(Name.size()).toInt();
    bool Ok = false;
    const int Value = qEnvironmentVariableIntValue(Variable, &Ok);
    return Ok ? Value : Default;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments().mid(1);
    const int ReadyAfter = Option(Arguments, QStringLiteral("--ready-after="), "FAKE_EDITOR_READY_MS", 0);
    const int ExitAfter = Option(Arguments, QStringLiteral("--exit-after="), "FAKE_EDITOR_EXIT_MS", 30000);
    const QString Name = QString::fromLatin1(kEditorInstanceName);
    TInstanceLock Lock;
    if (!Lock.Acquire(UserRuntimeFolder(), Name))
        return 3;
    Record({{QStringLiteral("start"), QJsonArray::fromStringList(Arguments)}});
    QElapsedTimer Clock;
    Clock.start();
    THandOverServer Server;
    Server.IsReady = [&] { return ReadyAfter >= 0 && Clock.elapsed() >= ReadyAfter; };
    Server.Received = [](const THandOverFrame& Frame) {
        Record({{QStringLiteral("text"), HandOverBlockText(Frame.Block)},
                {QStringLiteral("block"), int(Frame.Block.size())},
                {QStringLiteral("folder"), Frame.SenderFolder}});
    };
    if (!Server.Listen(InstanceSocketPath(Name)))
        return 4;
    QTimer::singleShot(ExitAfter, &App, &QCoreApplication::quit);
    return App.exec();
}
