/*
 * Turns a request head into the address the proxy judges and, for a plain request, the bytes its
 * host receives. The request line picks the branch: a tunnel yields only an address, GET and HEAD
 * also a rebuilt head. Valid is set last, so each early return means refusal.
 */
#include "tools/PreviewProxyRequest.h"

#include <QList>

TProxyRequest ReadProxyRequest(const QByteArray& Head) {
    TProxyRequest Request;
    const qsizetype LineEnd = Head.indexOf("\r\n");
    const QList<QByteArray> Line = Head.left(LineEnd).split(' ');
    if (LineEnd < 0 || Line.size() != 3 || !(Line[2] == "HTTP/1.1" || Line[2] == "HTTP/1.0"))
        return Request;
    if (Line[0] == "CONNECT") {
        // With the added slash, a target host:443/x gets the path /x/ and fails the test below; a
        // missing port reads as -1 and fails too.
        const QUrl Address(QStringLiteral("https://") + QString::fromLatin1(Line[1]) + u'/', QUrl::StrictMode);
        if (!Address.isValid() || Address.host().isEmpty() || Address.port() <= 0 || Address.path() != QLatin1String("/") ||
            !Address.userInfo().isEmpty())
            return Request;
        Request.Tunnel = true;
        Request.Address = Address;
    } else if (Line[0] == "GET" || Line[0] == "HEAD") {
        const QUrl Address = QUrl::fromEncoded(Line[1], QUrl::StrictMode);
        // Port 0 names no server: connecting to it would fail only once the request had passed.
        if (!Address.isValid() || Address.scheme() != QLatin1String("http") || Address.host().isEmpty() ||
            Address.port(80) <= 0 || !Address.userInfo().isEmpty())
            return Request;
        Request.Address = Address;
        // A target ending in /a?b=1#c leaves /a?b=1; a bare ?b=1 gets its slash below.
        QByteArray Target = Address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!Target.startsWith('/'))
            Target.prepend('/');
        Request.Forward = Line[0] + ' ' + Target + ' ' + Line[2] + "\r\n";
        // The request's own headers, except how the connection is kept: it ends with the answer.
        for (const QByteArray& Header : Head.mid(LineEnd + 2).split('\n')) {
            // Splitting at LF leaves each line its CR, which trimming removes before CR LF is
            // added again.
            const QByteArray Name = Header.left(Header.indexOf(':')).trimmed().toLower();
            if (!Header.trimmed().isEmpty() && Name != "connection" && Name != "proxy-connection" && Name != "keep-alive")
                Request.Forward += Header.trimmed() + "\r\n";
        }
        Request.Forward += "Connection: close\r\n\r\n";
    } else {
        return Request;
    }
    Request.Valid = true;
    return Request;
}
