#include "platform/LocalSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <vector>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr qsizetype kReadChunk = 64 * 1024;
// How long a connection waits between tries while the listener's queue is full.
constexpr int kQueueFullPauseMs = 10;

// The address of Path; false when the path does not fit.
bool LocalAddress(const QByteArray& Path, sockaddr_un& Address) {
    Address = {};
    Address.sun_family = AF_UNIX;
    if (Path.isEmpty() || std::size_t(Path.size()) >= sizeof Address.sun_path)
        return false;
    std::memcpy(Address.sun_path, Path.constData(), std::size_t(Path.size()));
    return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits for Events on Socket until Deadline; false when the time ran out or the wait failed.
bool WaitFor(int Socket, short Events, const QDeadlineTimer& Deadline) {
    for (;;) {
        pollfd Entry{Socket, Events, 0};
        const int Result = ::poll(&Entry, 1, int(Deadline.remainingTime()));
        if (Result > 0)
            return true;
        if (Result == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

TSocketHandle& TSocketHandle::operator=(TSocketHandle&& Other) noexcept {
    if (this != &Other) {
        Reset();
        FDescriptor = std::exchange(Other.FDescriptor, -1);
    }
    return *this;
}

void TSocketHandle::Reset() {
    if (FDescriptor >= 0)
        ::close(std::exchange(FDescriptor, -1));
}

TLocalConnect ConnectLocalSocket(const QString& Path, int TimeoutMs, TSocketHandle& Socket) {
    Socket.Reset();
    sockaddr_un Address;
    if (!LocalAddress(QFile::encodeName(Path), Address))
        return TLocalConnect::Failed;
    TSocketHandle Candidate(NewSocket());
    if (!Candidate.Valid())
        return TLocalConnect::Failed;
    const QDeadlineTimer Deadline(TimeoutMs);
    for (;;) {
        if (::connect(Candidate.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == ECONNREFUSED)
            return TLocalConnect::Refused;
        if (errno == EAGAIN && !Deadline.hasExpired()) {
            ::poll(nullptr, 0, int(std::min<qint64>(kQueueFullPauseMs, Deadline.remainingTime())));
            continue;
        }
        if (errno != EINPROGRESS || !WaitFor(Candidate.Get(), POLLOUT, Deadline))
            return TLocalConnect::Failed;
        int Error = 0;
        socklen_t Size = sizeof Error;
        if (::getsockopt(Candidate.Get(), SOL_SOCKET, SO_ERROR, &Error, &Size) != 0 || Error != 0)
            return Error == ECONNREFUSED ? TLocalConnect::Refused : TLocalConnect::Failed;
        break;
    }
    Socket = std::move(Candidate);
    return TLocalConnect::Connected;
}

bool SendAll(int Socket, const QByteArray& Bytes, int TimeoutMs) {
    const QDeadlineTimer Deadline(TimeoutMs);
    qsizetype Sent = 0;
    while (Sent < Bytes.size()) {
        const ssize_t Result = ::send(Socket, Bytes.constData() + Sent, std::size_t(Bytes.size() - Sent), MSG_NOSIGNAL);
        if (Result > 0)
            Sent += Result;
        else if (Result < 0 && errno == EINTR)
            continue;
        else if (Result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(Socket, POLLOUT, Deadline))
                return false;
        } else
            return false;
    }
    return true;
}

bool ReceiveByte(int Socket, char& Byte, int TimeoutMs) {
    const QDeadlineTimer Deadline(TimeoutMs);
    for (;;) {
        const ssize_t Result = ::recv(Socket, &Byte, 1, 0);
        if (Result == 1)
            return true;
        if (Result == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (errno != EINTR && !WaitFor(Socket, POLLIN, Deadline))
            return false;
    }
}

bool WaitReadable(int Socket, int TimeoutMs) { return WaitFor(Socket, POLLIN, QDeadlineTimer(TimeoutMs)); }

void SendNow(int Socket, const QByteArray& Bytes) {
    while (::send(Socket, Bytes.constData(), std::size_t(Bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
           errno == EINTR) {
    }
}

TReceiveEnd ReceiveAvailable(int Socket, QByteArray& Buffer, qsizetype Limit) {
    char Chunk[kReadChunk];
    while (Buffer.size() <= Limit) {
        const ssize_t Result = ::recv(Socket, Chunk, sizeof Chunk, MSG_DONTWAIT);
        if (Result > 0)
            Buffer.append(Chunk, Result);
        else if (Result < 0 && errno == EINTR)
            continue;
        else if (Result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return TReceiveEnd::Drained;
        else
            return TReceiveEnd::PeerEnded;
    }
    return TReceiveEnd::Drained;
}

namespace {
// The listeners of the process that listen now.
std::vector<TLocalListener*>& Listening() {
    static std::vector<TLocalListener*> Listeners;
    return Listeners;
}
} // namespace

TLocalListener::TLocalListener() = default;

TLocalListener::~TLocalListener() { Close(); }

bool TLocalListener::Listen(const QString& Path) {
    Close();
    // The socket is made and closed to others under a name of its own, and takes its real name only
    // once it listens: a peer that finds the name always finds someone listening, and never takes
    // the file for one left by a dead process while it is being set up.
    static std::atomic<unsigned> Made{0};
    const QByteArray Name = QFile::encodeName(Path);
    const QByteArray Preparing =
        Name + ".new-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(Made.fetch_add(1));
    sockaddr_un Address;
    if (!LocalAddress(Preparing, Address)) // longer than the name, which then fits too
        return false;
    TSocketHandle Socket(NewSocket());
    if (!Socket.Valid() || ::bind(Socket.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof Address) != 0)
        return false;
    // Nobody can connect before listen: the file is closed to others before that.
    const bool Named = ::chmod(Preparing.constData(), 0600) == 0 && ::listen(Socket.Get(), SOMAXCONN) == 0 &&
                       ::link(Preparing.constData(), Name.constData()) == 0;
    ::unlink(Preparing.constData());
    if (!Named)
        return false;
    FSocket = std::move(Socket);
    FPath = Name;
    FNotifier = std::make_unique<QSocketNotifier>(FSocket.Get(), QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] {
        if (Pending)
            Pending();
    });
    Listening().push_back(this);
    return true;
}

void TLocalListener::Close() {
    if (!FSocket.Valid())
        return;
    // The name goes first, so that no peer finds it with nobody listening.
    ::unlink(FPath.constData());
    FPath.clear();
    FNotifier.reset();
    FSocket.Reset();
    std::erase(Listening(), this);
}

void CloseLocalListeners() {
    while (!Listening().empty())
        Listening().back()->Close();
}

TSocketHandle TLocalListener::Accept() {
    for (;;) {
        const int Connection = ::accept4(FSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (Connection >= 0)
            return TSocketHandle(Connection);
        if (errno != EINTR && errno != ECONNABORTED)
            return TSocketHandle();
    }
}
