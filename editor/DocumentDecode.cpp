#include "DocumentDecode.h"

#include "EncodingCodes.h"
#include "EncodingConvert.h"
#include "StreamDecode.h"

#include <QBuffer>
#include <QFile>
#include <cerrno>
#include <cstring>

bool ReadFileBytes(const QString& fileName, qint64 limit, QByteArray& bytes, int& error) {
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = errno ? errno : ENOENT;
        return false;
    }
    bytes = limit > 0 ? file.read(limit) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = errno ? errno : EIO;
        bytes.clear();
        return false;
    }
    return true;
}

TDecodedDocument DecodeDocumentBytes(QByteArray bytes, std::uint8_t code, bool nullToSpace) {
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
        result.Text = WideToSJIS(wide, &lost);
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

bool HasOverlongLine(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end = found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
        // A lone CR ends a line too; look for one only in a stretch that is too long.
        if (end - start > kMaxLineBytes) {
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
        }
        start = end + 1;
    }
    return false;
}
