#include "GrepTextSearch.h"

#include "TextMatcher.h"

#include <algorithm>

namespace {
constexpr std::string_view kBreak = "\r\n";
} // namespace

std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text,
                                    const std::function<bool()>& Cancelled) {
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
        hits.push_back({row, int(match.Start - lineStart), std::string(Text.substr(lineStart, lineEnd - lineStart))});
        if (Cancelled && Cancelled())
            break;
        // A match is never empty, so the next search starts further on.
        from = std::max(match.End, match.Start + 1);
    }
    return hits;
}

int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::string& Result) {
    std::string replaced;
    const int count = ByRow ? ReplaceAllByLines(Matcher, Text, Replacement, replaced)
                            : ReplaceAllInText(Matcher, Text, Replacement, replaced);
    if (count == 0)
        return 0;
    // Replacing line by line ends every line with a break, the last one too.
    if (!Text.ends_with(kBreak) && std::string_view(replaced).ends_with(kBreak))
        replaced.resize(replaced.size() - kBreak.size());
    Result = std::move(replaced);
    return count;
}
