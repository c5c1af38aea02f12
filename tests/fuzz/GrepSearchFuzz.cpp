// The grep tool's search over one fuzzed file: an options byte (case, plain text or regular
// expression, the encoding the file is read in), the find text and the file's bytes, as NUL-separated
// parts. Searched line by line, every hit lies in its line, the lines come in order, and each line
// has the hits a search of that line alone finds; a column never passes its line's end, and in a text
// read without twins it starts a character.
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingDetect.h"
#include "grep/GrepFileText.h"
#include "grep/GrepTextSearch.h"
#include "platform/Cp932.h"
#include "tests/fuzz/FuzzSupport.h"
#include "editor/search/TextMatcher.h"

#include <memory>
#include <vector>

namespace {

// The encodings a file is read in: each of the forms with placeholders and twins, and detection.
constexpr std::uint8_t kEncodings[] = {EditorEncoding::UTF8N,    EditorEncoding::UTF16LE, EditorEncoding::UTF16BE,
                                       EditorEncoding::ShiftJIS, EditorEncoding::EUC,     EditorEncoding::Auto};

// The lines of a text, each without its break.
std::vector<std::string_view> LinesOf(std::string_view Text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < Text.size();) {
        std::size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = Text.size();
        lines.push_back(Text.substr(start, end - start));
        start = end + (Text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The number of hits of the matcher in one line alone, or -1 when its search gives up.
int HitsInLine(TTextMatcher& Matcher, std::string_view Line) {
    int count = 0;
    try {
        Matcher.SetSubject(Line);
        TTextMatch match;
        for (std::size_t from = 0; from <= Line.size() && Matcher.FindPlaceFrom(from, match);
             from = std::max(match.End, match.Start + 1))
            ++count;
    } catch (const EOnigRetryLimit&) {
        return -1;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const std::uint8_t options = input.Byte();
    const std::string find(input.Part().substr(0, 32));
    const std::string_view bytes = input.Rest();
    TGrepFileBytes file;
    file.Bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
    file.Encoding = kEncodings[(options >> 2) % std::size(kEncodings)];
    if (file.Encoding == EditorEncoding::Auto)
        file.Encoding = DetectBytesEncoding(bytes, false);
    file.DetectedEncoding = file.Encoding;
    TGrepFileText text;
    if (find.empty() || !DecodeGrepFile(std::move(file), text, true) || text.NullCount > 0)
        return 0;

    const TMorvaExSearchOptions searchOptions =
        TMorvaExSearchOptions((options & 1) ? moMatchCase : 0) | TMorvaExSearchOptions((options & 2) ? moRegexp : 0);
    std::unique_ptr<TTextMatcher> matcher;
    try {
        matcher = MakeTextMatcher(find, searchOptions, TOnigLibrary::Get());
    } catch (const std::exception&) {
        return 0; // a pattern the engine refuses
    }
    TGrepHitSearch how;
    how.Lines = TGrepLines::ByRow;
    how.Placeholders = &text.Placeholders;
    how.Twins = &text.Twins;
    int gaveUp = 0;
    how.GaveUpLines = &gaveUp;
    const std::vector<TGrepHit> hits = FindAllHitsIn(*matcher, text.Text, how);

    // The lines as the search met them: each placeholder as the one character no typed text matches.
    std::string searched = text.Text;
    for (const std::size_t at : text.Placeholders) {
        FuzzCheck(at < searched.size() && searched[at] == '?', "a placeholder is a \"?\" of the text");
        searched[at] = char(0xFF);
    }
    const std::vector<std::string_view> lines = LinesOf(text.Text);
    const std::vector<std::string_view> searchedLines = LinesOf(searched);
    std::vector<int> perLine(lines.size(), 0);
    int lastRow = 0;
    for (const TGrepHit& hit : hits) {
        FuzzCheck(hit.Row >= lastRow && std::size_t(hit.Row) < lines.size(), "hits come line by line, in the text");
        lastRow = hit.Row;
        const std::string_view line = lines[std::size_t(hit.Row)];
        FuzzCheck(hit.LineText == line, "a hit carries its line as the text holds it");
        FuzzCheck(hit.Col >= 0 && std::size_t(hit.Col) < line.size(), "a hit's column lies in its line");
        if (text.Twins.empty()) {
            // A lead byte without a trail byte after it (in a text whose encoding was not found) is a
            // character of its own.
            const auto pairAt = [&line](std::size_t At) {
                return At + 1 < line.size() && cp932::IsLeadByte(static_cast<unsigned char>(line[At])) &&
                       cp932::IsTrailByte(static_cast<unsigned char>(line[At + 1]));
            };
            std::size_t at = 0;
            while (at < std::size_t(hit.Col))
                at += pairAt(at) ? 2 : 1;
            FuzzCheck(at == std::size_t(hit.Col), "a hit starts a character");
        }
        ++perLine[std::size_t(hit.Row)];
    }
    int gaveUpByHand = 0;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int byHand = HitsInLine(*matcher, searchedLines[row]);
        if (byHand < 0) {
            ++gaveUpByHand;
            FuzzCheck(perLine[row] == 0, "a line the search gave up on has no hits");
        } else {
            FuzzCheck(perLine[row] == byHand, "a line has the hits a search of it alone finds");
        }
    }
    FuzzCheck(gaveUp == gaveUpByHand, "every line the search gave up on is counted");
    return 0;
}
