#pragma once
// The proxy on this machine through which the preview's engine reaches every other host, whatever
// asks: a page, a frame, a peer connection. It passes a plain request (GET or HEAD of an http
// address) only when its whole address is allowed, and a tunnel (CONNECT, as an https address or
// a peer connection's relay asks) only to a host and port that an allowed https address names;
// everything else is refused. A passed request goes out alone on its connection.
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class TPreviewProxy : public QObject {
    Q_OBJECT
public:
    // Whether a request for Address may go out; a tunnel asks with "https://host:port/".
    using TAllowed = std::function<bool(const QUrl& Address, bool Tunnel)>;

    TPreviewProxy(TAllowed Allowed, QObject* Parent);
    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool Listen();
    quint16 Port() const { return FServer.serverPort(); }

private:
    void Serve();

    TAllowed FAllowed;
    QTcpServer FServer;
};
