/*
 * Recognises a selection made up of whole lines and swaps its rows for other lines in a single
 * edit. SelectedWholeLines fills a TSelectedLines with row range, views and final-break flag;
 * ReplaceSelectedLines then works from that range and flag. The text must not change between the
 * two calls, since the range is held as row indexes.
 */
#include "editor/WholeLines.h"

#include "engine/CaretHidden.h"
#include "engine/Editor.h"
#include "engine/EditorScreenStrings.h"

#include <string>
#include <type_traits>

// The lines are views of the rows: the row store must hand out its text by reference or as a view.
static_assert(!std::is_same_v<decltype(std::declval<const TEditorScreenStrings&>().Text(0)), std::string>);

bool SelectedWholeLines(const TEditor& Editor, TSelectedLines& Selected) {
    const TEditorScreenStrings& store = Editor.ScreenStrings();
    const int count = store.Count();
    const int first = Editor.SelStrStartRow();
    const int end = Editor.SelStrEndRow();
    // A start on a continuation row of a wrapped line is refused, as the line's beginning would be
    // missing.
    if (!Editor.GetSelected() || Editor.SelectionMode() != 0 || first < 0 || first >= count ||
        Editor.SelStrStartIndex() != 0 || store.LineTopRow(first) != first)
        return false;
    int rows = 0;
    bool lastBreak = true;
    // The end row is left out when nothing of it is selected: first 2 and end 5 give rows 2, 3 and
    // 4.
    if (end >= count || (end > first && Editor.SelStrEndIndex() < 0 && store.LineTopRow(end) == end)) {
        rows = std::min(end, count) - first;
        if (store.GetRowAttribute(first + rows - 1) != 0)
            return false; // past a last row without a line break
    } else if (end == count - 1 && store.GetRowAttribute(end) == 2 && !store.Text(end).empty() &&
               Editor.SelStrEndIndex() + 1 >= static_cast<int>(store.Text(end).size())) {
        rows = count - first;
        lastBreak = false;
    } else {
        return false;
    }

    Selected.FirstRow = first;
    Selected.RowCount = rows;
    Selected.LastBreak = lastBreak;
    Selected.Lines.clear();
    Selected.Joined.clear();
    Selected.Lines.reserve(static_cast<std::size_t>(rows));
    for (int row = first; row < first + rows; ++row) {
        if (store.GetRowAttribute(row) != 1) {
            Selected.Lines.emplace_back(store.Text(row));
            continue;
        }
        // A deque keeps its strings in place as it grows, so views of earlier joined lines stay
        // valid. The inner loop advances the outer row counter to the line's last row.
        std::string& line = Selected.Joined.emplace_back();
        for (; row < first + rows - 1 && store.GetRowAttribute(row) == 1; ++row)
            line += store.Text(row);
        line += store.Text(row);
        Selected.Lines.emplace_back(line);
    }
    return true;
}

void ReplaceSelectedLines(TEditor& Editor, const TSelectedLines& Selected, const std::vector<std::string_view>& Lines) {
    std::size_t bytes = 0;
    // Two bytes count for each line break: "ab" and "c" make 7, or 5 when the last line has none.
    for (const std::string_view line : Lines)
        bytes += line.size() + 2;
    if (!Selected.LastBreak && !Lines.empty())
        bytes -= 2;
    const TCaretHidden hidden(Editor, true);
    Editor.CleanSelection();
    if (!Editor.ScreenStrings().ReplaceLines(Selected.FirstRow, Selected.RowCount, Lines, Selected.LastBreak))
        return;
    Editor.StoreEdited();
    if (Editor.GetRowCount() == 0) {
        Editor.SetRow(0);
        Editor.SetCol(0);
    } else {
        Editor.MoveCaretByOffset(Selected.FirstRow, static_cast<int>(bytes));
    }
}
