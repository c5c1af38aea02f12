#include "editor/DocumentDecode.h"

#include "platform/FileNameCodec.h"

#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/InputText.h"
#include "encoding/SjisUtf8.h"
#include "encoding/StreamDecode.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadFileBytes(const QString& fileName, qint64 limit, QByteArray& bytes, int& error) {
    bytes.clear();
    const int fd = ::open(EncodeFileName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno ? errno : ENOENT;
        return false;
    }
    // Room for the size the file has now and one byte more, where the read that finds the end
    // lands, read straight into the array; a file that grows while it is read, or one without a size
    // (a pipe), is followed to its end or the limit.
    struct stat status {};
    qint64 room = (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? qint64(status.st_size) : 0) + 1;
    if (limit > 0)
        room = std::min(room, limit);
    bytes.resize(room);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (limit > 0 && got >= limit)
                break;
            qint64 grown = std::max<qint64>(got * 2, 1 << 16);
            if (limit > 0)
                grown = std::min(grown, limit);
            bytes.resize(grown);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno ? errno : EIO;
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

TDecodedDocument DecodeDocumentBytes(QByteArray bytes, std::uint8_t code, bool nullToSpace, bool typedTwins) {
    TDecodedDocument result;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    const int bom = SkipBOM(stream, code);
    if (nullToSpace)
        result.NullCount = ReplaceNullChars(stream, code);
    const std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    std::size_t lost = 0;
    switch (code) {
    case EditorEncoding::ShiftJIS:
        result.Text.assign(all);
        break;
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B:
        result.Text = JISToSJIS(all, &lost);
        result.Kana = FindJisKanaForm(all);
        break;
    case EditorEncoding::EUC:
        result.Text = EUCToSJIS(all, &lost);
        break;
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF16LE:
    case EditorEncoding::UTF16BE:
    case EditorEncoding::UTF8N:
    case EditorEncoding::UTF7: {
        QString wide;
        DecodeStreamToWide(stream, code, wide);
        result.Text = typedTwins ? InputToSJIS(wide, &lost) : WideToSJIS(wide, &lost);
        break;
    }
    default:
        result.Text = ConvertToSJISAuto(all, &lost);
        break;
    }
    result.HasUnmappable = lost > 0;
    result.Lost = lost;
    result.Decoded = !result.Text.empty() || bytes.size() <= bom;
    result.LineEnd = DetectLineEnd(result.Text);
    return result;
}

std::size_t UnitsToMachineOrder(char* first, std::size_t units, bool bigEndian, bool nullToSpace) {
    std::size_t nulls = 0;
    if (nullToSpace) {
        for (char* unit = first; unit < first + 2 * units; unit += 2) {
            if (unit[0] == 0 && unit[1] == 0) {
                unit[bigEndian ? 1 : 0] = ' ';
                ++nulls;
            }
        }
    }
    if (bigEndian)
        qFromBigEndian<char16_t>(first, qsizetype(units), first);
    else
        qFromLittleEndian<char16_t>(first, qsizetype(units), first);
    return nulls;
}

namespace {
// UTF-16 read where it lies: the units of `bytes` after the byte-order mark, NULs made spaces and
// big-endian units turned in place, converted to Shift-JIS as the wide way converts them.
TDecodedDocument DecodeUtf16Text(std::string& bytes, bool bigEndian, bool nullToSpace) {
    TDecodedDocument result;
    const std::string_view mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const std::size_t skip = std::string_view(bytes).starts_with(mark) ? 2 : 0;
    char* const first = bytes.data() + skip;
    // An odd last byte is not a unit and is dropped.
    const std::size_t units = (bytes.size() - skip) / 2;
    result.NullCount = UnitsToMachineOrder(first, units, bigEndian, nullToSpace);
    result.Text = WideToSJIS(QStringView(reinterpret_cast<const char16_t*>(first), qsizetype(units)), &result.Lost);
    result.HasUnmappable = result.Lost > 0;
    result.Decoded = !result.Text.empty() || bytes.size() <= skip;
    result.LineEnd = DetectLineEnd(result.Text);
    // The units are read: their memory goes before the rows are made (kept when nothing was decoded,
    // where the caller looks at the bytes again, which then are as they were).
    if (result.Decoded)
        std::string().swap(bytes);
    return result;
}
} // namespace

TDecodedDocument DecodeDocumentText(std::string& bytes, std::uint8_t code, bool nullToSpace) {
    if (code == EditorEncoding::UTF16LE || code == EditorEncoding::UTF16BE)
        return DecodeUtf16Text(bytes, code == EditorEncoding::UTF16BE, nullToSpace);
    const bool utf8 = code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N;
    const bool euc = code == EditorEncoding::EUC;
    if (code != EditorEncoding::ShiftJIS && !utf8 && !euc)
        return DecodeDocumentBytes(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), code, nullToSpace);
    // Only UTF-8 (with its byte-order mark) has a mark to skip.
    const std::size_t mark =
        code == EditorEncoding::UTF8 && std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? 3 : 0;
    TDecodedDocument result;
    if (nullToSpace) {
        const auto first = bytes.begin() + std::ptrdiff_t(mark);
        result.NullCount = std::size_t(std::count(first, bytes.end(), '\0'));
        if (result.NullCount > 0)
            std::replace(first, bytes.end(), '\0', ' ');
    }
    const bool onlyMark = bytes.size() <= mark;
    std::size_t converted = 0;
    if (euc) {
        // EUC-JP never gets longer as Shift-JIS: converted where it lies, no second copy of the text.
        EUCToSJISInPlace(bytes, &result.Lost);
    } else if (code != EditorEncoding::ShiftJIS && !UTF8ToSJISInPlace(bytes, mark, converted, result.Lost)) {
        // Malformed UTF-8: from the first malformed sequence on the decoder of the wide way decides
        // (the characters before it convert alike either way); the NULs are spaces already.
        const TDecodedDocument rest =
            DecodeDocumentBytes(QByteArray::fromRawData(bytes.data() + converted, qsizetype(bytes.size() - converted)),
                                EditorEncoding::UTF8N, false);
        bytes.resize(converted);
        bytes += rest.Text;
        result.Lost += rest.Lost;
    }
    result.Text = std::move(bytes);
    bytes.clear();
    result.HasUnmappable = result.Lost > 0;
    result.Decoded = !result.Text.empty() || onlyMark;
    result.LineEnd = DetectLineEnd(result.Text);
    return result;
}

bool HasOverlongLine(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text.size() - start > kMaxLineBytes) {
        // Every line that begins and ends within the next kMaxLineBytes + 1 bytes is short enough:
        // go on after the last LF among them, a whole window at a time.
        const void* last = ::memrchr(text.data() + start, '\n', kMaxLineBytes + 1);
        if (last) {
            start = std::size_t(static_cast<const char*>(last) - text.data()) + 1;
            continue;
        }
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end = found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
        // A lone CR ends a line too; look for one only in a stretch that is too long.
        std::size_t lineStart = start;
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] == '\r') {
                if (i - lineStart > kMaxLineBytes)
                    return true;
                lineStart = i + 1;
            }
        }
        if (end - lineStart > kMaxLineBytes)
            return true;
        start = end + 1;
    }
    return false;
}
