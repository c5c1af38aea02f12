// The editing commands that the main window and the document services run on the active editor.
#include "engine/DbcsStrings.h"
#include "encoding/EncodingCodes.h"
#include "engine/EditorStrings.h"
#include "editor/MorvaEditorBase.h"
#include "editor/LineCollation.h"
#include "platform/ScreenCursors.h"
#include "engine/TextPositions.h"
#include "engine/CaretHidden.h"
#include "engine/EditorScreenStrings.h"
#include "engine/HugePageHeapRoom.h"
#include "engine/RowLines.h"
#include "base/system/StringHelpers.h"
#include "platform/TStringList.h"
#include "editor/WholeLines.h"

#include <QCursor>
#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {
// The plain bookmark's row mark.
constexpr int kBookmarkMark = 14;

// The lines Lines[From, To) in the order of their collation keys (the Japanese locale, letters
// without case), a collator of their own so that parts of one list can be keyed at once: indexes into
// Lines, equal lines in their order, and each line's key in Keys from its start in Starts.
struct TSortedPart {
    std::string Keys;
    std::vector<std::size_t> Starts;
    std::vector<std::size_t> Order;
};

TSortedPart SortedPart(const std::vector<std::string_view>& Lines, std::size_t From, std::size_t To) {
    TSortedPart part;
    part.Starts.reserve(To - From);
    std::size_t bytes = 0;
    for (std::size_t i = From; i < To; ++i)
        bytes += Lines[i].size();
    part.Keys.reserve(2 * bytes + 16 * (To - From));
    TLineCollator collator;
    for (std::size_t i = From; i < To; ++i) {
        part.Starts.push_back(part.Keys.size());
        collator.AppendKey(Lines[i], part.Keys);
    }
    part.Order.resize(To - From);
    std::iota(part.Order.begin(), part.Order.end(), From);
    const char* keys = part.Keys.data();
    std::stable_sort(part.Order.begin(), part.Order.end(), [&part, keys, From](std::size_t A, std::size_t B) {
        return CompareCollationKeys(keys + part.Starts[A - From], keys + part.Starts[B - From]) < 0;
    });
    return part;
}

// The lines in the order of the Japanese locale, letters compared without case; equal lines keep
// their order. A long list is keyed and sorted in parts on the machine's cores, and the sorted parts
// merged.
std::vector<std::string_view> SortedByLocale(const std::vector<std::string_view>& Lines) {
    constexpr std::size_t kLinesPerPart = 8192;
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(Lines.size() / kLinesPerPart, 1, cores);
    std::vector<std::future<TSortedPart>> pending;
    for (std::size_t part = 0; part < parts; ++part)
        pending.push_back(std::async(parts == 1 ? std::launch::deferred : std::launch::async, [&Lines, part, parts] {
            return SortedPart(Lines, Lines.size() * part / parts, Lines.size() * (part + 1) / parts);
        }));
    std::vector<TSortedPart> sortedParts;
    for (auto& pendingPart : pending)
        sortedParts.push_back(pendingPart.get());
    // Every line's key where its part holds it.
    std::vector<const char*> keys;
    keys.reserve(Lines.size());
    std::vector<std::vector<std::size_t>> runs;
    for (TSortedPart& part : sortedParts) {
        for (const std::size_t start : part.Starts)
            keys.push_back(part.Keys.data() + start);
        runs.push_back(std::move(part.Order));
    }
    // Neighbouring runs are merged until one is left; on equal keys a merge takes the line of the
    // first run, which comes first in the list.
    const auto less = [&keys](std::size_t A, std::size_t B) { return CompareCollationKeys(keys[A], keys[B]) < 0; };
    while (runs.size() > 1) {
        std::vector<std::vector<std::size_t>> merged;
        for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
            std::vector<std::size_t>& run = merged.emplace_back(runs[k].size() + runs[k + 1].size());
            std::merge(runs[k].begin(), runs[k].end(), runs[k + 1].begin(), runs[k + 1].end(), run.begin(), less);
        }
        if (runs.size() % 2 == 1)
            merged.push_back(std::move(runs.back()));
        runs.swap(merged);
    }
    std::vector<std::string_view> sorted;
    sorted.reserve(Lines.size());
    for (const std::size_t i : runs.front())
        sorted.push_back(Lines[i]);
    return sorted;
}

