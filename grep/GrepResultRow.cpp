#include "GrepResultRow.h"

#include "EncodingCodes.h"
#include "GrepTextSearch.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr std::string_view kTabBlanks = "    ";

// Tabs of a hit's line shown as four blanks.
std::string TabsAsBlanks(std::string_view Line) {
    std::string out;
    out.reserve(Line.size() + std::size_t(std::count(Line.begin(), Line.end(), '\t')) * (kTabBlanks.size() - 1));
    for (std::size_t at = 0;;) {
        const std::size_t tab = Line.find('\t', at);
        out.append(Line.substr(at, tab - at));
        if (tab == std::string_view::npos)
            return out;
        out.append(kTabBlanks);
        at = tab + 1;
    }
}
} // namespace

QString TGrepResultRow::DisplayText() const { return LineBytes.empty() ? Text : SJISToWide(LineBytes); }

std::vector<TGrepResultRow> HitRows(const QString& Path, const std::vector<TGrepHit>& Hits) {
    std::vector<TGrepResultRow> rows;
    rows.reserve(Hits.size());
    for (const TGrepHit& hit : Hits) {
        TGrepResultRow& row = rows.emplace_back();
        row.Path = Path;
        row.Line = hit.Row + 1;
        row.Column = std::max(hit.Col + 1, 0);
        row.LineBytes = TabsAsBlanks(hit.LineText);
    }
    return rows;
}
