#pragma once
// The system's local stream sockets, for the channels between processes of this user: a listening
// socket served on the event loop, and a connecting end whose every wait has a time limit.
// Descriptors are close-on-exec and non-blocking; a write to a peer that went never raises SIGPIPE;
// a call interrupted by a signal is resumed.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QSocketNotifier;

// A descriptor of ours, closed when it goes.
class TSocketHandle {
public:
    TSocketHandle() = default;
    explicit TSocketHandle(int Descriptor) : FDescriptor(Descriptor) {}
    ~TSocketHandle() { Reset(); }
    TSocketHandle(TSocketHandle&& Other) noexcept : FDescriptor(std::exchange(Other.FDescriptor, -1)) {}
    TSocketHandle& operator=(TSocketHandle&& Other) noexcept;
    TSocketHandle(const TSocketHandle&) = delete;
    TSocketHandle& operator=(const TSocketHandle&) = delete;

    int Get() const { return FDescriptor; }
    bool Valid() const { return FDescriptor >= 0; }
    void Reset();

private:
    int FDescriptor = -1;
};

enum class TLocalConnect {
    Connected,
    Refused, // the socket file is there and nobody listens on it
    Failed,  // no such socket, or no answer in time
};

// Connects to the socket at Path, waiting at most TimeoutMs; Socket holds the connection when
// Connected.
TLocalConnect ConnectLocalSocket(const QString& Path, int TimeoutMs, TSocketHandle& Socket);
// Writes the whole of Bytes within TimeoutMs; false when the time ran out or the peer went.
bool SendAll(int Socket, const QByteArray& Bytes, int TimeoutMs);
// Reads one byte within TimeoutMs; false when the time ran out, the peer went or nothing came.
bool ReceiveByte(int Socket, char& Byte, int TimeoutMs);
// Waits at most TimeoutMs for bytes or the peer's end; false when the time ran out.
bool WaitReadable(int Socket, int TimeoutMs);
// Sends Bytes without waiting: what does not fit at once, or finds the peer gone, is dropped.
void SendNow(int Socket, const QByteArray& Bytes);

// How a read without waiting ended.
enum class TReceiveEnd { Drained, PeerEnded };
// Appends what Socket holds to Buffer without waiting, until it holds more than Limit bytes.
TReceiveEnd ReceiveAvailable(int Socket, QByteArray& Buffer, qsizetype Limit);

// A listening socket served on the event loop of the thread that made it.
class TLocalListener {
public:
    TLocalListener();
    ~TLocalListener();
    TLocalListener(const TLocalListener&) = delete;
    TLocalListener& operator=(const TLocalListener&) = delete;

    // Runs when connections wait to be taken with Accept.
    std::function<void()> Pending;

    // Makes the socket file at Path, open to its owner only before anyone can connect, and listens
    // on it. False when the file is there already or the socket cannot be made.
    bool Listen(const QString& Path);
    // Stops listening and removes the socket file.
    void Close();
    bool IsListening() const { return FSocket.Valid(); }
    // The next waiting connection without waiting; an invalid handle when there is none.
    TSocketHandle Accept();

private:
    TSocketHandle FSocket;
    QByteArray FPath;
    std::unique_ptr<QSocketNotifier> FNotifier;
};

// Closes every socket of the process that listens, each file removed: for an end of the process
// that runs no destructor.
void CloseLocalListeners();
