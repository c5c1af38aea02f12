/*
 * Turns Shift-JIS text into the bytes of an encoding, either whole in memory or piece by piece
 * into a sink. EncodeDocumentText settles the line ends first and then picks a converter by code;
 * FindLostRuns and GetEncodedSize run it and keep only its loss count or its length.
 * StreamDocumentText takes the same steps for the few codes it accepts, and carries the first line
 * end found from one piece to the next, so that a later piece is treated as it would be within the
 * whole text.
 */
#include "editor/EncodedWriter.h"

#include "encoding/ByteWriter.h"
#include "platform/Cp932.h"
#include "platform/Cp932Buffers.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/SjisUtf8.h"
#include "encoding/Utf7.h"

#include <QtEndian>
#include <algorithm>
#include <string>

namespace {

std::string UTF16Bytes(std::string_view text, bool bigEndian) {
    const QString wide = SJISToWide(text);
    // Two bytes for each UTF-16 unit and two for the mark: "A" in little-endian order gives the 4
    // bytes FF FE 41 00.
    std::string out(std::size_t(wide.size()) * 2 + 2, '\0');
    out[0] = bigEndian ? char(0xFE) : char(0xFF);
    out[1] = bigEndian ? char(0xFF) : char(0xFE);
    if (bigEndian)
        qToBigEndian<char16_t>(wide.utf16(), wide.size(), out.data() + 2);
    else
        qToLittleEndian<char16_t>(wide.utf16(), wide.size(), out.data() + 2);
    return out;
}

void PutUTF8Bom(ByteWriter& writer) {
    writer.Reserve(3);
    writer.Put(0xEF, 0xBB, 0xBF);
}

std::string UTF8Bytes(std::string_view text, bool withBom) {
    // A two-byte kanji takes three bytes in UTF-8, hence half as much again, and the 3 is for the
    // mark: 100 bytes of text ask for 153.
    ByteWriter writer(text.size() + text.size() / 2 + 3);
    if (withBom)
        PutUTF8Bom(writer);
    SJISToUTF8(text, writer);
    return writer.Finish();
}

// Every CR, LF and CR LF of `text` as `lineEnd` (1 CR LF, 2 CR, 3 LF), whatever the text's first one.
void ReplaceEveryLineEnd(std::string_view text, int lineEnd, std::string& out) {
    const std::string_view end = lineEnd == 1 ? "\r\n" : lineEnd == 2 ? "\r" : "\n";
    out.clear();
    std::size_t from = 0;
    for (std::size_t at; (at = text.find_first_of("\r\n", from)) != std::string_view::npos;) {
        out.append(text.substr(from, at - from));
        out.append(end);
        // CR LF is stepped over as one break; taken as two it would add an empty line. In "a\r\nb"
        // the CR is at 1 and the search goes on from 3.
        from = at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    }
    out.append(text.substr(from));
}

} // namespace

std::size_t CountUndecodableSJIS(std::string_view text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!cp932::IsLeadByte(in[i]))
            continue;
        if (i + 1 == n || !cp932::IsTrailByte(in[i + 1])) {
            ++count;
            // Only the lead byte is passed here, so the byte after it is looked at afresh and may
            // start a pair of its own.
            continue;
        }
        // "・" itself decodes to the very character that stands for a pair without one.
        const unsigned pair = unsigned(in[i]) << 8 | in[i + 1];
        if (cp932::DecodePair(in[i], in[i + 1]) == cp932::kReplacementChar &&
            pair != unsigned(cp932::EncodeChar(cp932::kReplacementChar)))
            ++count;
        // Steps over the trail byte, whose value may also lie in the lead byte range and would
        // then be taken for the start of another pair.
        ++i;
    }
    return count;
}

bool HasEncodingWriter(std::uint8_t code) {
    return code <= EditorEncoding::EUC ? code != 5 : code == EditorEncoding::UTF8N || code == EditorEncoding::UTF7;
}

