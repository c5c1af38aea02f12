#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder is usable when it is a real folder of ours that nobody else may enter.
bool MakePrivateFolder(const QByteArray& Path) {
    if (::mkdir(Path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat Info {};
    if (::lstat(Path.constData(), &Info) != 0 || !S_ISDIR(Info.st_mode) || Info.st_uid != ::getuid())
        return false;
    if ((Info.st_mode & 077) != 0 && ::chmod(Path.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace

QString UserRuntimeFolder() {
    const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString Folder = !Runtime.isEmpty() && QDir(Runtime).exists()
                               ? Runtime + QStringLiteral("/quillet")
                               : QStringLiteral("/tmp/quillet-%1").arg(::getuid());
    return MakePrivateFolder(QFile::encodeName(Folder)) ? Folder : QString();
}

QString InstanceSocketPath(const QString& Name) {
    const QString Folder = UserRuntimeFolder();
    return Folder.isEmpty() ? QString() : Folder + QLatin1Char('/') + Name + QStringLiteral(".sock");
}

QString GrepToolChannelPath(long long ProcessId) { return InstanceSocketPath(QStringLiteral("sift7-%1").arg(ProcessId)); }

int TInstanceLock::Lock(const QString& Folder, const QString& Name, int Operation) {
    Release();
    if (Folder.isEmpty())
        return ENOENT;
    const QByteArray Path = QFile::encodeName(Folder + QLatin1Char('/') + Name + QStringLiteral(".lock"));
    const int Handle = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Handle < 0)
        return errno;
    int Result;
    do
        Result = ::flock(Handle, Operation);
    while (Result != 0 && errno == EINTR);
    if (Result != 0) {
        const int Error = errno;
        ::close(Handle);
        return Error;
    }
    FHandle = Handle;
    return 0;
}

bool TInstanceLock::Acquire(const QString& Folder, const QString& Name) {
    return Lock(Folder, Name, LOCK_EX | LOCK_NB) != EWOULDBLOCK;
}

bool TInstanceLock::Wait(const QString& Folder, const QString& Name) { return Lock(Folder, Name, LOCK_EX) == 0; }

void TInstanceLock::Release() {
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
}

long long SocketPeerUid(long long SocketDescriptor) {
    struct ucred Credentials {};
    socklen_t Size = sizeof Credentials;
    if (SocketDescriptor < 0 ||
        ::getsockopt(static_cast<int>(SocketDescriptor), SOL_SOCKET, SO_PEERCRED, &Credentials, &Size) != 0)
        return -1;
    return Credentials.uid;
}

// One peer's connection: its socket, the part of its frame that came so far and the time it has left.
class TPeerConnection : public QObject {
public:
    TPeerConnection(TSocketHandle Handle, QObject* Parent)
        : QObject(Parent), Socket(std::move(Handle)), Notifier(Socket.Get(), QSocketNotifier::Read) {
        Timer.setSingleShot(true);
    }
    // Stops serving the peer, closes the socket at once and lets the connection go.
    void Drop() {
        Notifier.setEnabled(false);
        Timer.stop();
        Socket.Reset();
        deleteLater();
    }

    TSocketHandle Socket;
    QSocketNotifier Notifier;
    QTimer Timer;
    QByteArray Frame;
};

THandOverServer::THandOverServer(QObject* Parent) : QObject(Parent) {
    FListener.Pending = [this] { TakeConnection(); };
}

THandOverServer::~THandOverServer() { Close(); }

// Taking the name of a live editor would cut it off from every later start: an existing socket is
// probed first.
bool THandOverServer::Listen(const QString& Path) {
    if (QFileInfo::exists(Path)) {
        TSocketHandle Probe;
        if (ConnectLocalSocket(Path, 1000, Probe) == TLocalConnect::Connected)
            return false; // a live editor owns it
        QFile::remove(Path);
    }
    return FListener.Listen(Path);
}

void THandOverServer::Close() { FListener.Close(); }

bool THandOverServer::IsListening() const { return FListener.IsListening(); }

void THandOverServer::TakeConnection() {
    for (TSocketHandle Socket = FListener.Accept(); Socket.Valid(); Socket = FListener.Accept()) {
        if (PeerUid(Socket.Get()) != static_cast<long long>(::getuid()))
            continue; // closed unread
        auto* Connection = new TPeerConnection(std::move(Socket), this);
        connect(&Connection->Timer, &QTimer::timeout, Connection, &TPeerConnection::Drop);
        connect(&Connection->Notifier, &QSocketNotifier::activated, this, [this, Connection] { ReadFrom(Connection); });
        Connection->Timer.start(ReadTimeoutMs);
    }
}

void THandOverServer::ReadFrom(TPeerConnection* Connection) {
    QByteArray& Buffer = Connection->Frame;
    // Past the largest frame the parser has its answer, so what the peer sends beyond it stays unread.
    const TReceiveEnd End = ReceiveAvailable(Connection->Socket.Get(), Buffer,
                                             kTokenHandOverHeaderSize + qsizetype(kMaxHandOverBlock) +
                                                 kMaxSenderFolder + kMaxActivationToken);
    THandOverFrame Frame;
    qsizetype Consumed = 0;
    switch (ParseHandOverFrame(Buffer, Frame, Consumed, MaxBlock)) {
    case TFrameParse::NeedMore:
        if (End == TReceiveEnd::PeerEnded)
            Connection->Drop();
        return;
    case TFrameParse::Invalid:
        Connection->Drop();
        return;
    case TFrameParse::Complete:
        if (RequireTerminatedText && !HandOverBlockTerminated(Frame.Block)) {
            Connection->Drop();
            return;
        }
        break;
    }
    // One frame per connection: stop reading and the time limit, then answer.
    Buffer.clear();
    Connection->Notifier.setEnabled(false);
    Connection->Timer.stop();
    const int Socket = Connection->Socket.Get();
    const bool Ready = Frame.DwData == AcceptedDwData && IsReady && IsReady();
    SendNow(Socket, QByteArray(1, static_cast<char>(Ready ? THandOverReply::Accepted : THandOverReply::NotReady)));
    if (Ready) {
        // A receiver may run an event loop of its own: the connection (and the server) may go meanwhile.
        QPointer<TPeerConnection> Guard(Connection);
        try {
            if (Received)
                Received(Frame);
        } catch (const std::exception&) {
            // A failed open must not take the channel down.
        }
        if (!Guard)
            return;
        SendNow(Socket, QByteArray(1, static_cast<char>(THandOverReply::Done)));
    }
    Connection->Drop();
}

THandOverResult SendHandOverFrame(const QString& Path, const THandOverFrame& Frame, int AcceptTimeoutMs,
                                  int DoneTimeoutMs) {
    const QByteArray Bytes = EncodeHandOverFrame(Frame);
    if (Bytes.isEmpty())
        return THandOverResult::NoServer;
    TSocketHandle Socket;
    if (ConnectLocalSocket(Path, AcceptTimeoutMs, Socket) != TLocalConnect::Connected)
        return THandOverResult::NoServer;
    // Names go only to an editor of this user.
    if (SocketPeerUid(Socket.Get()) != static_cast<long long>(::getuid()))
        return THandOverResult::NoServer;
    if (!SendAll(Socket.Get(), Bytes, AcceptTimeoutMs))
        return THandOverResult::NoServer;
    char Reply = 0;
    if (!ReceiveByte(Socket.Get(), Reply, AcceptTimeoutMs))
        return THandOverResult::NoServer;
    if (Reply != static_cast<char>(THandOverReply::Accepted))
        return THandOverResult::NotReady;
    WaitReadable(Socket.Get(), DoneTimeoutMs);
    return THandOverResult::Delivered;
}
