#include "companions/Launcher.h"

#include "platform/HandOverFrame.h"
#include "companions/LauncherArguments.h"
#include "platform/ActivationToken.h"

#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QString kLauncherLockName = QStringLiteral("QUILLETA");
// A ready editor answers at once; a busy one still answers within this.
constexpr int kAcceptTimeoutMs = 5000;

bool ProcessExists(qint64 Pid) { return Pid > 0 && (::kill(pid_t(Pid), 0) == 0 || errno == EPERM); }

// Whether an editor of this user takes connections on its socket within TimeoutMs. A socket file
// left by an editor that died takes none.
bool LauncherEditorAnswers(const QString& SocketPath, int TimeoutMs) {
    if (SocketPath.isEmpty())
        return false;
    QLocalSocket Socket;
    Socket.connectToServer(SocketPath);
    return Socket.waitForConnected(TimeoutMs) &&
           SocketPeerUid(Socket.socketDescriptor()) == static_cast<long long>(::getuid());
}

} // namespace

TLauncher::TLauncher(TLauncherSettings Settings, QStringList Arguments, QString StartFolder)
    : FSettings(std::move(Settings)), FArguments(std::move(Arguments)), FStartFolder(std::move(StartFolder)),
      FSocketPath(InstanceSocketPath(QString::fromLatin1(kEditorInstanceName))), FDeadline(Bound()) {}

QDeadlineTimer TLauncher::Bound() const { return QDeadlineTimer(qint64(FSettings.Attempts) * FSettings.IntervalMs); }

int TLauncher::RunLauncher() {
    if (const auto Broken = ArgumentBrokenByHandOver(FArguments)) {
        Fail(QStringLiteral("an argument holds the hand-over separator %1 and cannot be handed over: %2")
                 .arg(QString::fromLatin1(kHandOverArgumentEnd), *Broken));
        return 1;
    }
    TInstanceLock Turn;
    // Without the lock the launcher still runs, only not in turn.
    Turn.Wait(UserRuntimeFolder(), kLauncherLockName);
    FDeadline = Bound(); // the waits for a ready editor are bounded from here
    const bool Done = IsEditorRunning() ? ForwardToEditor(true) : StartEditor(!FArguments.isEmpty());
    Turn.Release();
    if (!FArguments.isEmpty())
        QThread::msleep(FSettings.PauseMs);
    return Done ? 0 : 1;
}

// Asked of the editor's socket, never of its lock: taking the lock even for a moment would make an
// editor starting at that moment believe another one runs.
bool TLauncher::IsEditorRunning() {
    return LauncherEditorAnswers(InstanceSocketPath(QString::fromLatin1(kEditorInstanceName)), kAcceptTimeoutMs);
}

bool TLauncher::ForwardToEditor(bool MayRestart) {
    if (SendArgumentsToEditor() == THandOverResult::Delivered)
        return true;
    for (int Attempt = 0; Attempt < FSettings.Attempts && !FDeadline.hasExpired(); ++Attempt) {
        if (IsEditorRunning()) {
            if (SendArgumentsToEditor() == THandOverResult::Delivered)
                return true;
        } else if (MayRestart) {
            return StartEditor(!FArguments.isEmpty());
        }
        QThread::msleep(FSettings.IntervalMs);
    }
    return Fail(QStringLiteral("no editor took the arguments in time"));
}

bool TLauncher::StartEditor(bool WithArguments) {
    const QStringList Arguments = WithArguments ? QStringList{QStringLiteral("/SILENT")} : QStringList();
    qint64 Pid = 0;
    if (!QProcess::startDetached(FSettings.EditorProgram, Arguments, QString(), &Pid))
        return Fail(QStringLiteral("the editor could not be started: ") + FSettings.EditorProgram);
    if (!WaitUntilListening(Pid))
        return !WithArguments || Fail(QStringLiteral("the editor did not come up in time"));
    return !WithArguments || ForwardToEditor(false);
}

bool TLauncher::WaitUntilListening(qint64 Pid) {
    while (!FDeadline.hasExpired()) {
        if (LauncherEditorAnswers(FSocketPath, std::max(RemainingMs(), 0)))
            return true;
        if (!ProcessExists(Pid))
            return false;
        QThread::msleep(FSettings.IntervalMs);
    }
    return false;
}

THandOverResult TLauncher::SendArgumentsToEditor() {
    return SendCopyData(LauncherHandOverText(FArguments, FStartFolder));
}

THandOverResult TLauncher::SendCopyData(const QString& Text) {
    if (FSocketPath.isEmpty())
        return THandOverResult::NoServer;
    const int AcceptMs = std::clamp(RemainingMs(), 1, kAcceptTimeoutMs);
    return SendHandOverFrame(FSocketPath,
                             {kHandOverDwData, BuildHandOverBlock(Text), FStartFolder, StartActivationToken()}, AcceptMs,
                             FSettings.DoneTimeoutMs);
}

bool TLauncher::Fail(const QString& Text) {
    FError = Text;
    return false;
}