std::string JoinLines(const TStrings& Lines) {
    std::string text;
    for (int i = 0; i < Lines.Count(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += Lines.Get(i);
    }
    return text;
}

// Replaces every run of blanks that ends at a tab stop (every TabWidth bytes) by one tab, right to left.
std::string BlanksToTabs(std::string Line, int TabWidth) {
    if (TabWidth <= 0)
        return Line;
    for (int stop = static_cast<int>(Line.size()) / TabWidth * TabWidth; stop >= TabWidth; stop -= TabWidth) {
        int from = stop;
        while (from > stop - TabWidth && Line[static_cast<std::size_t>(from - 1)] == ' ')
            --from;
        if (from < stop)
            Line.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(stop - from), "\t");
    }
    return Line;
}
} // namespace

// ---- Words

void TMorvaEditorBase::SelectWordFromCaret() {
    if (GetSelected() && SelectionMode() == 0)
        CleanSelection();
    TEditor::SelectWordFromCaret();
}

bool TMorvaEditorBase::SelectWordAtMouse() {
    if (GetSelected() && SelectionMode() == 0)
        CleanSelection();
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    SelectWordFromPos(at.x(), at.y());
    return GetSelected() && GetSelLength() > 0;
}

void TMorvaEditorBase::SelectTokenAtCaret() {
    const int row = Row();
    SelectWordFromCaret();
    const auto found = [this] {
        if (!GetSelected())
            return false;
        const std::string text = GetSelText();
        return text != "\"" && text != "'";
    };
    while (!found() && (Row() > 0 || Col() > 0)) {
        CleanSelection();
        const int oldRow = Row(), oldCol = Col();
        MoveCaretLeft(0);
        if (Row() == oldRow && Col() == oldCol)
            MoveCaretLeft(0);
        if (Row() != row || (Row() == oldRow && Col() == oldCol))
            return;
        SelectWordFromCaret();
    }
}

std::string TMorvaEditorBase::GetTokenAtCaret() {
    SelectTokenAtCaret();
    return GetSelected() ? GetSelText() : std::string();
}

// ---- Selection as lines

void TMorvaEditorBase::SelTextToLines(TStrings& Lines) {
    SelTextToStrings(Lines);
}

void TMorvaEditorBase::GetSelectedLines(TStrings& Lines) {
    if (GetSelected() && SelectionMode() == 1) {
        Lines.BeginUpdate();
        Lines.Clear();
        dbcs_detail::SplitLines(GetSelText(), [&Lines](const std::string& Line) { Lines.Add(Line); });
        Lines.EndUpdate();
        return;
    }
    SelTextToStrings(Lines);
}

void TMorvaEditorBase::GetSelectedRows(TStrings& Lines) {
    if (SelectionMode() == 1 || !GetSelected()) {
        SelTextToStrings(Lines);
        return;
    }
    Lines.BeginUpdate();
    Lines.Clear();
    const int last = std::min(SelStrEndRow(), GetRowCount() - 1);
    for (int row = SelStrStartRow(); row <= last; ++row) {
        const std::string text = GetRowString(row);
        const int from =
            row == SelStrStartRow() ? std::clamp(SelStrStartIndex(), 0, static_cast<int>(text.size())) : 0;
        const int to = row == SelStrEndRow()
                           ? std::clamp(SelStrEndIndex() + 1, 0, static_cast<int>(text.size()))
                           : static_cast<int>(text.size());
        Lines.Add(
            text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(std::max(to - from, 0))));
    }
    if (SelStrEndRow() > last)
        Lines.Add(std::string()); // the selection ends below the last row
    Lines.EndUpdate();
}

int TMorvaEditorBase::GetSelStartRow() const {
    return HasSelection() ? SelStartRow() : -1;
}

