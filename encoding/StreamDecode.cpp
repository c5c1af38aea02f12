/*
 * Turns the bytes of a stream into wide text by a one-byte encoding code, and can first blank out
 * NULs in a memory buffer. UTF-8 and UTF-16 are decoded from the current position, so SkipBOM has
 * to run before DecodeStreamToWide or the mark stays in the text as U+FEFF. UTF-7 and the Japanese
 * encodings are read from offset 0, the latter by way of Shift-JIS bytes. ReplaceNullChars
 * restores the position, so it can run before or after SkipBOM.
 */
#include "encoding/StreamDecode.h"

#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/Utf7.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <exception>

namespace {

// The bytes of a stream from a position to its end; a memory stream lends its own without a copy.
class StreamBytes {
public:
    StreamBytes(QIODevice& stream, qint64 position) {
        if (const auto* buffer = qobject_cast<const QBuffer*>(&stream)) {
            holder_ = buffer->data();
            // Clamping keeps a position past the end from giving a negative length: the view is
            // then empty.
            offset_ = std::clamp<qint64>(position, 0, holder_.size());
        } else {
            stream.seek(position);
            holder_ = stream.readAll();
        }
    }
    // Both views point into holder_, so they must not outlive this object.
    std::string_view view() const {
        return {holder_.constData() + offset_, std::size_t(holder_.size() - offset_)};
    }
    QByteArrayView bytes() const { return QByteArrayView(holder_).sliced(offset_); }

private:
    QByteArray holder_; // shares the buffer's data
    qint64 offset_ = 0;
};

QString DecodeUTF16(QByteArrayView bytes, bool bigEndian) {
    // An odd last byte is not a unit and is dropped.
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<char16_t>(bytes.constData(), units, text.data());
    else
        qFromLittleEndian<char16_t>(bytes.constData(), units, text.data());
    return text;
}

QString Decode(QIODevice& stream, std::uint8_t code, std::size_t& lost) {
    switch (code) {
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF8N: {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        // Converting to QString here runs the decoder while the temporary StreamBytes still
        // exists, and hasError below is only meaningful after that.
        QString text = decoder(StreamBytes(stream, stream.pos()).bytes());
        lost = decoder.hasError() ? text.count(QChar(QChar::ReplacementCharacter)) : 0;
        return text;
    }
    case EditorEncoding::UTF16LE:
    case EditorEncoding::UTF16BE: {
        const StreamBytes bytes(stream, stream.pos());
        // Five bytes give two units and a count of 1 for the odd byte.
        lost = bytes.view().size() % 2;
        return DecodeUTF16(bytes.bytes(), code == EditorEncoding::UTF16BE);
    }
    case EditorEncoding::UTF7:
        return UTF7ToWide(StreamBytes(stream, 0).view(), &lost);
    default:
        break;
    }
    const StreamBytes all(stream, 0);
    const std::string_view bytes = all.view();
    std::size_t convertLost = 0, decodeLost = 0;
    QString text;
    switch (code) {
    case EditorEncoding::ShiftJIS:
        text = SJISToWide(bytes, &decodeLost);
        break;
    case EditorEncoding::JIS_J:
    case EditorEncoding::JIS_B:
        text = SJISToWide(JISToSJIS(bytes, &convertLost), &decodeLost);
        break;
    case EditorEncoding::EUC:
        text = SJISToWide(EUCToSJIS(bytes, &convertLost), &decodeLost);
        break;
    default:
        text = SJISToWide(ConvertToSJISAuto(bytes, &convertLost), &decodeLost);
        break;
    }
    // The two steps count separately: bytes the conversion to Shift-JIS could not carry over, then
    // those the wide decoding could not.
    lost = convertLost + decodeLost;
    return text;
}

} // namespace

int SkipBOM(QIODevice& stream, std::uint8_t code) {
    if (stream.pos() != 0)
        return 0;
    // Peeking leaves the position alone and may give fewer than three bytes, hence the size tests
    // before each b[n].
    const QByteArray head = stream.peek(3);
    const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
    int length = 0;
    if (code == EditorEncoding::UTF8 && head.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        length = 3;
    else if (code == EditorEncoding::UTF16LE && head.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        length = 2;
    else if (code == EditorEncoding::UTF16BE && head.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        length = 2;
    if (length)
        stream.seek(length);
    return length;
}

std::size_t ReplaceNullChars(QBuffer& stream, std::uint8_t code) {
    const qint64 position = stream.pos();
    // SkipBOM only looks for a mark at position 0 and may move the stream, so the position is set
    // before and restored after.
    stream.seek(0);
    const int mark = SkipBOM(stream, code);
    stream.seek(position);
    QByteArray& bytes = stream.buffer();
    if (bytes.size() <= mark)
        return 0;
    char* const first = bytes.data() + mark; // detaches a shared buffer before writing
    char* const end = bytes.data() + bytes.size();
    std::size_t count = 0;
    if (code == EditorEncoding::UTF16LE || code == EditorEncoding::UTF16BE) {
        // A space is 20 00 in little-endian order and 00 20 in big-endian, so changing one byte of
        // the zero unit is enough.
        const int spaceAt = code == EditorEncoding::UTF16LE ? 0 : 1;
        for (char* unit = first; end - unit >= 2; unit += 2) {
            if (unit[0] == 0 && unit[1] == 0) {
                unit[spaceAt] = ' ';
                ++count;
            }
        }
    } else {
        for (char* b = first; (b = std::find(b, end, '\0')) != end; ++b) {
            *b = ' ';
            ++count;
        }
    }
    return count;
}

bool DecodeStreamToWide(QIODevice& stream, std::uint8_t code, QString& text, std::size_t* lost) {
    std::size_t undecodable = 0;
    if (lost)
        *lost = 0;
    try {
        text = Decode(stream, code, undecodable);
    } catch (const std::exception&) {
        // Out of memory on a huge file: report it rather than hand back part of the text.
        text.clear();
        return false;
    }
    // Reached only on success; after a failure the count stays 0.
    if (lost)
        *lost = undecodable;
    return true;
}

bool HasCharsWithoutAnsiForm(QStringView text) {
    // Uses the strict mapping, so a character with only a best-fit look-alike counts as having no
    // form. Empty text gives false.
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return cp932::EncodeChar(ch.unicode()) < 0; });
}
