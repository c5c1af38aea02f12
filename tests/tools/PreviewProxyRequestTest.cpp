// The requests the preview's proxy reads: a tunnel by host and port, a plain GET or HEAD of an http
// address sent on with its path alone and a connection that ends with the answer; nothing else.
#include "tools/PreviewProxyRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyRequest, APlainRequestGoesOnWithItsPathAndItsOwnHeadersOnly) {
    const TProxyRequest Request = ReadProxyRequest("GET http://h.example:8080/a/b.png?x=1#top HTTP/1.1\r\n"
                                                   "Host: h.example:8080\r\nProxy-Connection: keep-alive\r\n"
                                                   "Connection: keep-alive\r\nKeep-Alive: 300\r\nAccept: image/*\r\n");
    ASSERT_TRUE(Request.Valid);
    EXPECT_FALSE(Request.Tunnel);
    EXPECT_EQ(Request.Address, QUrl(QStringLiteral("http://h.example:8080/a/b.png?x=1#top")));
    EXPECT_EQ(Request.Forward, QByteArray("GET /a/b.png?x=1 HTTP/1.1\r\nHost: h.example:8080\r\nAccept: image/*\r\n"
                                          "Connection: close\r\n\r\n"));
    EXPECT_EQ(ReadProxyRequest("HEAD http://h HTTP/1.0\r\n").Forward, QByteArray("HEAD / HTTP/1.0\r\nConnection: close\r\n\r\n"));
}

TEST(ProxyRequest, ATunnelNamesAHostAndAPort) {
    const TProxyRequest Request = ReadProxyRequest("CONNECT 127.0.0.1:3478 HTTP/1.1\r\nHost: 127.0.0.1:3478\r\n");
    ASSERT_TRUE(Request.Valid);
    EXPECT_TRUE(Request.Tunnel);
    EXPECT_EQ(Request.Address.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Request.Address.port(), 3478);
    EXPECT_TRUE(Request.Forward.isEmpty());
}

TEST(ProxyRequest, EverythingElseIsRefused) {
    const char* const Refused[] = {
        "POST http://h/a HTTP/1.1\r\n",           // only GET and HEAD are passed
        "GET /a HTTP/1.1\r\n",                    // no address
        "GET https://h/a HTTP/1.1\r\n",           // https goes through a tunnel
        "GET file:///etc/passwd HTTP/1.1\r\n",    // no host
        "GET http://u:p@h/a HTTP/1.1\r\n",        // a login in the address
        "GET http://h/a HTTP/2\r\n",              // another protocol
        "GET http://h/a  HTTP/1.1\r\n",           // a malformed line
        "GET http://h/a HTTP/1.1",                // no line end
        "GET http://h:0/a HTTP/1.1\r\n",          // port 0, no server
        "CONNECT h HTTP/1.1\r\n",                 // no port
        "CONNECT h:0 HTTP/1.1\r\n",               // no port
        "CONNECT h:99999 HTTP/1.1\r\n",           // no port
        "CONNECT h:443/x HTTP/1.1\r\n",           // more than a host and a port
        "CONNECT u@h:443 HTTP/1.1\r\n",           // a login
        "",
    };
    for (const char* Head : Refused)
        EXPECT_FALSE(ReadProxyRequest(Head).Valid) << Head;
}

} // namespace
