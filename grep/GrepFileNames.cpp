/*
 * Converts file names between raw bytes and QString so that bytes outside UTF-8 survive the round
 * trip. Names wholly in UTF-8 go through the toolkit's own conversion; others are walked character
 * by character, each stray byte becoming one escape unit. Encoding finds those units again through
 * IsEscape, so both directions depend on the same base and range.
 */
#include "GrepFileNames.h"

#include <QFile>

#include <cstdint>

namespace {
constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(QStringView Name, qsizetype At) {
    const char16_t c = Name[At].unicode();
    // Escapes lie in U+DC80 to U+DCFF. The same value after a high surrogate is the second half of
    // a real character; decoding writes high surrogates only as part of a pair, so a stray byte's
    // unit never directly follows one.
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF && (At == 0 || !Name[At - 1].isHighSurrogate());
}

// The length of the UTF-8 character at the start of Bytes (shortest form, no surrogate, at most
// U+10FFFF), 0 when it is none; its code point in Code.
int Utf8CharAt(QByteArrayView Bytes, char32_t& Code) {
    const auto byte = [&Bytes](qsizetype At) { return std::uint8_t(Bytes[At]); };
    const std::uint8_t lead = byte(0);
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, least = 0x80, Code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, least = 0x800, Code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, least = 0x10000, Code = lead & 0x07;
    if (length == 0 || Bytes.size() < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E3 81 82 goes 3, 0xC1, then U+3042.
        Code = Code << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = Code >= 0xD800 && Code <= 0xDFFF;
    // The minimum rejects overlong forms: E0 80 80 gives 0, below 0x800.
    return Code < least || surrogate || Code > 0x10FFFF ? 0 : length;
}

void AppendUtf8(QByteArray& Out, char32_t Code) {
    if (Code < 0x80) {
        Out += char(Code);
    } else if (Code < 0x800) {
        Out += char(0xC0 | Code >> 6);
        Out += char(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += char(0xE0 | Code >> 12);
        Out += char(0x80 | (Code >> 6 & 0x3F));
        Out += char(0x80 | (Code & 0x3F));
    } else {
        Out += char(0xF0 | Code >> 18);
        Out += char(0x80 | (Code >> 12 & 0x3F));
        Out += char(0x80 | (Code >> 6 & 0x3F));
        Out += char(0x80 | (Code & 0x3F));
    }
}
} // namespace

QString DecodeGrepName(QByteArrayView Raw) {
    if (Raw.isValidUtf8())
        return QFile::decodeName(Raw.toByteArray());
    QString name;
    name.reserve(Raw.size());
    for (qsizetype at = 0; at < Raw.size();) {
        const std::uint8_t byte = std::uint8_t(Raw[at]);
        char32_t code = byte;
        const int length = byte < 0x80 ? 1 : Utf8CharAt(Raw.sliced(at), code);
        if (length == 0) {
            // Only this one byte is consumed, so a valid character right after it is still read:
            // 82 41 becomes U+DC82 and "A".
            name += QChar(char16_t(kEscapeBase + byte));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        at += length;
    }
    return name;
}

QByteArray EncodeGrepName(QStringView Name) {
    if (IsUtf8GrepName(Name))
        return QFile::encodeName(Name.toString());
    QByteArray raw;
    raw.reserve(Name.size() * 3);
    for (qsizetype at = 0; at < Name.size(); ++at) {
        if (IsEscape(Name, at)) {
            raw += char(Name[at].unicode() - kEscapeBase);
        } else if (Name[at].isHighSurrogate() && at + 1 < Name.size() && Name[at + 1].isLowSurrogate()) {
            AppendUtf8(raw, QChar::surrogateToUcs4(Name[at], Name[at + 1]));
            // Steps over the low half, already written together with its high half.
            ++at;
        } else {
            AppendUtf8(raw, Name[at].unicode());
        }
    }
    return raw;
}

bool IsUtf8GrepName(QStringView Name) {
    for (qsizetype at = 0; at < Name.size(); ++at)
        if (IsEscape(Name, at))
            return false;
    return true;
}
