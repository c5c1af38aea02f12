// Replacing whole lines of the row store by a list of lines, for the commands that reorder, drop or
// rewrite lines: the new rows are made from the lines themselves, or, where every line keeps its one
// row, only the rows whose text changes are rewritten, in place, and the undo step keeps only what
// those rows held.
#include "engine/EditorScreenStrings.h"
#include "engine/HugePageHeapRoom.h"
#include "engine/ReplacedRowsRecord.h"

#include <algorithm>
#include <functional>
#include <utility>

void TEditorScreenStrings::SetTextOf(TRowSlot& Row, TRowText&& Text, bool InSpace, std::uint32_t Ref,
                                     std::uint32_t Size) noexcept {
    if (Row.HasRecord()) {
        Record(Row).Text = InSpace ? TRowText::Slice(Space().View(Ref, Size)) : std::move(Text);
        return;
    }
    if (!InSpace) {
        Size = static_cast<std::uint32_t>(Text.size());
        if (Text.empty() || !TextOffsetOf(Text.data(), Ref))
            Ref = Size = 0;
    }
    Row.Ref = Ref;
    Row.Size = Size;
}

bool TEditorScreenStrings::ReplaceLines(int Row, int Count, const std::vector<std::string_view>& Lines,
                                        bool LastBreak) {
    const int rows = this->Count();
    const int last = Row + Count - 1;
    if (Row < 0 || Count < 1 || Count > rows - Row || LineTopRow(Row) != Row || LineBottomRow(last) != last)
        return false;
    if (!LastBreak && last != rows - 1)
        return false;

    // Rows of one line each that the new lines would make again with the same shape: a line break
    // after each, but after the last one without LastBreak.
    const auto sameShape = [&] {
        if (FWordWrap || static_cast<int>(Lines.size()) != Count || (!LastBreak && Count > 1 && Lines.back().empty()))
            return false;
        for (int k = Row; k <= last; ++k)
            if (AttributeOf(At(k)) != (k == last && !LastBreak ? 2 : 0))
                return false;
        return true;
    };
    if (sameShape()) {
        const auto changed = [&](int Index) {
            const std::string_view old = TextOf(At(Row + Index)), line = Lines[static_cast<std::size_t>(Index)];
            return !(old.data() == line.data() && old.size() == line.size()) && old != line;
        };
        // The rows from the first changed one to the last; an edit that changes nothing is still a
        // step, of the first row.
        int from = 0, to = Count - 1;
        while (from < Count && !changed(from))
            ++from;
        if (from == Count)
            from = to = 0;
        while (to > from && !changed(to))
            --to;
        const int first = Row + from, count = to - from + 1;
        // The new text of every changed row, made before any row changes: the lines may be views of
        // the rows. A line that is the text of a changed row as it stands (sorted lines are) takes
        // that row's text over without a copy; every other line is copied.
        struct TNewText {
            int Row;
            int Source; // the row whose text the line is, or -1
            TRowText Text;
            // The source row's text where it lies in the text space, when it lies there.
            bool InSpace = false;
            std::uint32_t Ref = 0, Size = 0;
        };
        std::vector<TNewText> texts;
        std::vector<std::pair<const char*, int>> rowsByText; // the changed rows' texts, by address
        {
            const auto size = static_cast<std::size_t>(count);
            const THugePageHeapRoom room(THugePageHeapRoom::IfLarge(size * sizeof(TNewText)));
            texts.reserve(size);
        }
        {
            const auto size = static_cast<std::size_t>(count);
            const THugePageHeapRoom room(THugePageHeapRoom::IfLarge(size * sizeof(rowsByText.front())));
            rowsByText.reserve(size);
        }
        // Only lines that lie where the changed rows' texts lie can be one of them.
        const char* low = nullptr;
        const char* high = nullptr;
        for (int k = from; k <= to; ++k) {
            if (!changed(k))
                continue;
            texts.push_back({Row + k, -1, TRowText()});
            if (const std::string_view text = TextOf(At(Row + k)); !text.empty()) {
                low = std::min(low ? low : text.data(), text.data(), std::less<>());
                high = std::max(high, text.data(), std::less<>());
            }
        }
        const auto mayBeRow = [&](std::string_view Line) {
            return !Line.empty() && low && !std::less<>()(Line.data(), low) && !std::less<>()(high, Line.data());
        };
        if (std::any_of(texts.begin(), texts.end(), [&](const TNewText& Text) { return mayBeRow(Lines[static_cast<std::size_t>(Text.Row - Row)]); }))
            for (const TNewText& text : texts)
                if (const std::string_view row = TextOf(At(text.Row)); !row.empty())
                    rowsByText.emplace_back(row.data(), text.Row);
        std::sort(rowsByText.begin(), rowsByText.end());
        std::vector<bool> taken(static_cast<std::size_t>(count), false); // a row's text goes to one row
        const auto sourceOf = [&](std::string_view Line) {
            if (!mayBeRow(Line))
                return -1;
            auto found = std::lower_bound(rowsByText.begin(), rowsByText.end(), std::make_pair(Line.data(), 0));
            for (; found != rowsByText.end() && found->first == Line.data(); ++found)
                if (!taken[static_cast<std::size_t>(found->second - first)] && TextOf(At(found->second)).size() == Line.size())
                    return found->second;
            return -1;
        };
        std::size_t bytes = 0;
        for (TNewText& text : texts) {
            const std::string_view line = Lines[static_cast<std::size_t>(text.Row - Row)];
            text.Source = sourceOf(line);
            if (text.Source >= 0)
                taken[static_cast<std::size_t>(text.Source - first)] = true;
            else
                bytes += line.size() + THugePageHeapRun::kChunkOverhead;
        }
        THugePageHeapRun heap(bytes);
        for (TNewText& text : texts) {
            if (text.Source >= 0)
                continue;
            const std::string_view line = Lines[static_cast<std::size_t>(text.Row - Row)];
            text.Text = TRowText(line);
            heap.Allocated(line.size() + THugePageHeapRun::kChunkOverhead);
        }
        // A row that takes a text of its own, or the text of a row with a record, gets a record
        // itself first; the others take the text where it lies in the text space.
        for (const TNewText& text : texts)
            if (text.Source < 0)
                RecordOf(At(text.Row));
        std::vector<int> withRecord;
        for (const TNewText& text : texts)
            if (text.Source >= 0 && At(text.Source).HasRecord())
                withRecord.push_back(text.Row);
        for (const int row : withRecord)
            RecordOf(At(row));
        // The step keeps what the rewritten rows held, and no other row's text; an edit that changes
        // nothing keeps the first row.
        TRowsText oldText;
        std::vector<std::pair<int, std::string>> oldTexts;
        if (texts.empty()) {
            oldText = GetRowsText(first, count);
        } else {
            oldTexts.reserve(texts.size());
            for (const TNewText& text : texts)
                oldTexts.emplace_back(text.Row, std::string(TextOf(At(text.Row))));
        }

        BeginUpdate();
        try {
            if (oldTexts.empty())
                RecordReplacedRows(UndoObj(), first, count, std::move(oldText));
            else
                RecordRewrittenRows(UndoObj(), first, count, std::move(oldTexts));
            for (TNewText& text : texts) {
                if (text.Source < 0)
                    continue;
                TRowSlot& source = At(text.Source);
                if (source.HasRecord()) {
                    text.Text = std::move(Record(source).Text);
                } else {
                    text.InSpace = true;
                    text.Ref = source.Ref;
                    text.Size = source.Size;
                }
            }
            for (TNewText& text : texts)
                SetTextOf(At(text.Row), std::move(text.Text), text.InSpace, text.Ref, text.Size);
            RowsRewritten(first, count);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return true;
    }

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
        const int rescanned = RescanEdited(Row);
        SetLastChange(Row, Count, rescanned, newCount);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}

bool TEditorScreenStrings::ApplyRewrittenRows(const TUndoData& Record,
                                              const std::function<void(TUndoData& Inverse)>& Keep) {
    const int first = Record.FirstRow;
    const int count = Record.RowCount;
    for (const auto& [row, text] : Record.RowTexts)
        if (row < first || row >= first + count)
            return false;
    // Everything that can fail comes before the first change: the texts going in, those going out
    // (the record of the opposite direction) and a record for each row, which takes a text of its own.
    const std::size_t size = Record.RowTexts.size();
    std::vector<int> rows;
    std::vector<TRowText> texts;
    TUndoData inverse;
    rows.reserve(size);
    texts.reserve(size);
    inverse.FirstRow = first;
    inverse.RowCount = count;
    inverse.RowTexts.reserve(size);
    for (const auto& [row, text] : Record.RowTexts) {
        rows.push_back(row);
        texts.emplace_back(text);
        inverse.RowTexts.emplace_back(row, std::string(TextOf(At(row))));
    }
    for (const int row : rows)
        RecordOf(At(row));
    StepWithCaret(Record.CaretRow, Record.CaretCol, [&] {
        // Record goes with it.
        Keep(inverse);
        for (std::size_t k = 0; k < size; ++k)
            SetTextOf(At(rows[k]), std::move(texts[k]), false, 0, 0);
        RowsRewritten(first, count);
    });
    return true;
}

void TEditorScreenStrings::RowsRewritten(int First, int Count) {
    // The scanner states from the first rewritten row on no longer hold.
    ResetRowStates(First, First + Count);
    const int rescanned = RescanEdited(First);
    SetLastChange(First, Count, rescanned, Count);
}
