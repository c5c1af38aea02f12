#include "GrepFileText.h"

#include "DocumentDecode.h"
#include "EncodingDetect.h"

#include <algorithm>
#include <string_view>

TRoundTrip RoundTripOf(std::uint8_t Detected, std::uint8_t Encoding, std::size_t NullCount, bool Unmappable) {
    if (Detected == EditorEncoding::Undetermined || Encoding == EditorEncoding::Undetermined)
        return TRoundTrip::Undetermined;
    if (NullCount > 0)
        return TRoundTrip::NullBytes;
    if (Unmappable)
        return TRoundTrip::Unmappable;
    return TRoundTrip::Safe;
}

bool TGrepFileText::EndsWithLineBreak() const { return Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0; }

bool ReadGrepFile(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileBytes& File) {
    File = TGrepFileBytes();
    int error = 0;
    if (!ReadFileBytes(FileName, 0, File.Bytes, error))
        return false;
    if (File.Bytes.isEmpty()) {
        if (Encoding != EditorEncoding::Auto)
            File.Encoding = Encoding;
        return true;
    }
    File.DetectedEncoding =
        DetectBytesEncoding(std::string_view(File.Bytes.constData(), std::size_t(File.Bytes.size())), DetectUTF7);
    File.Encoding = Encoding == EditorEncoding::Auto ? File.DetectedEncoding : Encoding;
    return true;
}

bool DecodeGrepFile(TGrepFileBytes&& Bytes, TGrepFileText& File) {
    File = TGrepFileText();
    File.Format.Encoding = Bytes.Encoding;
    File.DetectedEncoding = Bytes.DetectedEncoding;
    if (Bytes.Bytes.isEmpty())
        return true;
    TDecodedDocument decoded = DecodeDocumentBytes(std::move(Bytes.Bytes), Bytes.Encoding, true);
    if (!decoded.Decoded || HasOverlongLine(decoded.Text))
        return false;
    File.Text = WithCRLFBreaks(std::move(decoded.Text));
    File.Format.LineEnd = decoded.LineEnd;
    File.Format.Kana = decoded.Kana;
    File.NullCount = decoded.NullCount;
    File.Unmappable = decoded.HasUnmappable;
    return true;
}

bool LoadGrepFileText(const QString& FileName, std::uint8_t Encoding, bool DetectUTF7, TGrepFileText& File) {
    TGrepFileBytes bytes;
    if (!ReadGrepFile(FileName, Encoding, DetectUTF7, bytes)) {
        File = TGrepFileText();
        return false;
    }
    return DecodeGrepFile(std::move(bytes), File);
}

namespace {
// True when every CR is followed by an LF and every LF follows a CR.
bool AllBreaksAreCRLF(std::string_view Text) {
    const auto crs = std::count(Text.begin(), Text.end(), '\r');
    std::ptrdiff_t pairs = 0;
    for (std::size_t pos = 0;; ++pos) {
        pos = Text.find('\n', pos);
        if (pos == std::string_view::npos)
            return pairs == crs;
        if (pos == 0 || Text[pos - 1] != '\r')
            return false;
        ++pairs;
    }
}
} // namespace

std::string WithCRLFBreaks(std::string Text) {
    if (AllBreaksAreCRLF(Text))
        return Text;
    std::string out;
    out.reserve(Text.size() + Text.size() / 16);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}
