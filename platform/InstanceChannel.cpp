#include "platform/InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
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

constexpr qsizetype kReadChunk = 64 * 1024;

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

THandOverServer::THandOverServer(QObject* Parent) : QObject(Parent), FServer(new QLocalServer(this)) {
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &THandOverServer::TakeConnection);
}

THandOverServer::~THandOverServer() { Close(); }

// The server is made under a temporary name and renamed into place, which would take the name from
// a live editor: an existing socket is probed first.
bool THandOverServer::Listen(const QString& Path) {
    if (QFileInfo::exists(Path)) {
        QLocalSocket Probe;
        Probe.connectToServer(Path);
        if (Probe.waitForConnected(1000))
            return false; // a live editor owns it
        QLocalServer::removeServer(Path);
    }
    return FServer->listen(Path);
}

void THandOverServer::Close() {
    if (FServer->isListening())
        FServer->close();
}

bool THandOverServer::IsListening() const { return FServer->isListening(); }

void THandOverServer::TakeConnection() {
    while (QLocalSocket* Socket = FServer->nextPendingConnection()) {
        connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
        if (PeerUid(Socket->socketDescriptor()) != static_cast<long long>(::getuid())) {
            Socket->abort();
            Socket->deleteLater();
            continue;
        }
        auto* Timer = new QTimer(Socket);
        Timer->setSingleShot(true);
        connect(Timer, &QTimer::timeout, Socket, [Socket] { Socket->abort(); });
        Timer->start(ReadTimeoutMs);
        Socket->setProperty("frame", QByteArray());
        connect(Socket, &QLocalSocket::readyRead, this, [this, Socket] { ReadFrom(Socket); });
        if (Socket->bytesAvailable() > 0)
            ReadFrom(Socket);
    }
}

void THandOverServer::ReadFrom(QLocalSocket* Socket) {
    QByteArray Buffer = Socket->property("frame").toByteArray();
    while (Socket->bytesAvailable() > 0 && Buffer.size() <= kHandOverHeaderSize + qsizetype(kMaxHandOverBlock))
        Buffer += Socket->read(kReadChunk);
    THandOverFrame Frame;
    qsizetype Consumed = 0;
    switch (ParseHandOverFrame(Buffer, Frame, Consumed, MaxBlock)) {
    case TFrameParse::NeedMore:
        Socket->setProperty("frame", Buffer);
        return;
    case TFrameParse::Invalid:
        Socket->abort();
        return;
    case TFrameParse::Complete:
        if (RequireTerminatedText && !HandOverBlockTerminated(Frame.Block)) {
            Socket->abort();
            return;
        }
        break;
    }
    // One frame per connection: stop reading and the time limit, then answer.
    Socket->setProperty("frame", QByteArray());
    disconnect(Socket, &QLocalSocket::readyRead, this, nullptr);
    for (QTimer* Timer : Socket->findChildren<QTimer*>())
        Timer->stop();
    const bool Ready = Frame.DwData == AcceptedDwData && IsReady && IsReady();
    const char First = static_cast<char>(Ready ? THandOverReply::Accepted : THandOverReply::NotReady);
    Socket->write(&First, 1);
    Socket->flush();
    if (Ready) {
        // A receiver may run an event loop of its own: the socket may go meanwhile.
        QPointer<QLocalSocket> Guard(Socket);
        try {
            if (Received)
                Received(Frame);
        } catch (const std::exception&) {
            // A failed open must not take the channel down.
        }
        if (!Guard)
            return;
        const char Done = static_cast<char>(THandOverReply::Done);
        Socket->write(&Done, 1);
        Socket->flush();
    }
    Socket->disconnectFromServer();
}

THandOverResult SendHandOverFrame(const QString& Path, const THandOverFrame& Frame, int AcceptTimeoutMs,
                                  int DoneTimeoutMs) {
    const QByteArray Bytes = EncodeHandOverFrame(Frame);
    if (Bytes.isEmpty())
        return THandOverResult::NoServer;
    QLocalSocket Socket;
    Socket.connectToServer(Path);
    if (!Socket.waitForConnected(AcceptTimeoutMs))
        return THandOverResult::NoServer;
    // Names go only to an editor of this user.
    if (SocketPeerUid(Socket.socketDescriptor()) != static_cast<long long>(::getuid()))
        return THandOverResult::NoServer;
    Socket.write(Bytes);
    if (!Socket.waitForBytesWritten(AcceptTimeoutMs))
        return THandOverResult::NoServer;
    char Reply = 0;
    if (Socket.bytesAvailable() == 0 && !Socket.waitForReadyRead(AcceptTimeoutMs))
        return THandOverResult::NoServer;
    if (Socket.read(&Reply, 1) != 1)
        return THandOverResult::NoServer;
    if (Reply != static_cast<char>(THandOverReply::Accepted))
        return THandOverResult::NotReady;
    if (Socket.bytesAvailable() == 0)
        Socket.waitForReadyRead(DoneTimeoutMs);
    return THandOverResult::Delivered;
}
