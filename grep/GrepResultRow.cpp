#include "GrepResultRow.h"

#include "EncodingCodes.h"
#include "GrepTextSearch.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::string_view kTabBlanks = "    ";

// Copies a hit's line with its tabs shown as four blanks; gives the end of the copy.
char* CopyTabsAsBlanks(std::string_view Line, char* Out) {
    for (std::size_t at = 0;;) {
        const std::size_t tab = Line.find('\t', at);
        const std::string_view part = Line.substr(at, tab - at);
        Out = std::copy(part.begin(), part.end(), Out);
        if (tab == std::string_view::npos)
            return Out;
        Out = std::copy(kTabBlanks.begin(), kTabBlanks.end(), Out);
        at = tab + 1;
    }
}
} // namespace

QString TGrepResultRow::DisplayText() const { return LineBytes.empty() ? Text : SJISToWide(LineBytes); }

std::vector<TGrepResultRow> HitRows(const QString& Path, const std::vector<TGrepHit>& Hits, const TGrepLineWidth& Width) {
    std::vector<TGrepResultRow> rows;
    if (Hits.empty())
        return rows;
    // Sized once, the tabs counted first.
    std::size_t total = 0;
    for (const TGrepHit& hit : Hits)
        total += hit.LineText.size() +
                 std::size_t(std::count(hit.LineText.begin(), hit.LineText.end(), '\t')) * (kTabBlanks.size() - 1);
    // The buffer never moves, so each row's view is taken as its line is copied.
    const std::shared_ptr<THitLines> lines = total == 0 ? nullptr : NewHitLines(total);
    char* out = lines ? lines->Data() : nullptr;
    rows.reserve(Hits.size());
    for (const TGrepHit& hit : Hits) {
        TGrepResultRow& row = rows.emplace_back();
        row.Path = Path;
        row.Line = hit.Row + 1;
        row.Column = std::max(hit.Col + 1, 0);
        char* const start = out;
        out = CopyTabsAsBlanks(hit.LineText, out);
        row.LineBytes = std::string_view(start, std::size_t(out - start));
        row.Lines = lines;
        if (Width.Measure) {
            row.TextWidth = Width.Measure(row.LineBytes);
            row.TextWidthBy = Width.Source;
        }
    }
    return rows;
}
