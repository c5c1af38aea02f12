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
    std::shared_ptr<THitLines> lines = total == 0 ? nullptr : NewHitLines(total);
    char* const begin = lines ? lines->Data() : nullptr;
    char* out = begin;
    std::vector<std::size_t> ends; // where each row's line ends in the buffer
    ends.reserve(Hits.size());
    for (const TGrepHit& hit : Hits) {
        out = CopyTabsAsBlanks(hit.LineText, out);
        ends.push_back(std::size_t(out - begin));
    }
    const std::shared_ptr<const THitLines> shared = std::move(lines);
    const std::string_view all = shared ? shared->Bytes() : std::string_view();
    rows.reserve(Hits.size());
    for (std::size_t k = 0; k < Hits.size(); ++k) {
        const TGrepHit& hit = Hits[k];
        TGrepResultRow& row = rows.emplace_back();
        row.Path = Path;
        row.Line = hit.Row + 1;
        row.Column = std::max(hit.Col + 1, 0);
        const std::size_t start = k == 0 ? 0 : ends[k - 1];
        row.LineBytes = all.substr(start, ends[k] - start);
        row.Lines = shared;
        if (Width.Measure) {
            row.TextWidth = Width.Measure(row.LineBytes);
            row.TextWidthBy = Width.Source;
        }
    }
    return rows;
}
