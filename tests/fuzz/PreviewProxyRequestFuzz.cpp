// Any request head the preview's proxy may read: no crash; what it passes names a host and a port,
// and a plain request goes on as one http request line with its path, ending its connection.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/PreviewProxyRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Head(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    const TProxyRequest Request = ReadProxyRequest(Head);
    if (!Request.Valid)
        return 0;
    FuzzCheck(!Request.Address.host().isEmpty() && Request.Address.port(80) > 0 && Request.Address.port(80) <= 65535,
              "a passed request names a host and a port");
    if (Request.Tunnel) {
        FuzzCheck(Request.Forward.isEmpty(), "a tunnel forwards no request of its own");
        return 0;
    }
    const qsizetype LineEnd = Request.Forward.indexOf("\r\n");
    const QByteArray Line = Request.Forward.left(LineEnd);
    FuzzCheck((Line.startsWith("GET /") || Line.startsWith("HEAD /")) && Line.count(' ') == 2 && !Line.contains('\n'),
              "a plain request goes on as one request line with its path");
    FuzzCheck(Request.Forward.endsWith("Connection: close\r\n\r\n") && Request.Forward.count("\r\n\r\n") == 1,
              "a plain request ends its connection and holds one head");
    return 0;
}
