#include "tools/PreviewProxy.h"

#include "tools/PreviewProxyRequest.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long a refused or finished connection may take to hand its last answer over before it is cut.
constexpr int kCloseDeadlineMs = 5000;

// A secure connection starts with a handshake record: what goes through a tunnel must, as an https
// load's does, so that a tunnel a peer connection asks for carries nothing of its own.
constexpr char kHandshakeRecord = 0x16;

// One connection of the engine to the proxy: its request head is read and judged, then the
// request goes to its host and the answer comes back, or the connection is refused.
class TProxyConnection : public QObject {
public:
    TProxyConnection(QTcpSocket* Client, TPreviewProxy& Proxy, const TPreviewProxy::TAllowed& Allowed)
        : QObject(&Proxy), FClient(Client), FAllowed(Allowed) {
        Client->setParent(this);
        connect(Client, &QTcpSocket::readyRead, this, [this] { ClientRead(); });
        connect(Client, &QTcpSocket::disconnected, this, [this] { Finish(); });
        // The whole head must come soon: a client that sends nothing, or drips it, is cut.
        FHeadDeadline.setSingleShot(true);
        connect(&FHeadDeadline, &QTimer::timeout, this, [this] { Cut(); });
        FHeadDeadline.start(TPreviewProxy::kHeadDeadlineMs);
    }

private:
    void ClientRead() {
        if (FFinished) {
            FClient->readAll();
            return;
        }
        if (FUpstream) {
            // A tunnel carries everything; a plain request is the one request of its connection.
            const QByteArray Data = FClient->readAll();
            if (FTunnel && FConnected)
                Tunnel(Data);
            else if (FTunnel)
                FPending += Data;
            return;
        }
        FHead += FClient->read(TPreviewProxy::kLongestHead + 4 - FHead.size());
        const qsizetype End = FHead.indexOf("\r\n\r\n");
        if (End < 0) {
            if (FHead.size() > TPreviewProxy::kLongestHead)
                Refuse("431 Request Header Fields Too Large");
            return;
        }
        FHeadDeadline.stop();
        FPending = FHead.mid(End + 4);
        FHead.truncate(End + 2);
        Judge();
    }

    // Sends what the client wrote into its tunnel on: only what starts as a secure connection does.
    void Tunnel(const QByteArray& Data) {
        if (Data.isEmpty())
            return;
        if (!FTunnelChecked) {
            FTunnelChecked = true;
            if (Data.front() != kHandshakeRecord) {
                Cut();
                return;
            }
        }
        FUpstream->write(Data);
    }