void TMorvaEditorBase::InsertStrings(const TStrings& Lines, bool ForceNormal) {
    if (ReadOnly())
        return;
    const std::string text = JoinLines(Lines);
    if (SelectionMode() == 1 && !ForceNormal)
        SetSelTextBox(text);
    else
        SetSelTextBuf(text);
}

void TMorvaEditorBase::SetBoxSelection(bool On, bool FreeCaret) {
    if ((SelectionMode() == 1) != On)
        SetSelectionMode(On ? 1 : 0);
    Caret()->FreeCaret = On || FreeCaret;
}

// ---- Sorting and tab conversions of the selection

void TMorvaEditorBase::SortSelection(bool Ascending) {
    if (!GetSelected() || SelectionMode() != 0 || ReadOnly())
        return;
    Lines()->BeginUpdate();
    TSelectedLines whole;
    if (SelectedWholeLines(*this, whole) && (!whole.LastBreak || Col() == 0)) {
        // Whole lines are sorted as they stand in the rows and put back as one edit.
        std::vector<std::string_view> sorted = SortedByLocale(whole.Lines);
        if (!Ascending)
            std::reverse(sorted.begin(), sorted.end());
        ReplaceSelectedLines(*this, whole, sorted);
        Lines()->EndUpdate();
        return;
    }
    TStringList lines;
    GetSelectedLines(lines);
    const bool endsAtLineStart = Col() == 0 && lines.Count() > 0 && lines.Get(lines.Count() - 1).empty();
    if (endsAtLineStart)
        lines.Delete(lines.Count() - 1);
    DeleteSelection();
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i)
        texts.push_back(lines.Get(i));
    std::vector<std::string_view> sorted = SortedByLocale({texts.begin(), texts.end()});
    if (!Ascending)
        std::reverse(sorted.begin(), sorted.end());
    TStringList ordered;
    for (const std::string_view line : sorted)
        ordered.Add(std::string(line));
    if (endsAtLineStart)
        ordered.Add(std::string());
    InsertStrings(ordered, true);
    Lines()->EndUpdate();
}

void TMorvaEditorBase::ConvertSelectedLines(const std::function<std::string(const std::string&)>& Convert) {
    if (!GetSelected() || ReadOnly())
        return;
    const TWaitCursor busy;
    const std::string selected = GetSelText();
    TStringList& lines = FScratchLines;
    lines.Clear();
    TextToStrings(selected, lines);
    for (int i = 0; i < lines.Count(); ++i)
        lines.Put(i, Convert(lines.Get(i)));
    std::string text = JoinLines(lines);
    lines.Clear();
    if (SelectionMode() == 1) {
        SetSelTextBox(text);
        return;
    }
    if (!selected.empty() && selected.back() == '\n')
        text += "\r\n";
    const int start = GetSelStart();
    SetSelTextBuf(text);
    SetSelStart(start);
    SetSelLength(static_cast<int>(text.size()));
}

void TMorvaEditorBase::TabsToSpacesInSelection() {
    ConvertSelectedLines([this](const std::string& Line) { return ExpandTabs(Line); });
}

void TMorvaEditorBase::SpacesToTabsInSelection() {
    ConvertSelectedLines(
        [this](const std::string& Line) { return BlanksToTabs(Line, Caret()->TabSpaceCount()); });
}

// ---- Whole-text conversions

int TMorvaEditorBase::ConvertAllLines(bool CountOnly, const TLineConverter& Convert) {
    if (ReadOnly() || GetRowCount() == 0)
        return 0;
    const TEditorViewPos pos = SaveViewPos();
    BeginDrawLock();
    int changed = 0;
    try {
        if (CountOnly)
            changed = ConvertChangedLines(Convert);
        else
            ConvertEveryLine(Convert);
        MarkModified();
    } catch (const std::exception&) {
        // The lines stay as far as they got; caret, view and redrawing come back all the same.
    }
    RestoreViewPos(pos, false);
    EndDrawLock(true);
    return changed;
}

