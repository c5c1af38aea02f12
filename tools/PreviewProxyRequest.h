#pragma once
// A request that the preview's engine sends its proxy (tools/PreviewProxy.h), read as far as the
// proxy judges and passes it: a tunnel (CONNECT host:port) or a plain GET or HEAD of an http address.
#include <QByteArray>
#include <QUrl>

struct TProxyRequest {
    bool Valid = false;
    bool Tunnel = false; // CONNECT host:port
    QUrl Address;        // the plain request's address, or "https://host:port/" for a tunnel
    QByteArray Forward;  // a plain request as its host takes it: the path alone, its connection ending with the answer
};

// Reads a request head: the request line and the headers, each ending with CR LF, without the blank
// line after them. Anything else is not valid.
TProxyRequest ReadProxyRequest(const QByteArray& Head);
