/*
 * Starts a tool process and passes texts to it over a local socket whose path comes from the
 * process id. GrepToolAnswers is the shared test: the start polls it until the new tool listens,
 * and the hand-over asks it before sending.
 */
#include "base/greptool/GrepToolLaunch.h"

#include "base/greptool/GrepCommandLine.h"
#include "platform/HandOverFrame.h"
#include "platform/InstanceChannel.h"
#include "platform/LocalSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <unistd.h>

namespace {

// How long a started tool may take to open its socket.
constexpr int kWindowWaitMs = 5000;
constexpr int kPollMs = 50;
// A tool of a moment ago answers at once; a busy one still within this.
constexpr int kAnswerWaitMs = 1000;

} // namespace

bool GrepToolAnswers(long long Process) {
    const QString Path = Process ? GrepToolChannelPath(Process) : QString();
    if (Path.isEmpty() || !QFileInfo::exists(Path))
        return false;
    TSocketHandle Socket;
    switch (ConnectLocalSocket(Path, kAnswerWaitMs, Socket)) {
    case TLocalConnect::Connected:
        // A connection alone does not tell who is listening, so the peer's user id must match this
        // process's.
        return SocketPeerUid(Socket.Get()) == static_cast<long long>(::getuid());
    case TLocalConnect::Refused:
        QFile::remove(Path);
        return false;
    // The socket file stays, because only a refusal is taken as the sign of a dead tool.
    case TLocalConnect::Failed:
        break;
    }
    return false;
}

long long StartGrepToolProcess(const QString& Program) {
    qint64 Process = 0;
    if (!QFileInfo(Program).isAbsolute() || !QFileInfo(Program).isFile())
        return 0;
    if (!QProcess::startDetached(Program, {}, QString(), &Process) || Process <= 0)
        return 0;
    QElapsedTimer Waited;
    Waited.start();
    // The limit is checked only after a failed probe, so the wait can exceed 5000 ms by one probe
    // and one sleep.
    while (!GrepToolAnswers(Process) && Waited.elapsed() < kWindowWaitMs)
        QThread::msleep(kPollMs);
    return Process;
}

bool HandTextToGrepTool(long long Process, const QString& Text) {
    if (!GrepToolAnswers(Process))
        return false;
    const THandOverFrame Frame{kGrepHandOverDwData, BuildHandOverBlock(Text), QDir::currentPath()};
    return SendHandOverFrame(GrepToolChannelPath(Process), Frame) == THandOverResult::Delivered;
}