void TMorvaEditorBase::ConvertLinesOf(const TLineConverter& Convert, std::vector<std::string_view>& Lines,
                                      std::string& Buffer) {
    const TEditorScreenStrings& store = ScreenStrings();
    const int count = store.Count();
    std::size_t bytes = 0;
    for (int row = 0; row < count; ++row)
        bytes += store.Text(row).size();
    // One pass over the lines, each converted in a buffer of its own reused from line to line. A line
    // of one row that stays as it is goes back as a view of its row; the others are kept one after
    // another in one buffer and put in as views once it is complete.
    Lines.clear();
    Buffer.clear();
    std::vector<std::pair<std::size_t, std::size_t>> kept; // index and size of each line in the buffer
    {
        const THugePageHeapRoom room(THugePageHeapRoom::IfLarge(static_cast<std::size_t>(count) * sizeof(std::string_view)));
        Lines.reserve(static_cast<std::size_t>(count));
    }
    {
        const THugePageHeapRoom room(THugePageHeapRoom::IfLarge(static_cast<std::size_t>(count) * sizeof(kept.front())));
        kept.reserve(static_cast<std::size_t>(count));
    }
    {
        const THugePageHeapRoom room(THugePageHeapRoom::IfLarge(bytes + bytes / 8));
        Buffer.reserve(bytes + bytes / 8);
    }
    std::string converted;
    ForEachStoreLine(store, [&](std::string_view line, bool, bool joined) {
        converted.clear();
        Convert(line, converted);
        if (!joined && converted == line) {
            Lines.push_back(line);
            return;
        }
        kept.emplace_back(Lines.size(), converted.size());
        Lines.emplace_back();
        Buffer += converted;
    });
    std::size_t start = 0;
    for (const auto& [index, size] : kept) {
        Lines[index] = std::string_view(Buffer.data() + start, size);
        start += size;
    }
}

void TMorvaEditorBase::ConvertEveryLine(const TLineConverter& Convert) {
    TEditorScreenStrings& store = ScreenStrings();
    const int count = store.Count();
    std::vector<std::string_view> lines;
    std::string rewritten;
    ConvertLinesOf(Convert, lines, rewritten);
    // One replacement of every row: a single undo step, the row marks stay on their rows, and rows
    // whose text stays are left alone.
    const TCaretHidden hidden(*this, true);
    if (store.ReplaceLines(0, count, lines, store.GetRowAttribute(count - 1) == 0))
        StoreEdited();
}

int TMorvaEditorBase::ConvertChangedLines(const TLineConverter& Convert) {
    // The logical lines as row ranges, walked once (a line looked up by its index costs a walk over
    // the rows while the text wraps).
    std::vector<std::pair<int, int>> spans;
    for (int row = 0; row < GetRowCount();) {
        const int last = LastRowOfLine(row);
        spans.emplace_back(row, last);
        row = last + 1;
    }
    int changed = 0;
    std::string converted;
    // Bottom up, so that a rewritten line that wraps otherwise leaves the rows above in place.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        std::string line = ScreenStrings().GetRowsText(span->first, span->second - span->first + 1).Text;
        const bool ended = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
        if (ended)
            line.resize(line.size() - 2);
        converted.clear();
        Convert(line, converted);
        if (converted == line)
            continue;
        if (ended)
            converted += "\r\n";
        ScreenStrings().UpdateRows(span->first, span->second - span->first + 1, converted);
        StoreEdited();
        ++changed;
    }
    return changed;
}

int TMorvaEditorBase::TabsToSpacesAll(bool CountOnly) {
    const TColumnRule rule = ColumnRule();
    return ConvertAllLines(CountOnly,
                           [&rule](std::string_view Line, std::string& Out) { AppendExpandedTabs(Line, rule, Out); });
}

int TMorvaEditorBase::IndentToTabsAll(bool CountOnly) {
    const TColumnRule rule = ColumnRule();
    const int tabWidth = std::max(Caret()->TabSpaceCount(), 1);
    return ConvertAllLines(CountOnly, [&rule, tabWidth](std::string_view Line, std::string& Out) {
        const int width = std::max(::LeadingBlankWidth(Line, rule), 0);
        const int tabs = width / tabWidth + (width % tabWidth > 0 ? 1 : 0);
        Out.append(static_cast<std::size_t>(tabs), '\t');
        Out.append(Line.substr(LeadingBlanks(Line).size()));
    });
}

