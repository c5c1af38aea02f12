#pragma once
// The lines of a row store, walked once: the rows of a line that wraps are joined in a buffer reused
// from line to line, the other lines are views of their row.
#include "engine/EditorScreenStrings.h"

#include <string>
#include <string_view>
#include <type_traits>

// Calls Each(line, ended) for every line of Store in order; ended is true when a line break ends the
// line. A view is valid only during its call, but where Each also takes a third argument, Joined, a
// line that lies in one row is a view of that row (Joined false), valid until the row changes.
template <class F>
void ForEachStoreLine(const TEditorScreenStrings& Store, F&& Each) {
    const int rows = Store.Count();
    std::string joined;
    for (int row = 0; row < rows; ++row) {
        std::string_view line = Store.Text(row);
        const bool joining = Store.GetRowAttribute(row) == 1 && row + 1 < rows;
        if (joining) {
            joined.assign(line);
            while (row + 1 < rows && Store.GetRowAttribute(row) == 1)
                joined += Store.Text(++row);
            line = joined;
        }
        if constexpr (std::is_invocable_v<F&, std::string_view, bool, bool>)
            Each(line, Store.GetRowAttribute(row) == 0, joining);
        else
            Each(line, Store.GetRowAttribute(row) == 0);
    }
}
