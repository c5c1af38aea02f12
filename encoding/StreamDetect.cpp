/*
 * Works out the encoding of a stream or a byte string. A byte order mark settles it at once;
 * failing that, at most kDetectionWindow bytes from the start go to the detectors, whose answers
 * StoredToEditorEncoding maps to editor codes. GuessStreamEncoding may stay undecided and hand
 * back two candidates, while DetectStreamEncoding and DetectBytesEncoding give a single code. The
 * stream functions start from position 0 whatever the position was, and do not restore it.
 */
#include "encoding/EncodingCodes.h"
#include "encoding/ByteClasses.h"
#include "encoding/EncodingDetect.h"

#include <QIODevice>
#include <algorithm>

using namespace byte_classes;

namespace {

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

QByteArray ReadWindow(QIODevice& stream) {
    stream.seek(0);
    // Asked for no more than the stream holds: a read of the whole window allocates all of it.
    QByteArray window = stream.read(std::min<qint64>(stream.size(), kDetectionWindow));
    stream.seek(0);
    return window;
}

} // namespace

bool DetectBOM(QIODevice& stream, std::uint8_t& code) {
    stream.seek(0);
    const QByteArray head = stream.peek(3);
    return DetectBOM(View(head), code);
}

// Leaves `code` untouched when there is no mark. Each size test comes before the bytes it covers,
// so short or empty input is not read past its end.
bool DetectBOM(std::string_view bytes, std::uint8_t& code) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        code = EditorEncoding::UTF8;
    else if (bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        code = EditorEncoding::UTF16LE;
    else if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        code = EditorEncoding::UTF16BE;
    else
        return false;
    return true;
}

// Judges by the first byte above 7F alone: it must start a well-formed three-byte sequence. Plain
// ASCII and text whose first such character takes two bytes give false. `window` is filled either
// way, so the caller need not read again.
bool LooksLikeUTF8(QIODevice& stream, QByteArray& window) {
    window = ReadWindow(stream);
    const auto* b = reinterpret_cast<const unsigned char*>(window.constData());
    const qsizetype n = window.size();
    qsizetype i = 0;
    while (i < n && b[i] < 0x80)
        ++i;
    // In pure ASCII `i` equals `n`, so the length test also keeps b[i] inside the window.
    if (i + 2 >= n || b[i] < 0xE0 || b[i] > 0xEF)
        return false;
    // After E0 a second byte below A0 would be an overlong form: E0 9F BF would spell 7FF, which
    // fits in two bytes.
    const bool secondOk = b[i] == 0xE0 ? (b[i + 1] >= 0xA0 && b[i + 1] <= 0xBF) : IsContinuation(b[i + 1]);
    return secondOk && IsContinuation(b[i + 2]);
}

void GuessStreamEncoding(QIODevice& stream, bool& decided, std::uint8_t& code, std::uint8_t& candidate1,
                         std::uint8_t& candidate2) {
    decided = true;
    if (DetectBOM(stream, code))
        return;
    QByteArray window;
    if (LooksLikeUTF8(stream, window)) {
        code = EditorEncoding::UTF8N;
        return;
    }
    const std::uint8_t a = StoredToEditorEncoding(GuessJapaneseEncoding(View(window)));
    const std::uint8_t c = StoredToEditorEncoding(DetectJapaneseEncoding(View(window)));
    const auto isJIS = [](std::uint8_t x) {
        return x == EditorEncoding::JIS_J || x == EditorEncoding::JIS_B;
    };
    if (a == c) {
        code = candidate1 = candidate2 = a;
    } else if (isJIS(a) && isJIS(c)) {
        // Two different JIS variants count as agreement.
        code = candidate1 = candidate2 = EditorEncoding::JIS_J;
    } else {
        candidate1 = a;
        // The two candidates must differ, so an undetermined second opinion is replaced by EUC
        // beside Shift-JIS and by Shift-JIS beside anything else.
        candidate2 = c == EditorEncoding::Undetermined
                         ? (a == EditorEncoding::ShiftJIS ? EditorEncoding::EUC : EditorEncoding::ShiftJIS)
                         : c;
        decided = false;
    }
}

std::uint8_t DetectStreamEncoding(QIODevice& stream, bool checkUTF7) {
    std::uint8_t code = EditorEncoding::ShiftJIS;
    if (DetectBOM(stream, code))
        return code;
    return StoredToEditorEncoding(ScoreEncodings(View(ReadWindow(stream)), checkUTF7));
}

std::uint8_t DetectBytesEncoding(std::string_view bytes, bool checkUTF7) {
    std::uint8_t code = EditorEncoding::ShiftJIS;
    if (DetectBOM(bytes, code))
        return code;
    return StoredToEditorEncoding(ScoreEncodings(bytes.substr(0, std::size_t(kDetectionWindow)), checkUTF7));
}
