#include "grep/GrepTextSearch.h"

#include "grep/GrepFileText.h"
#include "editor/search/SearchEscapes.h"
#include "editor/search/TextMatcher.h"

#include <algorithm>

namespace {
constexpr std::string_view kBreak = "\r\n";
} // namespace

std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text,
                                    const std::function<bool()>& Cancelled,
                                    const std::vector<std::size_t>& Placeholders) {
    std::vector<TGrepHit> hits;
    Matcher.SetSubject(Text);
    // The line of the last hit: its row, where it starts and where its break is.
    int row = 0;
    std::size_t lineStart = 0, lineEnd = std::min(Text.find(kBreak), Text.size());
    TTextMatch match;
    std::size_t from = 0;
    while (from <= Text.size() && Matcher.FindFrom(from, match)) {
        while (match.Start > lineEnd && lineEnd < Text.size()) {
            lineStart = lineEnd + kBreak.size();
            lineEnd = std::min(Text.find(kBreak, lineStart), Text.size());
            ++row;
        }
        const auto placeholder = std::lower_bound(Placeholders.begin(), Placeholders.end(), match.Start);
        if (placeholder == Placeholders.end() || *placeholder >= match.End)
            hits.push_back(
                {row, int(match.Start - lineStart), std::string(Text.substr(lineStart, lineEnd - lineStart))});
        if (Cancelled && Cancelled())
            break;
        // A match is never empty, so the next search starts further on.
        from = std::max(match.End, match.Start + 1);
    }
    return hits;
}

namespace {

std::size_t CountBreaks(std::string_view Text) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = Text.find(kBreak, at)) != std::string_view::npos; at += kBreak.size())
        ++count;
    return count;
}

// A replaced text built from the pieces of the text it replaces, and the breaks of its lines.
class TGrepReplacedText {
public:
    TGrepReplacedText(std::string_view Source, TGrepReplacedBreaks* Breaks)
        : FSource(Source), FBreaks(Breaks && !Breaks->Breaks.empty() ? Breaks : nullptr) {}

    // Source bytes [From, To) that stay: their breaks keep their codes.
    void Keep(std::size_t From, std::size_t To) {
        const std::string_view part = Piece(From, To);
        FText.append(part);
        for (std::size_t n = CountBreaks(part); FBreaks && n > 0; --n, ++FNext)
            FNew.push_back(FNext < FBreaks->Breaks.size() ? FBreaks->Breaks[FNext] : FBreaks->NewBreak);
    }
    // Source bytes [From, To) that a hit took: their breaks go.
    void Drop(std::size_t From, std::size_t To) { FNext += CountBreaks(Piece(From, To)); }
    // What a hit put instead: its breaks are new ones.
    void Insert(std::string_view Text) {
        const std::string ended = WithCRLFBreaks(std::string(Text));
        FText.append(ended);
        for (std::size_t n = CountBreaks(ended); FBreaks && n > 0; --n)
            FNew.push_back(FBreaks->NewBreak);
    }
    // The text, and the breaks of its lines into Breaks.
    std::string Finish(TGrepReplacedBreaks* Breaks) {
        if (FBreaks)
            FBreaks->Breaks = std::move(FNew);
        if (Breaks)
            Breaks->Kept = !FSplit;
        return std::move(FText);
    }

private:
    std::string_view Piece(std::size_t From, std::size_t To) {
        // A piece that starts or ends between the CR and the LF of a break splits it.
        for (const std::size_t at : {From, To})
            if (at > 0 && at < FSource.size() && FSource[at - 1] == '\r' && FSource[at] == '\n')
                FSplit = true;
        return FSource.substr(From, To - From);
    }

    std::string_view FSource;
    TGrepReplacedBreaks* FBreaks; // null when the breaks are all alike
    std::string FText;
    std::vector<std::uint8_t> FNew;
    std::size_t FNext = 0; // the source's next break
    bool FSplit = false;
};

// Every match of the text replaced, into Out; the number of them.
int ReplaceMatchesInto(TTextMatcher& Matcher, std::size_t From, std::size_t To, std::string_view Replacement,
                       TGrepReplacedText& Out, std::string_view Text) {
    const std::string_view subject = Text.substr(From, To - From);
    Matcher.SetSubject(subject);
    int count = 0;
    std::size_t done = 0;
    TTextMatch m;
    while (Matcher.FindFrom(done, m)) {
        Out.Keep(From + done, From + m.Start);
        Out.Drop(From + m.Start, From + m.End);
        Out.Insert(Matcher.HasGroups() ? ExpandEscapes(Replacement, &m.Groups) : std::string(Replacement));
        done = m.End;
        ++count;
    }
    Out.Keep(From + done, To);
    return count;
}

} // namespace

int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::string& Result, TGrepReplacedBreaks* Breaks) {
    TGrepReplacedText out(Text, Breaks);
    int count = 0;
    if (!ByRow) {
        count = ReplaceMatchesInto(Matcher, 0, Text.size(), Replacement, out, Text);
    } else {
        // Each line is a subject of its own, so anchors and word edges apply to the line.
        for (std::size_t start = 0; start < Text.size();) {
            const std::size_t end = std::min(Text.find(kBreak, start), Text.size());
            count += ReplaceMatchesInto(Matcher, start, end, Replacement, out, Text);
            const std::size_t next = std::min(end + kBreak.size(), Text.size());
            out.Keep(end, next);
            start = next;
        }
    }
    if (count == 0)
        return 0;
    Result = out.Finish(Breaks);
    return count;
}
