#include "GrepResultRow.h"

#include "EncodingCodes.h"
#include "GrepTextSearch.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::string_view kTabBlanks = "    ";
// Rows address their buffer with 32-bit offsets: a file with more hit text gets more buffers.
constexpr std::size_t kMaxBufferBytes = std::numeric_limits<std::uint32_t>::max();

std::size_t ShownSize(const std::string& Line) {
    return Line.size() + std::size_t(std::count(Line.begin(), Line.end(), '\t')) * (kTabBlanks.size() - 1);
}
} // namespace

QString TGrepResultRow::DisplayText() const { return Lines ? SJISToWide(LineBytes()) : Text; }

std::vector<TGrepResultRow> HitRows(const QString& Path, const std::vector<TGrepHit>& Hits) {
    std::vector<TGrepResultRow> rows;
    rows.reserve(Hits.size());
    std::size_t total = 0;
    for (const TGrepHit& hit : Hits)
        total += ShownSize(hit.LineText);
    std::string lines;
    lines.reserve(std::min(total, kMaxBufferBytes));
    std::size_t unshared = 0; // the first row whose buffer is being filled
    const auto share = [&] {
        const TGrepHitLines shared = std::make_shared<const std::string>(std::move(lines));
        for (; unshared < rows.size(); ++unshared)
            rows[unshared].Lines = shared;
        lines = std::string();
    };
    for (const TGrepHit& hit : Hits) {
        if (!lines.empty() && lines.size() + ShownSize(hit.LineText) > kMaxBufferBytes)
            share();
        const std::size_t start = lines.size();
        for (const char c : hit.LineText) {
            if (c == '\t')
                lines.append(kTabBlanks);
            else
                lines.push_back(c);
        }
        TGrepResultRow& row = rows.emplace_back();
        row.Path = Path;
        row.Line = hit.Row + 1;
        row.Column = std::max(hit.Col + 1, 0);
        row.LineStart = std::uint32_t(start);
        row.LineLength = std::uint32_t(std::min(lines.size() - start, kMaxBufferBytes));
    }
    if (unshared < rows.size())
        share();
    return rows;
}