// ---- Trimming and deleting at the caret

void TMorvaEditorBase::ReplaceInCaretRow(int From, int To, const std::string& Text) {
    const std::int64_t rowStart = RowStartOffset(Row());
    SetSelStart(static_cast<int>(rowStart + From));
    SetSelLength(To - From);
    SetSelText(Text);
}

void TMorvaEditorBase::TrimSpacesBeforeCaret() {
    if (ReadOnly() || Row() >= GetRowCount())
        return;
    const std::string text = GetRowString(Row());
    const int index = CaretByteIndex(Row(), Col());
    const std::string before = text.substr(0, static_cast<std::size_t>(index));
    const std::string trimmed = TrimRightFullWidth(before);
    if (trimmed != before)
        ReplaceInCaretRow(0, index, trimmed);
}

void TMorvaEditorBase::TrimSpacesAfterCaret() {
    if (ReadOnly() || Row() >= GetRowCount())
        return;
    const int row = Row(), col = Col();
    const std::string text = GetRowString(row);
    const int index = CaretByteIndex(row, col);
    const std::string after = text.substr(static_cast<std::size_t>(index));
    const std::string trimmed = TrimLeftFullWidth(after);
    if (trimmed == after)
        return;
    ReplaceInCaretRow(index, static_cast<int>(text.size()), trimmed);
    SetRowCol(row, col);
}

void TMorvaEditorBase::DeleteToLineStart() {
    if (ReadOnly() || TextIsEmpty() || Row() >= GetRowCount())
        return;
    const int top = ScreenStrings().LineTopRow(Row());
    const std::int64_t start = RowStartOffset(top);
    const std::int64_t caret = RowStartOffset(Row()) + CaretByteIndex(Row(), Col());
    if (caret <= start)
        return;
    Lines()->BeginUpdate();
    SetSelStart(static_cast<int>(start));
    SetSelLength(static_cast<int>(caret - start));
    DeleteSelection();
    Lines()->EndUpdate();
}

void TMorvaEditorBase::DeleteToLineEnd() {
    if (ReadOnly() || Row() >= GetRowCount())
        return;
    const int row = Row(), col = Col();
    const int bottom = ScreenStrings().LineBottomRow(row);
    const std::int64_t caret = RowStartOffset(row) + CaretByteIndex(row, col);
    const std::int64_t end = RowStartOffset(bottom) + static_cast<std::int64_t>(GetRowString(bottom).size());
    if (end <= caret)
        return;
    SetSelStart(static_cast<int>(caret));
    SetSelLength(static_cast<int>(end - caret));
    DeleteSelection();
    SetRowCol(row, col);
}

void TMorvaEditorBase::DeleteCurrentRow() {
    if (!ReadOnly())
        DeleteRow(Row());
}

void TMorvaEditorBase::SelectCurrentRow() {
    if (Row() >= GetRowCount())
        return;
    const std::int64_t start = RowStartOffset(Row());
    SetSelStart(static_cast<int>(start));
    SetSelLength(static_cast<int>(RowStartOffset(Row() + 1) - start));
}

void TMorvaEditorBase::SelectCurrentRowText() {
    if (Row() >= GetRowCount())
        return;
    SetSelStart(static_cast<int>(RowStartOffset(Row())));
    SetSelLength(static_cast<int>(GetRowString(Row()).size()));
}

void TMorvaEditorBase::UndoAll() {
    const TWaitCursor busy;
    Lines()->BeginUpdate();
    // The undo list holds at most UndoListMax steps; the bound also ends the loop on a step that fails.
    for (int steps = UndoListMax(); steps >= 0 && CanUndo(); --steps)
        Undo();
    Lines()->EndUpdate();
}

// ---- Bookmarks and row marks

