#include "EncodingTestUtils.h"

#include <stdexcept>

std::string Encoded(const char* iconvName, std::string_view utf8) {
    auto bytes = Iconv("UTF-8", iconvName, utf8);
    if (!bytes)
        throw std::runtime_error(std::string("fixture not convertible to ") + iconvName);
    return *bytes;
}

std::unique_ptr<QBuffer> MemoryStream(std::string_view bytes) {
    auto stream = std::make_unique<QBuffer>();
    stream->setData(Bytes(bytes));
    stream->open(QIODevice::ReadWrite);
    return stream;
}
