// Lenient UTF-8, line ends and UTF-16 byte order.
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"

#include <algorithm>
#include <cstring>

namespace {

// Typed as char, so that they compare directly with the bytes of the text.
constexpr char CR = '\r', LF = '\n';

} // namespace

// Decodes without checking the form of trailing bytes: they are masked to six bits and not
// counted. E3 81 82 gives 3000 + 40 + 2 = 3042 hex. `lost` counts only the sequences replaced by a
// space.
QString UTF8ToWideLenient(std::string_view text, std::size_t* lost) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = in + text.size();
    // Every sequence gives at most one unit.
    QString wide(qsizetype(text.size()), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(wide.data());
    auto* const first = out;
    std::size_t broken = 0;
    while (in < end) {
        const unsigned c = *in;
        const std::ptrdiff_t left = end - in;
        if (c < 0x80) {
            *out++ = char16_t(c);
            ++in;
        } else if (c < 0xC0) {
            *out++ = u' ';
            ++broken;
            ++in;
        } else if (c < 0xE0 && left >= 2) {
            *out++ = char16_t((c & 0x1F) << 6 | (in[1] & 0x3F));
            in += 2;
        } else if (c >= 0xE0 && c < 0xF0 && left >= 3) {
            *out++ = char16_t((c & 0x0F) << 12 | (in[1] & 0x3F) << 6 | (in[2] & 0x3F));
            in += 3;
        } else if (c >= 0xF0) {
            *out++ = u'\u3000';
            // A lead byte from F0 up stands for one character beyond the 16-bit range, or for
            // none, and counts once. The jump is capped at the bytes left, so `in` cannot pass
            // `end`.
            ++broken;
            in += std::min<std::ptrdiff_t>(c < 0xF8 ? 4 : c < 0xFC ? 5 : 6, left);
        } else {
            // A two- or three-byte sequence cut off by the end of the text.
            *out++ = u' ';
            ++broken;
            in = end;
        }
    }
    wide.truncate(out - first);
    // One leading byte order mark is dropped, in either byte order; a later one stays in the text.
    if (!wide.isEmpty() && (wide.front() == QChar(0xFEFF) || wide.front() == QChar(0xFFFE)))
        wide.remove(0, 1);
    if (lost)
        *lost = broken;
    return wide;
}

// A broken sequence is counted once: the spaces put in its place have Shift-JIS codes of their
// own, so the second step does not count them again.
std::string UTF8ToSJISLenient(std::string_view text, std::size_t* lost) {
    std::size_t broken = 0, unmappable = 0;
    std::string sjis = WideToSJIS(UTF8ToWideLenient(text, &broken), &unmappable);
    if (lost)
        *lost = broken + unmappable;
    return sjis;
}

// Gives 0 for no line end, 1 for CR LF, 2 for CR and 3 for LF, judged by the first line end alone.
// In "a\r\nb" the CR is at 1 and the LF at 2, which gives 1; in "a\rb\nc" they lie apart, which
// gives 2.
int DetectLineEnd(std::string_view text) {
    // The first LF, then a CR only before it: two scans of the bytes at memory speed, where a search
    // for either byte looks at each one twice.
    if (text.empty())
        return 0;
    const char* const begin = text.data();
    const auto* lf = static_cast<const char*>(std::memchr(begin, LF, text.size()));
    const std::size_t beforeLF = lf ? std::size_t(lf - begin) : text.size();
    const auto* cr = static_cast<const char*>(std::memchr(begin, CR, beforeLF));
    if (!cr)
        return lf ? 3 : 0;
    return cr + 1 == lf ? 1 : 2;
}

std::string ConvertLineEnds(std::string_view text, int target) {
    const int found = DetectLineEnd(text);
    if (found == 0 || found == target || target < 1 || target > 3)
        return std::string(text);
    const std::string_view lineEnd = target == 1 ? "\r\n" : target == 2 ? "\r" : "\n";
    std::string out;
    // The sixteenth on top leaves room for single line ends that grow to two bytes; text with very
    // short lines just reallocates.
    out.reserve(text.size() + text.size() / 16);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find_first_of("\r\n", from)) != std::string_view::npos;) {
        out.append(text.substr(from, at - from));
        out.append(lineEnd);
        // A CR LF pair is skipped as one, or it would come out as two line ends.
        from = at + (text[at] == CR && at + 1 < text.size() && text[at + 1] == LF ? 2 : 1);
    }
    out.append(text.substr(from));
    return out;
}

void SwapUTF16Bytes(char* bytes, std::size_t length) {
    // The last byte of an odd length stays where it is.
    for (std::size_t i = 0; i + 1 < length; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

void SwapUTF16Bytes(std::string& bytes, std::ptrdiff_t length) {
    // A negative length means the whole string, and one beyond the end is cut to it.
    const std::size_t n = length < 0 ? bytes.size() : std::min(bytes.size(), std::size_t(length));
    SwapUTF16Bytes(bytes.data(), n);
}
