// The launcher's hand-over, timed from the start of its process to the moment the editor's end of the
// channel has the names, so the pause the launcher makes after a hand-over is left out. This program
// holds the editor's lock and serves the channel itself, answering at once. Beside it: a second start
// of the editor, which hands its names over by itself. Run it with XDG_RUNTIME_DIR pointing at a
// scratch folder. Prints, in seconds:
//   handover=<median of 20 launchers one after another> peer=<median of 5 second editor starts>
//   each50=<50 launchers started at once: the time until the last was taken, per launcher>
//   lost=<launchers of the 50 whose names did not arrive or that ended with an error>
//
//     LauncherBench FILE
#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTimeoutMs = 60000;

class TBenchEditor {
public:
    TBenchEditor() {
        Server.IsReady = [] { return true; };
        Server.Received = [this](const THandOverFrame&) {
            ++Taken;
            LastTaken = Clock.nsecsElapsed();
            if (Taken >= Expected)
                Loop.quit();
        };
        Clock.start();
    }
    bool Listen() {
        const QString Name = QString::fromLatin1(kEditorInstanceName);
        return Lock.Acquire(UserRuntimeFolder(), Name) && Lock.Held() && Server.Listen(InstanceSocketPath(Name));
    }
    // Starts Count copies of Program with Arguments at once; the seconds until all were taken, or -1.
    double Run(const QString& Program, const QStringList& Arguments, int Count,
               std::vector<std::unique_ptr<QProcess>>& Processes) {
        Taken = 0;
        Expected = Count;
        const qint64 Start = Clock.nsecsElapsed();
        for (int i = 0; i < Count; ++i) {
            Processes.push_back(std::make_unique<QProcess>());
            Processes.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            Processes.back()->start(Program, Arguments);
        }
        QTimer Limit;
        Limit.setSingleShot(true);
        QObject::connect(&Limit, &QTimer::timeout, &Loop, &QEventLoop::quit);
        Limit.start(kTimeoutMs);
        if (Taken < Expected)
            Loop.exec();
        return Taken >= Expected ? double(LastTaken - Start) / 1e9 : -1;
    }
    int Taken = 0;

private:
    TInstanceLock Lock;
    THandOverServer Server;
    QElapsedTimer Clock;
    QEventLoop Loop;
    int Expected = 0;
    qint64 LastTaken = 0;
};

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// Each of Count runs of one program, one after another.
double MedianOf(TBenchEditor& Editor, const QString& Program, const QStringList& Arguments, int Count,
                std::vector<std::unique_ptr<QProcess>>& Processes) {
    std::vector<double> Seconds;
    for (int i = 0; i < Count; ++i) {
        const double Time = Editor.Run(Program, Arguments, 1, Processes);
        if (Time < 0)
            return -1;
        Seconds.push_back(Time);
    }
    return Median(Seconds);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    const QStringList Arguments = QCoreApplication::arguments();
    if (Arguments.size() != 2) {
        std::fputs("usage: LauncherBench FILE\n", stderr);
        return 2;
    }
    const QString Folder = QCoreApplication::applicationDirPath();
    const QString Launcher = Folder + QStringLiteral("/Quillet"), Editor2 = Folder + QStringLiteral("/Quillet2");
    TBenchEditor Editor;
    if (!Editor.Listen()) {
        std::fputs("LauncherBench: the editor's lock or socket is taken\n", stderr);
        return 1;
    }
    std::vector<std::unique_ptr<QProcess>> Processes;
    const double Handover = MedianOf(Editor, Launcher, {Arguments[1]}, 20, Processes);
    const double Peer = MedianOf(Editor, Editor2, {Arguments[1]}, 5, Processes);
    std::vector<std::unique_ptr<QProcess>> Many;
    const double All = Editor.Run(Launcher, {Arguments[1]}, 50, Many);
    int Lost = 50 - Editor.Taken;
    for (auto& Process : Many)
        if (!Process->waitForFinished(kTimeoutMs) || Process->exitStatus() != QProcess::NormalExit ||
            Process->exitCode() != 0)
            ++Lost;
    for (auto& Process : Processes)
        Process->waitForFinished(kTimeoutMs);
    if (Handover < 0 || Peer < 0) {
        std::fputs("LauncherBench: a hand-over did not arrive\n", stderr);
        return 1;
    }
    std::printf("handover=%.4f peer=%.4f each50=%.4f lost=%d\n", Handover, Peer, All < 0 ? -1.0 : All / 50, Lost);
    return 0;
}