    // Judges the request; a passed one is sent on as soon as its host answers.
    void Judge() {
        const TProxyRequest Request = ReadProxyRequest(FHead);
        if (!Request.Valid || !FAllowed(Request.Address, Request.Tunnel)) {
            Refuse("403 Forbidden");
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
                Tunnel(std::exchange(FPending, QByteArray()));
            } else {
                FUpstream->write(FRequest);
            }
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

    void Refuse(const char* Status) {
        Answer(Status);
        Finish();
    }

    // Ends the connection at once, with nothing more said.
    void Cut() {
        FFinished = true;
        if (FUpstream)
            FUpstream->abort();
        FClient->abort();
        deleteLater();
    }

    // Ends both sides once what is written has gone out: the connection goes when its client has
    // taken the last answer and closed, or when the client is slower than that.
    void Finish() {
        if (FFinished)
            return;
        FFinished = true;
        FHeadDeadline.stop();
        if (FUpstream) {
            FClient->write(FUpstream->readAll());
            FUpstream->disconnectFromHost();
        }
        FClient->disconnectFromHost();
        if (FClient->state() == QAbstractSocket::UnconnectedState) {
            deleteLater();
            return;
        }
        connect(FClient, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        QTimer::singleShot(kCloseDeadlineMs, this, [this] { Cut(); });
    }

    QTcpSocket* FClient;
    const TPreviewProxy::TAllowed& FAllowed;
    QPointer<QTcpSocket> FUpstream;
    QTimer FHeadDeadline;
    QByteArray FHead, FPending, FRequest;
    bool FTunnel = false, FTunnelChecked = false, FConnected = false, FFinished = false;
};

// What the system said when Call failed, for the user.
QString SystemFailure(const char* Call) {
    return QStringLiteral("%1: %2").arg(QLatin1String(Call), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

long long TcpPeerOwner(const QTcpSocket& Connection, QString& Failure) {
    Failure.clear();
    const int Table = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (Table < 0) {
        Failure = SystemFailure("socket");
        return -1;
    }
    struct {
        nlmsghdr Header;
        inet_diag_req_v2 Request;
    } Ask{};
    Ask.Header.nlmsg_len = sizeof Ask;
    Ask.Header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    Ask.Header.nlmsg_flags = NLM_F_REQUEST;
    Ask.Request.sdiag_family = AF_INET;
    Ask.Request.sdiag_protocol = IPPROTO_TCP;
    Ask.Request.idiag_states = ~0u;
    // The other end's socket: its own address is the source, the proxy's the destination.
    Ask.Request.id.idiag_sport = htons(Connection.peerPort());
    Ask.Request.id.idiag_dport = htons(Connection.localPort());
    Ask.Request.id.idiag_src[0] = htonl(Connection.peerAddress().toIPv4Address());
    Ask.Request.id.idiag_dst[0] = htonl(Connection.localAddress().toIPv4Address());
    Ask.Request.id.idiag_cookie[0] = Ask.Request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl Kernel{};
    Kernel.nl_family = AF_NETLINK;
    long long Owner = -1;
    if (sendto(Table, &Ask, sizeof Ask, 0, reinterpret_cast<const sockaddr*>(&Kernel), sizeof Kernel) == sizeof Ask) {
        // The system answers within the request: the answer waits already.
        alignas(nlmsghdr) char Answer[4096];
        const ssize_t Size = recv(Table, Answer, sizeof Answer, MSG_DONTWAIT);
        const auto* Header = reinterpret_cast<const nlmsghdr*>(Answer);
        if (Size < 0)
            Failure = SystemFailure("recv");
        else if (Size > 0 && NLMSG_OK(Header, static_cast<unsigned>(Size)) && Header->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
                 Header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg)))
            Owner = static_cast<const inet_diag_msg*>(NLMSG_DATA(Header))->idiag_uid;
    } else {
        Failure = SystemFailure("sendto");
    }
    close(Table);
    return Owner;
}

TPreviewProxy::TPreviewProxy(TAllowed Allowed, QObject* Parent, long long Owner)
    : QObject(Parent), FAllowed(std::move(Allowed)), FOwner(Owner < 0 ? static_cast<long long>(geteuid()) : Owner) {
    FServer.setProxy(QNetworkProxy::NoProxy);
    connect(&FServer, &QTcpServer::newConnection, this, [this] { Serve(); });
}

bool TPreviewProxy::Listen() {
    if (FServer.listen(QHostAddress::LocalHost))
        return true;
    MarkUnavailable(QStringLiteral("中継するポートを開けません（%1）").arg(FServer.errorString()));
    return false;
}

void TPreviewProxy::MarkUnavailable(const QString& Why) {
    if (!FUnavailable.isEmpty())
        return;
    FUnavailable = Why;
    emit BecameUnavailable(Why);
}

void TPreviewProxy::Serve() {
    while (QTcpSocket* Client = FServer.nextPendingConnection()) {
        QString Failure;
        const long long Owner = FOpen < kMostConnections ? PeerOwnerOf(*Client, Failure) : -1;
        // A connection nobody can vouch for is refused like another user's; the user is told why.
        if (!Failure.isEmpty())
            MarkUnavailable(QStringLiteral("接続元のユーザーを確かめられません（%1）").arg(Failure));
        if (Owner != FOwner) {
            // Refused at once: it keeps nothing of the program's.
            Client->abort();
            delete Client;
            continue;
        }
        ++FOpen;
        auto* Connection = new TProxyConnection(Client, *this, FAllowed);
        connect(Connection, &QObject::destroyed, this, [this] { --FOpen; });
    }
}
