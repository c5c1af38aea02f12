#include "grep/GrepTextSearch.h"

#include "grep/GrepTextBytes.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>
#include <cstring>

namespace {

// One line of a text with any breaks: its start, where its break starts and where the next line starts.
struct TLineSpan {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

// The line that starts at Start: its break is the first CR or LF, a CR LF taken as one.
TLineSpan LineFrom(std::string_view Text, std::size_t Start) {
    const char* const text = Text.data();
    const std::size_t size = Text.size();
    if (Start >= size)
        return {size, size, size};
    const auto* lf = static_cast<const char*>(std::memchr(text + Start, '\n', size - Start));
    const std::size_t beforeLF = lf ? std::size_t(lf - text) : size;
    const auto* cr = static_cast<const char*>(std::memchr(text + Start, '\r', beforeLF - Start));
    const std::size_t end = cr ? std::size_t(cr - text) : beforeLF;
    const std::size_t next = end == size ? size : end + (cr && cr + 1 == lf ? 2 : 1);
    return {Start, end, next};
}

// What a hit puts instead: Text with each of its line breaks written as the break of line-end code Code.
std::string PutFor(std::string Text, std::uint8_t Code) {
    if (Text.find_first_of("\r\n") == std::string::npos)
        return Text;
    TGrepTextFormat format;
    format.LineEnd = Code;
    return WithFileBreaks(WithCRLFBreaks(std::move(Text)), format);
}

} // namespace

std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text,
                                    const std::function<bool()>& Cancelled,
                                    const std::vector<std::size_t>& Placeholders) {
    std::vector<TGrepHit> hits;
    Matcher.SetSubject(Text);
    // The line of the last hit and its row.
    int row = 0;
    TLineSpan line = LineFrom(Text, 0);
    TTextMatch match;
    std::size_t from = 0;
    while (from <= Text.size() && Matcher.FindFrom(from, match)) {
        while (match.Start >= line.Next && line.End < Text.size()) {
            line = LineFrom(Text, line.Next);
            ++row;
        }
        const auto placeholder = std::lower_bound(Placeholders.begin(), Placeholders.end(), match.Start);
        if (placeholder == Placeholders.end() || *placeholder >= match.End)
            hits.push_back({row, int(match.Start - line.Start), std::string(Text.substr(line.Start, line.End - line.Start))});
        if (Cancelled && Cancelled())
            break;
        // A match is never empty, so the next search starts further on.
        from = std::max(match.End, match.Start + 1);
    }
    return hits;
}

namespace {

// Every match in Text's bytes [From, To) replaced, onto Out; the number of them that changed a byte.
int ReplaceMatchesInto(TTextMatcher& Matcher, std::string_view Text, std::size_t From, std::size_t To,
                       std::string_view Replacement, std::uint8_t NewBreak, std::string& Out) {
    const std::string_view subject = Text.substr(From, To - From);
    Matcher.SetSubject(subject);
    int count = 0;
    std::size_t done = 0;
    TTextMatch m;
    while (Matcher.FindFrom(done, m)) {
        Out.append(subject.substr(done, m.Start - done));
        const std::string put =
            PutFor(Matcher.HasGroups() ? ExpandEscapes(Replacement, &m.Groups) : std::string(Replacement), NewBreak);
        Out.append(put);
        if (put != subject.substr(m.Start, m.End - m.Start))
            ++count;
        done = m.End;
    }
    Out.append(subject.substr(done));
    return count;
}

} // namespace

int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::uint8_t NewBreak, std::string& Result) {
    std::string out;
    out.reserve(Text.size());
    int count = 0;
    if (!ByRow) {
        count = ReplaceMatchesInto(Matcher, Text, 0, Text.size(), Replacement, NewBreak, out);
    } else {
        // Each line is a subject of its own, so anchors and word edges apply to the line.
        for (std::size_t start = 0; start < Text.size();) {
            const TLineSpan line = LineFrom(Text, start);
            count += ReplaceMatchesInto(Matcher, Text, start, line.End, Replacement, NewBreak, out);
            out.append(Text.substr(line.End, line.Next - line.End));
            start = line.Next;
        }
    }
    if (count == 0)
        return 0;
    Result = std::move(out);
    return count;
}
