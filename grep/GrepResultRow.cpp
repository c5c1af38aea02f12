#include "grep/GrepResultRow.h"

#include "encoding/EncodingCodes.h"
#include "grep/GrepTextSearch.h"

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
    // The hits on one line follow one another and share its copy and its width.
    const auto onLineBefore = [&Hits](std::size_t At) {
        return At > 0 && Hits[At].Row == Hits[At - 1].Row && Hits[At].LineText == Hits[At - 1].LineText;
    };
    // Sized once, the tabs counted first.
    std::size_t total = 0;
    for (std::size_t n = 0; n < Hits.size(); ++n)
        if (const std::string& line = Hits[n].LineText; !onLineBefore(n))
            total += line.size() + std::size_t(std::count(line.begin(), line.end(), '\t')) * (kTabBlanks.size() - 1);
    // The buffer never moves, so each row's view is taken as its line is copied.
    const std::shared_ptr<THitLines> lines = total == 0 ? nullptr : NewHitLines(total);
    char* out = lines ? lines->Data() : nullptr;
    rows.reserve(Hits.size());
    for (std::size_t n = 0; n < Hits.size(); ++n) {
        const TGrepHit& hit = Hits[n];
        TGrepResultRow& row = rows.emplace_back();
        row.Path = Path;
        row.Line = hit.Row + 1;
        row.Column = std::max(hit.Col + 1, 0);
        row.Lines = lines;
        if (onLineBefore(n)) {
            const TGrepResultRow& before = rows[n - 1];
            row.LineBytes = before.LineBytes;
            row.TextWidth = before.TextWidth;
            row.TextUnsure = before.TextUnsure;
            row.TextWidthBy = before.TextWidthBy;
            continue;
        }
        char* const start = out;
        out = CopyTabsAsBlanks(hit.LineText, out);
        row.LineBytes = std::string_view(start, std::size_t(out - start));
        if (Width.Measure) {
            row.TextWidth = Width.Measure(row.LineBytes, row.TextUnsure);
            row.TextWidthBy = Width.Source;
        }
    }
    return rows;
}