void TMorvaEditorBase::IndexBookmarks() {
    FBookmarkRows.fill(-1);
    if (!(ScreenStrings().RowMarkUnion() & 0x3FFu))
        return;
    for (int row = 0; row < GetRowCount(); ++row)
        if (const TRowMarks marks = GetRowMarks(row))
            for (int mark = 0; mark < 10; ++mark)
                if (marks & (1u << mark))
                    FBookmarkRows[std::size_t(mark)] = row;
}

int TMorvaEditorBase::SelectedRowCount() const {
    if (!GetSelected())
        return 0;
    // The end index is inclusive, -1 when the selection stops at the start of its end row.
    return SelStrEndRow() - SelStrStartRow() + (SelStrEndIndex() >= 0 ? 1 : 0);
}

int TMorvaEditorBase::FindFirstMarkedRow(int Mark) const {
    if (Mark < 0 || Mark > 15)
        return -1;
    const TRowMarks bit = static_cast<TRowMarks>(1u << Mark);
    if (!(ScreenStrings().RowMarkUnion() & bit))
        return -1;
    for (int row = 0; row < GetRowCount(); ++row)
        if (GetRowMarks(row) & bit)
            return row;
    return -1;
}

void TMorvaEditorBase::GotoBookmark(int Step) {
    const TRowMarks bit = static_cast<TRowMarks>(1u << kBookmarkMark);
    for (int row = Row() + Step; row >= 0 && row < GetRowCount(); row += Step) {
        if (GetRowMarks(row) & bit) {
            SetRowCol(row, 0);
            return;
        }
    }
}

void TMorvaEditorBase::GotoNextBookmark() {
    GotoBookmark(1);
}

void TMorvaEditorBase::GotoPrevBookmark() {
    GotoBookmark(-1);
}

void TMorvaEditorBase::ClearRowMarkRange(int FirstMark, int LastMark) {
    for (int row = 0; row < GetRowCount(); ++row)
        for (int mark = std::max(FirstMark, 0); mark <= std::min(LastMark, 15); ++mark)
            if (GetRowMarks(row) & (1u << mark))
                RemoveRowMark(row, mark);
}

// ---- Caret and view

void TMorvaEditorBase::ScrollToCaret() {
    // Also in an editor without the focus, such as a preview, and whichever way the caret went.
    ScrollCaretIntoView(false);
}

void TMorvaEditorBase::FocusEditorCaretNearBottom() {
    setFocus();
    SetTopRow(std::max(0, Row() - VisibleRowCount() + 3));
}

void TMorvaEditorBase::SetCaretUnwrapped(int ARow, int ACol) {
    if (ARow == Row() && ACol == Col())
        return;
    FCaretRefreshSuppressed = true;
    int row = ARow, col = ACol;
    if (WordWrap() || AutoWrapActive()) {
        row = LineToRow(ARow);
        while (row < GetRowCount() - 1 && GetRowAttribute(row) == 1 && col > ExpandedRowLength(row)) {
            col -= ExpandedRowLength(row);
            ++row;
        }
    }
    SetRow(row);
    const std::string attributes = StrToAttributes(GetRowString(row));
    if (col > 0 && col < static_cast<int>(attributes.size())) {
        if (attributes[static_cast<std::size_t>(col)] == '5')
            --col;
        else if (!Caret()->InTab)
            while (col > 0 && attributes[static_cast<std::size_t>(col)] == '3')
                --col;
    }
    SetCol(col);
    FCaretRefreshSuppressed = false;
    RefreshCaret();
}

void TMorvaEditorBase::LineColToRowCol(int& ARow, int& ACol) const {
    if (ARow < 0 || ARow >= GetRowCount() || ACol < 1)
        return;
    int row = ARow, index = ACol - 1;
    if (WordWrap()) {
        row = ScreenStrings().LineTopRow(ARow);
        while (row < GetRowCount() - 1 && GetRowAttribute(row) == 1 &&
               index >= static_cast<int>(GetRowString(row).size())) {
            index -= static_cast<int>(GetRowString(row).size());
            ++row;
        }
    }
    if (index > static_cast<int>(GetRowString(row).size()))
        return;
    ARow = row;
    ACol = PrefixWidth(row, index);
}
