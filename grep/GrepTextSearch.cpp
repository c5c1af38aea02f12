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

// The text a pattern searches: the text's own bytes, with an LF added after each lone CR, as the
// library starts a line ("^") only after an LF. A hit that takes an added LF is none; anything else
// meets exactly the bytes of the text.
class TSearchedText {
public:
    // AddBreaks false: the text as it is, for subjects that hold no break.
    TSearchedText(std::string_view Text, bool AddBreaks) : FText(Text) {
        if (!AddBreaks || !HasLoneCR(Text))
            return;
        FOwn.reserve(Text.size() + Text.size() / 16);
        for (std::size_t at = 0; at < Text.size(); ++at) {
            FOwn += Text[at];
            if (Text[at] == '\r' && (at + 1 == Text.size() || Text[at + 1] != '\n')) {
                FAdded.push_back(FOwn.size());
                FOwn += '\n';
            }
        }
        FText = FOwn;
    }
    std::string_view Text() const { return FText; }
    // True when searched bytes [Start, End) hold an added LF.
    bool TakesAdded(std::size_t Start, std::size_t End) const {
        const auto added = std::lower_bound(FAdded.begin(), FAdded.end(), Start);
        return added != FAdded.end() && *added < End;
    }
    // The offsets in the searched text of the text's own bytes at Offsets, in order.
    std::vector<std::size_t> Searched(const std::vector<std::size_t>& Offsets) const {
        std::vector<std::size_t> out;
        out.reserve(Offsets.size());
        std::size_t before = 0; // added LFs before the offset
        for (const std::size_t at : Offsets) {
            while (before < FAdded.size() && FAdded[before] - before <= at)
                ++before;
            out.push_back(at + before);
        }
        return out;
    }
    // Searched bytes [From, To) onto Out, the added LFs left out.
    void AppendOwn(std::string& Out, std::size_t From, std::size_t To) const {
        for (auto added = std::lower_bound(FAdded.begin(), FAdded.end(), From); added != FAdded.end() && *added < To;
             ++added) {
            Out.append(FText.substr(From, *added - From));
            From = *added + 1;
        }
        Out.append(FText.substr(From, To - From));
    }

private:
    static bool HasLoneCR(std::string_view Text) {
        for (std::size_t at = Text.find('\r'); at != std::string_view::npos; at = Text.find('\r', at + 1))
            if (at + 1 == Text.size() || Text[at + 1] != '\n')
                return true;
        return false;
    }

    std::string_view FText;
    std::string FOwn;
    std::vector<std::size_t> FAdded; // where the added LFs stand in the searched text, in order
};

} // namespace

std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text,
                                    const std::function<bool()>& Cancelled,
                                    const std::vector<std::size_t>& Placeholders) {
    std::vector<TGrepHit> hits;
    // A lone CR and the LF added after it are one CR LF: rows, columns and lines are the text's own.
    const TSearchedText searched(Text, true);
    const std::string_view text = searched.Text();
    const std::vector<std::size_t> placeholders = searched.Searched(Placeholders);
    Matcher.SetSubject(text);
    // The line of the last hit and its row.
    int row = 0;
    TLineSpan line = LineFrom(text, 0);
    TTextMatch match;
    std::size_t from = 0;
    while (from <= text.size() && Matcher.FindFrom(from, match)) {
        while (match.Start >= line.Next && line.End < text.size()) {
            line = LineFrom(text, line.Next);
            ++row;
        }
        const auto placeholder = std::lower_bound(placeholders.begin(), placeholders.end(), match.Start);
        if ((placeholder == placeholders.end() || *placeholder >= match.End) && !searched.TakesAdded(match.Start, match.End))
            hits.push_back({row, int(match.Start - line.Start), std::string(text.substr(line.Start, line.End - line.Start))});
        if (Cancelled && Cancelled())
            break;
        // A match is never empty, so the next search starts further on.
        from = std::max(match.End, match.Start + 1);
    }
    return hits;
}

namespace {

// Every match in the searched text's bytes [From, To) replaced, onto Out; the number of them that
// changed a byte. A match that takes an added LF is no hit and keeps its bytes.
int ReplaceMatchesInto(TTextMatcher& Matcher, const TSearchedText& Text, std::size_t From, std::size_t To,
                       std::string_view Replacement, std::uint8_t NewBreak, std::string& Out) {
    const std::string_view subject = Text.Text().substr(From, To - From);
    Matcher.SetSubject(subject);
    int count = 0;
    std::size_t done = 0;
    TTextMatch m;
    while (Matcher.FindFrom(done, m)) {
        if (Text.TakesAdded(From + m.Start, From + m.End)) {
            Text.AppendOwn(Out, From + done, From + m.End);
            done = m.End;
            continue;
        }
        Text.AppendOwn(Out, From + done, From + m.Start);
        const std::string put =
            PutFor(Matcher.HasGroups() ? ExpandEscapes(Replacement, &m.Groups) : std::string(Replacement), NewBreak);
        Out.append(put);
        if (put != subject.substr(m.Start, m.End - m.Start))
            ++count;
        done = m.End;
    }
    Text.AppendOwn(Out, From + done, To);
    return count;
}

} // namespace

int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::uint8_t NewBreak, std::string& Result) {
    std::string out;
    out.reserve(Text.size());
    int count = 0;
    // Lines matched one by one hold no break, so they need no added LF.
    const TSearchedText searched(Text, !ByRow);
    if (!ByRow) {
        count = ReplaceMatchesInto(Matcher, searched, 0, searched.Text().size(), Replacement, NewBreak, out);
    } else {
        // Each line is a subject of its own, so anchors and word edges apply to the line.
        for (std::size_t start = 0; start < Text.size();) {
            const TLineSpan line = LineFrom(Text, start);
            count += ReplaceMatchesInto(Matcher, searched, start, line.End, Replacement, NewBreak, out);
            out.append(Text.substr(line.End, line.Next - line.End));
            start = line.Next;
        }
    }
    if (count == 0)
        return 0;
    Result = std::move(out);
    return count;
}