bool EncodeDocumentText(std::string_view text, std::uint8_t code, int lineEnd, std::string& out, JisKana kana,
                        std::size_t* lost) {
    out.clear();
    if (lost)
        *lost = 0;
    if (!HasEncodingWriter(code))
        return false;
    lineEnd = lineEnd < 1 ? 1 : lineEnd;
    // Text already in the wanted line end is used as it is, without a copy.
    const int found = DetectLineEnd(text);
    // Declared out here because `ended` may be a view of it and is read until the switch is done.
    std::string converted;
    if (found != 0 && found != lineEnd)
        converted = ConvertLineEnds(text, lineEnd);
    const std::string_view ended = found != 0 && found != lineEnd ? std::string_view(converted) : text;
    // The Unicode forms hold every character Shift-JIS has, but not the bytes that are none.
    const bool unicode = code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N ||
                         code == EditorEncoding::UTF16LE || code == EditorEncoding::UTF16BE ||
                         code == EditorEncoding::UTF7;
    // The converters for the Unicode forms report no loss, so it is counted here; the other
    // encodings count theirs in ConvertSJISToEncoding, and for Shift-JIS and ASCII it stays 0.
    if (unicode && lost)
        *lost = CountUndecodableSJIS(ended);
    switch (code) {
    case EditorEncoding::UTF8:
    case EditorEncoding::UTF8N:
        out = UTF8Bytes(ended, code == EditorEncoding::UTF8);
        break;
    case EditorEncoding::UTF16LE:
    case EditorEncoding::UTF16BE:
        out = UTF16Bytes(ended, code == EditorEncoding::UTF16BE);
        break;
    case EditorEncoding::UTF7:
        out = ConvertLineEnds(WideToUTF7(SJISToWide(ended)), lineEnd);
        break;
    default:
        out = code == EditorEncoding::ShiftJIS || code == EditorEncoding::ASCII
                  ? std::string(ended)
                  : ConvertSJISToEncoding(ended, code, lost, kana);
        break;
    }
    return true;
}

std::vector<TLostRun> FindLostRuns(std::string_view text, std::uint8_t code, JisKana kana, std::size_t limit) {
    std::vector<TLostRun> runs;
    std::string bytes;
    // Tells whether a part loses anything by encoding it for real, in a buffer shared by all
    // calls. For a code without a writer the count stays 0, so no runs are found.
    const auto loses = [&](std::string_view part) {
        std::size_t lost = 0;
        EncodeDocumentText(part, code, 1, bytes, kana, &lost);
        return lost > 0;
    };
    int line = 1;
    for (std::size_t start = 0; start <= text.size() && runs.size() < limit; ++line) {
        // Without a further break the row reaches to the text's end, and `start` then passes the
        // size and stops the loop. "ab\r\ncd" gives rows at 0 and 4, then `start` is 8 against a
        // size of 6.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string_view row = text.substr(start, end - start);
        start = end + 2;
        if (!loses(row))
            continue;
        bool open = false; // the last character looked at was lost: the next lost one joins its run
        // An open run is followed to its end even when it is the last one allowed, so the limit
        // never cuts a run short. `open` starts anew on each row, which keeps a run on one line.
        for (std::size_t at = 0; at < row.size() && (open || runs.size() < limit);) {
            const auto lead = static_cast<unsigned char>(row[at]);
            const bool pair = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && at + 1 < row.size();
            const std::string_view character = row.substr(at, pair ? 2 : 1);
            at += character.size();
            const bool lost = loses(character);
            if (lost && open)
                runs.back().Text += character;
            else if (lost)
                runs.push_back({line, std::string(character)});
            open = lost;
        }
    }
    return runs;
}

qint64 GetEncodedSize(std::string_view text, int storedCode, int lineEnd) {
    std::string bytes;
    // The whole converted text is made just to be measured, so this takes the memory of a full
    // encode. A refused code leaves `bytes` empty, which gives the 0.
    EncodeDocumentText(text, StoredToEditorEncoding(storedCode), lineEnd, bytes);
    return qint64(bytes.size());
}

bool CanStreamEncoding(std::uint8_t code) {
    return IsPlainEncoding(code) || code == EditorEncoding::UTF8 || code == EditorEncoding::UTF8N;
}

bool IsPlainEncoding(std::uint8_t code) {
    return code == EditorEncoding::ShiftJIS || code == EditorEncoding::ASCII;
}

bool StreamDocumentText(const TTextPieces& pieces, std::uint8_t code, int lineEnd,
                        const std::function<bool(std::string_view block)>& sink) {
    if (!CanStreamEncoding(code))
        return false;
    lineEnd = lineEnd < 1 ? 1 : lineEnd;
    // The plain codes hand each piece over as it is; the others convert it through a buffer.
    const bool plain = IsPlainEncoding(code);
    ByteWriter writer(sink);
    // Written before the first piece is asked for, so an empty text still gets its mark.
    if (code == EditorEncoding::UTF8)
        PutUTF8Bom(writer);
    // The whole text's first line break decides, as in EncodeDocumentText; pieces end after a
    // break, so the piece holding the first one shows what follows it.
    int found = 0;
    std::string text, converted;
    for (bool more = true; more;) {
        text.clear();
        // The answer is kept until the piece has been written: text appended by the call that
        // returns false is still handled below.
        more = pieces(text);
        if (found == 0)
            found = DetectLineEnd(text);
        std::string_view ended = text;
        if (found != 0 && found != lineEnd && lineEnd <= 3) {
            ReplaceEveryLineEnd(text, lineEnd, converted);
            ended = converted;
        }
        if (!plain)
            SJISToUTF8(ended, writer);
        else if (!ended.empty() && !sink(ended))
            return false;
    }
    // Converted bytes may still wait in the writer, so they go out here and the flush decides the
    // result; plain pieces went straight to the sink.
    return plain || writer.Flush();
}
