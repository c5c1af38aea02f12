// Replacing whole lines of the row store by a list of lines, for the commands that reorder or drop
// lines: the new rows are made from the lines themselves.
#include "EditorScreenStrings.h"

bool TEditorScreenStrings::ReplaceLines(int Row, int Count, const std::vector<std::string_view>& Lines,
                                        bool LastBreak) {
    const int rows = this->Count();
    const int last = Row + Count - 1;
    if (Row < 0 || Count < 1 || Count > rows - Row || LineTopRow(Row) != Row || LineBottomRow(last) != last)
        return false;
    if (!LastBreak && last != rows - 1)
        return false;

    TEditorStringList made;
    if (!FWordWrap) {
        for (const std::string_view line : Lines)
            made.AddRow(line, 0);
    } else {
        TWrapCutter cutter(WrapOption(), AttributeRule());
        for (const std::string_view line : Lines)
            cutter.CutLine(line, [&made](std::string_view row, int attribute) { made.AddRow(row, attribute); });
    }
    if (!LastBreak && made.Count() > 1 && Lines.back().empty())
        made.Delete(made.Count() - 1); // the text ends with the line break before it, as a joined text would
    else if (!LastBreak && made.Count() > 0)
        made.SetRowAttribute(made.Count() - 1, 2);
    const int newCount = made.Count();
    TRowsText oldText = GetRowsText(Row, Count);

    BeginUpdate();
    try {
        ReplaceAndRecord(Row, Count, made.TakeItems(), std::move(oldText));
        const int rescanned = RescanFrom(Row, true);
        SetLastChange(Row, Count, rescanned, newCount);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}
