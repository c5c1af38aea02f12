/*
 * Turns UTF-8 fixtures into encoded bytes, open streams and Shift-JIS reference text, throwing
 * when a fixture cannot be converted so that no test runs on missing data.
 */
#include "tests/encoding/EncodingTestUtils.h"

#include "encoding/EncodingCodes.h"

#include <QStringDecoder>
#include <stdexcept>

std::string Encoded(const char* iconvName, std::string_view utf8) {
    auto bytes = Iconv("UTF-8", iconvName, utf8);
    if (!bytes)
        throw std::runtime_error(std::string("fixture not convertible to ") + iconvName);
    return *bytes;
}

std::unique_ptr<QBuffer> MemoryStream(std::string_view bytes) {
    auto stream = std::make_unique<QBuffer>();
    // Has to come before open, as QBuffer ignores new data while it is open.
    stream->setData(Bytes(bytes));
    stream->open(QIODevice::ReadWrite);
    return stream;
}

std::string Utf8ThroughWide(std::string_view utf8) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString wide = decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    return WideToSJIS(wide);
}
