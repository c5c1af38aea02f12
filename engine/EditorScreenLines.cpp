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

    // The new rows are made as the store's own items straight away, each row's text copied once.
    TItems made;
    made.reserve(Lines.size());
    const auto addRow = [&made](std::string_view Text, int Attribute) {
        TheStringItemPtr item = NewItem();
        item->Text.assign(Text);
        item->AttributeWord = static_cast<std::uint32_t>(Attribute) & 0x3u;
        made.push_back(std::move(item));
    };
    if (!FWordWrap) {
        for (const std::string_view line : Lines)
            addRow(line, 0);
    } else {
        TWrapCutter cutter(WrapOption(), AttributeRule());
        for (const std::string_view line : Lines)
            cutter.CutLine(line, addRow);
    }
    if (!LastBreak && made.size() > 1 && Lines.back().empty())
        made.pop_back(); // the text ends with the line break before it, as a joined text would
    else if (!LastBreak && !made.empty())
        made.back()->AttributeWord = 2;
    const int newCount = static_cast<int>(made.size());
    TRowsText oldText = GetRowsText(Row, Count);

    BeginUpdate();
    try {
        ReplaceAndRecord(Row, Count, std::move(made), std::move(oldText));
        const int rescanned = RescanFrom(Row, true);
        SetLastChange(Row, Count, rescanned, newCount);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}
