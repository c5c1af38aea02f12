#pragma once
// The lines of a row store, walked once: the rows of a line that wraps are joined in a buffer reused
// from line to line, the other lines are views of their row.
#include "EditorScreenStrings.h"

#include <string>
#include <string_view>

// Calls Each(line, ended) for every line of Store in order; ended is true when a line break ends the
// line. A view is valid only during its call.
template <class F>
void ForEachStoreLine(const TEditorScreenStrings& Store, F&& Each) {
    const int rows = Store.Count();
    std::string joined;
    for (int row = 0; row < rows; ++row) {
        std::string_view line = Store.Text(row);
        if (Store.GetRowAttribute(row) == 1 && row + 1 < rows) {
            joined.assign(line);
            while (row + 1 < rows && Store.GetRowAttribute(row) == 1)
                joined += Store.Text(++row);
            line = joined;
        }
        Each(line, Store.GetRowAttribute(row) == 0);
    }
}
