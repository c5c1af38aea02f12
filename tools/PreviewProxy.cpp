#include "tools/PreviewProxy.h"

#include "tools/PreviewProxyRequest.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>

namespace {

// A request head longer than this is refused.
constexpr qsizetype kLongestHead = 64 * 1024;

// One connection of the engine to the proxy: its request head is read and judged, then the
// request goes to its host and the answer comes back, or the connection is refused.
class TProxyConnection : public QObject {
public:
    TProxyConnection(QTcpSocket* Client, const TPreviewProxy::TAllowed& Allowed, QObject* Parent)
        : QObject(Parent), FClient(Client), FAllowed(Allowed) {
        Client->setParent(this);
        connect(Client, &QTcpSocket::readyRead, this, [this] { ClientRead(); });
        connect(Client, &QTcpSocket::disconnected, this, [this] { Finish(); });
    }

private:
    void ClientRead() {
        if (FUpstream) {
            const QByteArray Data = FClient->readAll();
            // A tunnel carries everything; a plain request is the one request of its connection.
            if (FTunnel && FUpstream->state() == QAbstractSocket::ConnectedState)
                FUpstream->write(Data);
            else if (FTunnel)
                FPending += Data;
            return;
        }
        FHead += FClient->readAll();
        const qsizetype End = FHead.indexOf("\r\n\r\n");
        if (End < 0) {
            if (FHead.size() > kLongestHead)
                Refuse();
            return;
        }
        FPending = FHead.mid(End + 4);
        FHead.truncate(End + 2);
        Judge();
    }

    // Judges the request; a passed one is sent on as soon as its host answers.
    void Judge() {
        const TProxyRequest Request = ReadProxyRequest(FHead);
        if (!Request.Valid || !FAllowed(Request.Address, Request.Tunnel)) {
            Refuse();
            return;
        }
        FTunnel = Request.Tunnel;
        FRequest = Request.Forward;
        FUpstream = new QTcpSocket(this);
        FUpstream->setProxy(QNetworkProxy::NoProxy);
        connect(FUpstream, &QTcpSocket::connected, this, [this] {
            FConnected = true;
            if (FTunnel) {
                FClient->write("HTTP/1.1 200 Connection established\r\n\r\n");
                FUpstream->write(FPending);
            } else {
                FUpstream->write(FRequest);
            }
            FPending.clear();
        });
        connect(FUpstream, &QTcpSocket::readyRead, this, [this] { FClient->write(FUpstream->readAll()); });
        connect(FUpstream, &QTcpSocket::disconnected, this, [this] { Finish(); });
        connect(FUpstream, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (!FConnected)
                Answer("502 Bad Gateway");
            Finish();
        });
        FUpstream->connectToHost(Request.Address.host(), static_cast<quint16>(Request.Address.port(80)));
    }

    void Answer(const char* Status) {
        FClient->write(QByteArray("HTTP/1.1 ") + Status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    void Refuse() {
        Answer("403 Forbidden");
        Finish();
    }

    // Ends both sides once what is written has gone out.
    void Finish() {
        if (FFinished)
            return;
        FFinished = true;
        if (FUpstream) {
            FClient->write(FUpstream->readAll());
            FUpstream->disconnectFromHost();
        }
        FClient->disconnectFromHost();
        deleteLater();
    }

    QTcpSocket* FClient;
    QPointer<QTcpSocket> FUpstream;
    const TPreviewProxy::TAllowed& FAllowed;
    QByteArray FHead, FPending, FRequest;
    bool FTunnel = false, FConnected = false, FFinished = false;
};

} // namespace

TPreviewProxy::TPreviewProxy(TAllowed Allowed, QObject* Parent) : QObject(Parent), FAllowed(std::move(Allowed)) {
    FServer.setProxy(QNetworkProxy::NoProxy);
    connect(&FServer, &QTcpServer::newConnection, this, [this] { Serve(); });
}

bool TPreviewProxy::Listen() { return FServer.listen(QHostAddress::LocalHost); }

void TPreviewProxy::Serve() {
    while (QTcpSocket* Client = FServer.nextPendingConnection())
        new TProxyConnection(Client, FAllowed, this);
}
