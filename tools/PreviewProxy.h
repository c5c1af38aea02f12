#pragma once
// The proxy on this machine through which the preview's engine reaches every other host, whatever
// asks: a page, a frame, a peer connection. It passes a plain request (GET or HEAD of an http
// address) only when its whole address is allowed, and a tunnel (CONNECT, as an https address asks)
// only to a host and port where an allowed https load waits for one, and only while what the engine
// sends through it is a secure connection's handshake; everything else is refused. A passed request
// goes out alone on its connection.
//
// Only the preview's engine may use it: the port is on 127.0.0.1, where any process of the machine
// can reach it, so a connection from a socket of another user is closed as soon as it is accepted.
// What any other client costs the program is bounded: at most a fixed number of connections at a
// time (more are closed at once), and a request head that has not fully arrived within a few
// seconds, or grows too long, ends its connection.
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// The user owning the other end of a connection on this machine, as the system's socket table says;
// -1 when it does not say. Failure says why the table could not be asked at all (empty when it was).
long long TcpPeerOwner(const QTcpSocket& Connection, QString& Failure);

class TPreviewProxy : public QObject {
    Q_OBJECT
public:
    // Whether a request for Address may go out; a tunnel asks with "https://host:port/".
    using TAllowed = std::function<bool(const QUrl& Address, bool Tunnel)>;

    // The connections open at once, the time a request head may take and its longest size.
    static constexpr int kMostConnections = 64;
    static constexpr int kHeadDeadlineMs = 5000;
    static constexpr qsizetype kLongestHead = 64 * 1024;

    // Serves the connections of the user Owner: this process's own user unless another is named.
    TPreviewProxy(TAllowed Allowed, QObject* Parent, long long Owner = -1);
    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool Listen();
    quint16 Port() const { return FServer.serverPort(); }
    // Why nothing passes: the proxy could not listen, or the system would not say whose a connection
    // is, so every one is refused; empty while it serves.
    QString Unavailable() const { return FUnavailable; }
    // Replaceable so that tests can play a system that cannot say.
    std::function<long long(const QTcpSocket& Connection, QString& Failure)> PeerOwnerOf = TcpPeerOwner;

signals:
    // The proxy stopped passing anything, for the reason given; said once.
    void BecameUnavailable(const QString& Why);

private:
    void Serve();
    void MarkUnavailable(const QString& Why);

    TAllowed FAllowed;
    long long FOwner;
    QTcpServer FServer;
    int FOpen = 0; // connections being served
    QString FUnavailable;
};
