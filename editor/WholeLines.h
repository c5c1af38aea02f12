#pragma once
// The commands that reorder or drop selected lines (sorting, removing duplicates) work on the rows
// themselves when the selection holds whole lines: the new lines go in as one edit, one undo step.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TEditor;

// The selected lines as views of the rows' text; a line that wraps over several rows is joined in
// Joined. Valid until the text changes.
struct TSelectedLines {
    int FirstRow = 0;
    int RowCount = 0;
    // False when the selection ends the text on a line without a line break.
    bool LastBreak = true;
    std::vector<std::string_view> Lines;
    std::deque<std::string> Joined;
};

// The lines of a normal selection that runs from the start of a line to the start of a line (or
// past the last row), or to the end of a text whose last line is not empty and has no line break.
// False for any other selection.
bool SelectedWholeLines(const TEditor& Editor, TSelectedLines& Selected);

// Puts Lines in place of the selected lines as one edit, each with a line break but the last, which
// keeps the selection's; the caret goes after them, as if they had been typed over the selection.
void ReplaceSelectedLines(TEditor& Editor, const TSelectedLines& Selected, const std::vector<std::string_view>& Lines);
