/*
 * Converts a whole text with one iconv call and a flush, and moves wide text to and from UTF-16LE
 * bytes for comparison.
 */
#include "tests/encoding/IconvOracle.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

std::optional<std::string> Iconv(const char* from, const char* to, std::string_view input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    // Eight bytes per input byte plus 64 spare leave room for escapes, since running out of space
    // would look like a refused character.
    std::string out(input.size() * 8 + 64, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != std::size_t(-1);
    // Flush the shift state (the closing escape of ISO-2022-JP, the end of a UTF-7 run).
    ok = ok && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != std::size_t(-1);
    // Closed before the result is examined, so the failing path releases it too.
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string Utf16LeBytes(const QString& text) {
    std::string bytes;
    for (const QChar ch : text) {
        bytes += char(ch.unicode() & 0xFF);
        bytes += char(ch.unicode() >> 8);
    }
    return bytes;
}

QString FromUtf16LeBytes(std::string_view bytes) {
    QString text;
    // Stops before an odd last byte, which is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(
            char16_t(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}
