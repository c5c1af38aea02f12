// The statement outline over any rows: two bytes choose the keywords (bit k of the pair: keyword k),
// the rest is the text, one row a line. Every entry is the one the matcher alone finds when it runs
// over the whole row from its start, and a row the matcher finds nothing in gives none.
#include "editor/StatementOutline.h"
#include "editor/search/AWKStrEx.h"
#include "engine/RowAttributeStringList.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/OutlineByMatcher.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const unsigned low = input.Byte();
    const unsigned bits = low | static_cast<unsigned>(input.Byte()) << 8;
    TStatementOutline::TKeywordChoice choice{};
    for (std::size_t k = 0; k < choice.size(); ++k)
        choice[k] = bits >> k & 1;
    TStatementOutline outline;
    outline.SelectKeywords(choice);

    std::vector<std::string_view> rows;
    TEditorStringList list;
    for (std::string_view rest = input.Rest(); !rest.empty();) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        rows.push_back(rest.substr(0, end));
        list.AddRow(rows.back(), 0);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const TOutline entries = outline.Build(list);
    if (outline.Pattern().empty()) {
        FuzzCheck(entries.empty(), "no keyword chosen, no entry");
        return 0;
    }
    TAWKStrEx matcher;
    matcher.SetUseFuzzyCharDic(true);
    matcher.SetRegExp(outline.Pattern());
    std::size_t next = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::optional<TOutlineEntry> expected = outline_reference::EntryByMatcher(matcher, rows[row]);
        const bool listed = next < entries.size() && entries[next].Row == static_cast<int>(row);
        FuzzCheck(listed == expected.has_value(), "a row is listed when the matcher finds a keyword in it");
        if (!listed)
            continue;
        FuzzCheck(entries[next].Text == expected->Text && entries[next].Keyword == expected->Keyword,
                  "an entry is the matcher's");
        ++next;
    }
    FuzzCheck(next == entries.size(), "every entry is a row's");
    return 0;
}
