#include "grep/GrepTextBytes.h"

#include "editor/EncodedWriter.h"
#include "encoding/EncodingDetect.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

bool IsJisCode(std::uint8_t Code) { return Code == EditorEncoding::JIS_J || Code == EditorEncoding::JIS_B; }

// Every ESC $ B of JIS bytes made ESC $ @: an escape byte only ever starts a designation there.
void UseOldKanjiDesignation(std::string& Bytes) {
    for (std::size_t at = 0; (at = Bytes.find("\x1B$B", at)) != std::string::npos; at += 3)
        Bytes[at + 2] = '@';
}

// True when Line is well-formed UTF-8 holding a character of three or four bytes: Japanese text in
// UTF-8 looks so, while Shift-JIS and EUC-JP text next to never does.
bool LooksLikeUTF8Line(std::string_view Line) {
    bool wide = false;
    const auto* b = reinterpret_cast<const unsigned char*>(Line.data());
    const std::size_t n = Line.size();
    const auto cont = [&](std::size_t i) { return i < n && (b[i] & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < n;) {
        const unsigned c = b[i];
        const std::size_t length = c < 0x80                  ? 1
                                   : c >= 0xC2 && c <= 0xDF ? 2
                                   : c >= 0xE0 && c <= 0xEF ? 3
                                   : c >= 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
        if (length == 0)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!cont(i + k))
                return false;
        wide = wide || length >= 3;
        i += length;
    }
    return wide;
}

// The stored code the detector gives bytes of editor encoding Code; ASCII when it has no 8-bit form.
int DetectorCodeOf(std::uint8_t Code) {
    switch (Code) {
    case EditorEncoding::EUC: return StoredEncoding::EUC;
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF8N: return StoredEncoding::UTF8N;
    default: return StoredEncoding::ShiftJIS;
    }
}

// True when part of an 8-bit file reads as another encoding than Code: a line that is plainly UTF-8
// in a Shift-JIS or EUC-JP file, or a stretch past the detection window that the detector takes for
// another encoding. Detection looks at the window only; a change writes the whole file.
bool HoldsAnotherEncoding(std::string_view Raw, std::uint8_t Code) {
    const int own = DetectorCodeOf(Code);
    if (own != StoredEncoding::UTF8N) {
        for (std::size_t start = 0; start < Raw.size();) {
            const std::size_t end = std::min(Raw.find('\n', start), Raw.size());
            if (LooksLikeUTF8Line(Raw.substr(start, end - start)))
                return true;
            start = end + 1;
        }
    }
    const std::size_t window = std::size_t(kDetectionWindow);
    for (std::size_t start = window; start < Raw.size();) {
        // Each stretch starts after a line feed, which no 8-bit Japanese encoding has inside a character.
        if (const std::size_t lf = Raw.find('\n', start); lf != std::string_view::npos)
            start = lf + 1;
        const int found = ScoreEncodings(Raw.substr(start, window), false);
        if (found != StoredEncoding::ASCII && found != own)
            return true;
        start += window;
    }
    return false;
}

// True when the bytes are not valid throughout in editor encoding Code. The other encodings say so
// through the characters their decoding loses.
bool HasInvalidBytes(std::string_view Raw, std::uint8_t Code) {
    switch (Code) {
    case EditorEncoding::ShiftJIS:
    case EditorEncoding::ASCII: return CountUndecodableSJIS(Raw) > 0;
    case EditorEncoding::UTF16LE:
    case EditorEncoding::UTF16BE: return Raw.size() % 2 != 0;
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF8N: {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(QByteArrayView(Raw.data(), qsizetype(Raw.size())));
        return utf8.hasError();
    }
    default: return false;
    }
}

bool IsEightBitCode(std::uint8_t Code) {
    return Code == EditorEncoding::ShiftJIS || Code == EditorEncoding::ASCII || Code == EditorEncoding::EUC ||
           Code == EditorEncoding::UTF8 || Code == EditorEncoding::UTF8N;
}

} // namespace

std::string WithFileBreaks(std::string_view Text, const TGrepTextFormat& Format) {
    if (Format.Breaks.empty())
        return Format.LineEnd > 1 ? ConvertLineEnds(Text, Format.LineEnd) : std::string(Text);
    const int first = Format.LineEnd < 1 ? 1 : Format.LineEnd;
    std::string out;
    out.reserve(Text.size());
    std::size_t from = 0, line = 0;
    for (std::size_t at; (at = Text.find("\r\n", from)) != std::string_view::npos; from = at + 2, ++line) {
        out.append(Text.substr(from, at - from));
        const int kind = line < Format.Breaks.size() ? Format.Breaks[line] : first;
        out.append(kind == 1 ? "\r\n" : kind == 2 ? "\r" : "\n");
    }
    out.append(Text.substr(from));
    return out;
}

namespace {
// The file's bytes for Ended, a text that has its final line breaks.
bool EncodeEndedText(std::string_view Ended, const TGrepTextFormat& Format, std::string& Bytes) {
    std::size_t lost = 0;
    // The breaks are final: the writer keeps a text whose first break is the one asked for as it is.
    if (!EncodeDocumentText(Ended, Format.Encoding, DetectLineEnd(Ended), Bytes, Format.Kana, &lost) || lost > 0)
        return false;
    if (Format.JisOldKanji && IsJisCode(Format.Encoding))
        UseOldKanjiDesignation(Bytes);
    return true;
}
} // namespace

bool EncodeGrepText(std::string_view Text, const TGrepTextFormat& Format, std::string& Bytes) {
    return EncodeEndedText(WithFileBreaks(Text, Format), Format, Bytes);
}

TRoundTrip CheckGivesBack(const TGrepFileText& File) {
    // Bytes that are no characters of the encoding also come over as "?": they are named first.
    const TRoundTrip decoded = File.RoundTrip();
    if (decoded != TRoundTrip::Safe && decoded != TRoundTrip::Unmappable)
        return decoded;
    const std::string_view raw(File.Original.constData(), std::size_t(File.Original.size()));
    const std::uint8_t code = File.Format.Encoding;
    if (HasInvalidBytes(raw, code))
        return TRoundTrip::InvalidBytes;
    if (decoded == TRoundTrip::Unmappable)
        return decoded;
    if (IsEightBitCode(code) && HoldsAnotherEncoding(raw, code))
        return TRoundTrip::MixedEncodings;
    std::string bytes;
    if (!EncodeEndedText(File.Text, File.Format, bytes) || std::string_view(bytes) != raw)
        return TRoundTrip::NotGivenBack;
    return TRoundTrip::Safe;
}
