/*
 * Keeps the rows of one text for the views attached to it, and carries edits, undo steps, word
 * wrap and scanner states over that shared row list. A row's attribute says how it ends: 0 with a
 * line break, 1 by continuing in the next row, 2 with nothing after it. UpdateRows re-wraps the
 * text around an edit, swaps the rows through SpliceRows, hands the old text to the undo object,
 * rescans from the first changed row and describes the change in FLastChange. That description
 * must be set before the closing EndUpdate, because leaving the update state clears it. Scanner
 * states are filled in near the edit at once, and further down on painting or in timer slices.
 */
#include "engine/EditorScreenStrings.h"

#include "engine/HugePageHeapRoom.h"
#include "engine/ReplacedRowsRecord.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {
bool EndsWithLineBreak(std::string_view Text) {
    return !Text.empty() && (Text.back() == '\n' || Text.back() == '\r');
}

// Calls Visit for each line of Text split at CR, LF or CR LF; a final line break adds no line.
template <class Visit> void ForEachLine(std::string_view Text, Visit&& visit) {
    while (!Text.empty()) {
        // Without a line break find_first_of gives npos, which the clamp turns into the rest of
        // the text. "a\r\nb" gives end 1 and a break of 2, leaving "b"; "a\n\nb" visits "a", an
        // empty line and "b".
        const std::size_t end = std::min(Text.find_first_of("\r\n"), Text.size());
        visit(Text.substr(0, end));
        const std::size_t breakLength = Text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        Text.remove_prefix(std::min(end + breakLength, Text.size()));
    }
}

// Makes room for Count rows in Rows, advised for huge pages before any row is copied in: a whole
// text's rows fill tens of megabytes, and faulting that in page by page is most of a rewrap's time.
void ReserveAdvisedRows(std::vector<TRowSlot>& Rows, std::size_t Count) {
    // The list is swapped in last, so a failed reserve leaves Rows as it was. Slots are copied as
    // plain values; what they own changes hands without being released.
    std::vector<TRowSlot> room;
    room.reserve(Count);
    AdviseHugePages(room.data(), room.capacity() * sizeof(TRowSlot));
    room.insert(room.end(), Rows.begin(), Rows.end());
    Rows.swap(room);
}
} // namespace

TEditorScreenStrings::TEditorScreenStrings() {
    // Views learn of a change through this handler, which is why RebuildLines takes it away while
    // its rows are in motion.
    OnChange = [this](TheStringList*) { NotifyEditors(); };
}

TEditorScreenStrings::~TEditorScreenStrings() {
    // The handler captures this object and walks FEditors. Both handlers go first, so that a
    // change during the rest of destruction cannot call into members that are already gone.
    OnChange = nullptr;
    OnChanging = nullptr;
}

TEditorUndoObj& TEditorScreenStrings::UndoObj() {
    if (!FUndoObj)
        FUndoObj = CreateUndoObj();
    return *FUndoObj;
}

TEditorWrapOption& TEditorScreenStrings::WrapOption() {
    if (!FWrapOption)
        FWrapOption = CreateWrapOption();
    return *FWrapOption;
}

std::unique_ptr<TEditorUndoObj> TEditorScreenStrings::CreateUndoObj() {
    return std::make_unique<TEditorUndoObj>(this);
}

std::unique_ptr<TEditorWrapOption> TEditorScreenStrings::CreateWrapOption() {
    auto option = std::make_unique<TEditorWrapOption>();
    // An option changed in place re-wraps the whole text through WrapOptionChanged.
    option->OnChange = [this](QObject*) { WrapOptionChanged(); };
    return option;
}

int TEditorScreenStrings::ScreenHeight() const {
    if (const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr)
        return screen->geometry().height();
    return 1080; // no screen (a program without windows): a common one
}

// ---- Views

void TEditorScreenStrings::AttachEditor(TEditorView* Editor) {
    // Null and an already attached view are ignored, so a view is told of a change once however
    // often it attaches.
    if (Editor && std::find(FEditors.begin(), FEditors.end(), Editor) == FEditors.end())
        FEditors.push_back(Editor);
}

void TEditorScreenStrings::DetachEditor(TEditorView* Editor) {
    FEditors.erase(std::remove(FEditors.begin(), FEditors.end(), Editor), FEditors.end());
}

TEditorView* TEditorScreenStrings::FocusedEditor() const {
    // Without a focused view the first one stands in. Callers still test the result for null,
    // since a store can have no view at all.
    for (TEditorView* editor : FEditors)
        if (editor->Focused())
            return editor;
    return FirstEditor();
}

// A view may detach itself (or another) while it is being told.
template <class Visit> void TEditorScreenStrings::ForEachEditor(Visit&& visit) {
    // The loop runs over a copy, as detaching would invalidate iterators of FEditors. Looking each
    // view up again before the visit skips one that has been detached meanwhile; a view attached
    // during the loop is not visited.
    const std::vector<TEditorView*> editors = FEditors;
    for (TEditorView* editor : editors)
        if (std::find(FEditors.begin(), FEditors.end(), editor) != FEditors.end())
            visit(editor);
}

void TEditorScreenStrings::NotifyEditors() {
    ForEachEditor([](TEditorView* editor) { editor->DoChange(); });
}

void TEditorScreenStrings::SetUpdateState(bool Updating) {
    // The base call comes first so that FLastChange still describes the change while it runs.
    // Afterwards it is reset, and carets and top rows left past the end are pulled back.
    TEditorStringList::SetUpdateState(Updating);
    if (!Updating) {
        FLastChange = TLastChange();
        ClampEditorRows();
    }
}

void TEditorScreenStrings::CleanSelections() {
    ForEachEditor([](TEditorView* editor) {
        if (editor->HasSelection())
            editor->CleanSelection();
    });
}

void TEditorScreenStrings::ClampEditorRows() {
    // With 5 rows the limit is row 5 when the last row has attribute 0, and row 4 when it has
    // attribute 2. An empty store allows row 0.
    const int count = Count();
    // The caret may stand on the row after the last one when the text ends with a line end.
    const int lastRow = count == 0 ? 0 : AttributeOf(At(count - 1)) == 2 ? count - 1 : count;
    ForEachEditor([lastRow](TEditorView* editor) {
        if (editor->Row() > lastRow)
            editor->SetRow(lastRow);
        if (editor->TopRow() > lastRow)
            editor->SetTopRow(lastRow);
    });
}

void TEditorScreenStrings::ResetEditorCols() {
    ForEachEditor([](TEditorView* editor) { editor->SetCol(0); });
}

void TEditorScreenStrings::RefreshEditors() {
    ForEachEditor([](TEditorView* editor) {
        editor->UpdateFontMetrics();
        editor->InitScroll();
        editor->DrawBarBackground();
        editor->Invalidate();
    });
}

void TEditorScreenStrings::SetLastChange(int Row, int OldCount, int Rescanned, int NewCount) {
    // The record holds NewCount before Rescanned, the other way round from the parameters, so both
    // ints must be passed with care.
    FLastChange = TLastChange{Row, OldCount, NewCount, Rescanned, true};
}

void TEditorScreenStrings::Clear() {
    // A pending slice would aim at rows that are about to go.
    StopScanAhead();
    CleanSelections();
    UndoObj().Clear();
    // Set before the base call so that anything told during it sees every row leaving and none
    // coming, and reset right after it.
    SetLastChange(0, Count(), 0, 0);
    TEditorStringList::Clear();
    FLastChange = TLastChange();
    ForEachEditor([](TEditorView* editor) {
        editor->SetRow(0);
        editor->SetCol(0);
    });
    // No row is left to carry a mark, so the union of the marks is empty too.
    FRowMarkUnion = 0;
}

// ---- Lines and text of rows

int TEditorScreenStrings::LineTopRow(int Row) const {
    // With attributes 1, 1, 0 row 2 leads back to row 0. Row may equal Count(), the place after
    // the last row: it stays put unless the last row has attribute 1.
    while (Row > 0 && Row - 1 < Count() && AttributeOf(At(Row - 1)) == 1)
        --Row;
    return Row;
}

int TEditorScreenStrings::LineBottomRow(int Row) const {
    // A Row outside the list comes back unchanged. UpdateRows relies on that when it inserts at
    // row 0 and asks for the bottom of row -1.
    while (Row >= 0 && Row < Count() - 1 && AttributeOf(At(Row)) == 1)
        ++Row;
    return Row;
}

void TEditorScreenStrings::AppendLineBreak(int Row, std::string& Text) const {
    // CR LF is written whatever break the text came in with, as the store keeps only the
    // attribute. RowsOfRecord expects exactly these two bytes.
    if (Row >= 0 && Row < Count() && AttributeOf(At(Row)) == 0)
        Text += "\r\n";
}

void TEditorScreenStrings::AppendRowsText(int From, int To, std::string& Text) const {
    // To is included, and a To below From appends nothing, which UpdateRows uses when there is
    // nothing before or after the edit to join.
    for (int k = From; k <= To; ++k) {
        Text += TextOf(At(k));
        AppendLineBreak(k, Text);
    }
}

TRowsText TEditorScreenStrings::GetRowsText(int Row, int Count) const {
    // A Count of -1 means up to the end of Row's line; other counts are clipped to the rows there
    // are. A Row outside the list or a Count of 0 gives an empty result.
    TRowsText result;
    if (Row < 0 || Row >= this->Count())
        return result;
    const int last = Count == -1 ? LineBottomRow(Row) : Row + std::min(Count, this->Count() - Row) - 1;
    if (last < Row)
        return result;
    // Counts what AppendRowsText will write, so the text is allocated once: "abc" with attribute 0
    // and "de" with attribute 2 take 3 + 2 + 2 = 7 bytes.
    std::size_t size = 0;
    for (int k = Row; k <= last; ++k)
        size += TextOf(At(k)).size() + (AttributeOf(At(k)) == 0 ? 2 : 0);
    // The text of many rows and their shapes fill memory advised for huge pages.
    {
        const THugePageHeapRoom text(THugePageHeapRoom::IfLarge(size));
        result.Text.reserve(size);
    }
    // The advice has to come before the append, which is the first to touch the pages.
    THugePageHeapRoom::AdviseMapped(result.Text.data(), result.Text.capacity());
    AppendRowsText(Row, last, result.Text);
    {
        const std::size_t count = static_cast<std::size_t>(last - Row + 1);
        const THugePageHeapRoom rows(THugePageHeapRoom::IfLarge(count * sizeof(TUndoRow)));
        result.Rows.reserve(count);
    }
    // Length and attribute of each row let RowsOfRecord make the same rows again without wrapping
    // the text anew.
    for (int k = Row; k <= last; ++k)
        result.Rows.push_back(
            {static_cast<int>(TextOf(At(k)).size()), static_cast<unsigned char>(AttributeOf(At(k)))});
    result.RowCount = last - Row + 1;
    result.LastAttribute = AttributeOf(At(last));
    return result;
}

// ---- Replacing rows

TEditorScreenStrings::TSplice TEditorScreenStrings::SpliceRows(int First, int OldCount, TItems NewItems) {
    // The replaced rows are not released here but parked in OldRows. The caller must finish with
    // KeepSplice, which frees them, or with Unsplice, which puts them back.
    TSplice splice;
    splice.First = First;
    splice.NewCount = static_cast<int>(NewItems.size());
    // Unsplice restores this value, since the union cannot be taken back mark by mark once others
    // have been added.
    splice.OldUnion = FRowMarkUnion;
    const int newCount = splice.NewCount;

    // Everything that can fail comes before the first change.
    TRows newRows = RowsOf(std::move(NewItems));
    std::vector<TRowMarks> old;
    try {
        // Room for the growth is made now, so the insert further down does not allocate and cannot
        // fail halfway with the old rows already erased.
        ReserveFor(static_cast<std::size_t>(std::max(newCount - OldCount, 0)));
        splice.OldRows.reserve(static_cast<std::size_t>(OldCount));
        old.resize(static_cast<std::size_t>(OldCount));
    } catch (...) {
        // Slots do not free what they own when a vector of them is destroyed, so the new rows are
        // released by hand before the exception goes on.
        ReleaseRows(newRows.data(), newRows.size());
        throw;
    }

    for (int k = 0; k < OldCount; ++k)
        old[static_cast<std::size_t>(k)] = MarksOf(At(First + k));
    // Marks are added to those already given, because several old rows can end up on the same new
    // row.
    auto giveMarks = [&](int newRow, TRowMarks marks) {
        TRowSlot& row = newRows[static_cast<std::size_t>(newRow)];
        SetMarksOf(row, MarksOf(row) | marks);
    };
    for (TRowSlot& row : newRows)
        SetMarksOf(row, 0);
    // No row is left to take the marks, so they are handed to the caller: DeleteRows returns them,
    // ReplaceAndRecord gives them to a neighbouring row.
    if (newCount == 0) {
        for (TRowMarks marks : old)
            splice.DeletedMarks |= marks;
    } else if (newCount < OldCount) {
        // The first rows of the range go; the rest keep their marks in order.
        const int diff = OldCount - newCount;
        // From 5 rows to 3, diff is 2: the marks of old rows 0, 1 and 2 gather on new row 0, those
        // of 3 and 4 go to rows 1 and 2.
        for (int k = 0; k < OldCount; ++k)
            giveMarks(std::max(k - diff, 0), old[static_cast<std::size_t>(k)]);
    } else if (newCount > OldCount && OldCount > 0) {
        // A line inserted with the caret at column 0 pushes the marked row down.
        const int diff = newCount - OldCount;
        // When 2 rows become 3, the first row's marks go to new row 1 with the caret at column 0
        // and stay on row 0 otherwise; the second row's go to row 2 in both cases.
        const TEditorView* focused = FocusedEditor();
        giveMarks(focused && focused->Col() == 0 ? diff : 0, old[0]);
        for (int k = 1; k < OldCount; ++k)
            giveMarks(diff + k, old[static_cast<std::size_t>(k)]);
    } else {
        for (int k = 0; k < OldCount; ++k)
            giveMarks(k, old[static_cast<std::size_t>(k)]);
    }

    TRows& rows = Rows();
    const auto begin = rows.begin() + First;
    splice.OldRows.assign(begin, begin + OldCount);
    // With an equal count the slots are overwritten in place and the rows below need not move.
    if (newCount == OldCount) {
        std::copy(newRows.begin(), newRows.end(), begin);
    } else {
        rows.erase(begin, begin + OldCount);
        rows.insert(rows.begin() + First, newRows.begin(), newRows.end());
    }
    RowsReplaced(First, OldCount, newCount);
    return splice;
}

void TEditorScreenStrings::Unsplice(TSplice& Splice) noexcept {
    // This must come first, while MarkedRow still counts in the list as it was after the splice.
    // The whole word is put back, not just the marks.
    if (Splice.MarkedRow >= 0)
        At(Splice.MarkedRow).Word2 = Splice.MarkedRowWord2;
    FRowMarkUnion = Splice.OldUnion;
    // The list held this many rows before, so putting them back needs no memory.
    TRows& rows = Rows();
    const auto begin = rows.begin() + Splice.First;
    // Erasing a slot does not free what it owns, so the new rows are released before they leave
    // the list.
    ReleaseRows(rows.data() + Splice.First, static_cast<std::size_t>(Splice.NewCount));
    rows.erase(begin, begin + Splice.NewCount);
    rows.insert(rows.begin() + Splice.First, Splice.OldRows.begin(), Splice.OldRows.end());
    RowsReplaced(Splice.First, Splice.NewCount, static_cast<int>(Splice.OldRows.size()));
    // These slots belong to the list again; leaving them here as well would give them two owners.
    Splice.OldRows.clear();
}

void TEditorScreenStrings::KeepSplice(TSplice& Splice) noexcept {
    // After this the old rows are gone and Unsplice is no longer possible, so it belongs behind
    // the last step that can fail.
    ReleaseRows(Splice.OldRows.data(), Splice.OldRows.size());
    Splice.OldRows.clear();
}

void TEditorScreenStrings::KeepDeletedMarks(TSplice& Splice, TRowMarks Marks) {
    if (Count() == 0) {
        ExcludeRowMarks(Marks);
        return;
    }
    // The row that moved up into the gap takes the marks, or the new last row when the end was
    // deleted: with rows 3 and 4 of 5 gone, First is 3 and Count() is 3, which gives row 2.
    Splice.MarkedRow = std::min(Splice.First, Count() - 1);
    TRowSlot& row = At(Splice.MarkedRow);
    // Saved before the marks are added, so that Unsplice can undo them.
    Splice.MarkedRowWord2 = row.Word2;
    SetMarksOf(row, MarksOf(row) | Marks);
}

TRowMarks TEditorScreenStrings::DeleteRows(int Row, int Count) {
    // A bare removal: nothing is recorded for undo or rescanned, and the marks of the deleted rows
    // are returned for the caller to place. A bad range changes nothing and returns 0.
    if (Row < 0 || Row >= this->Count() || Count <= 0)
        return 0;
    Count = std::min(Count, this->Count() - Row);
    BeginUpdate();
    TRowMarks marks = 0;
    try {
        TSplice splice = SpliceRows(Row, Count, {});
        KeepSplice(splice);
        marks = splice.DeletedMarks;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return marks;
}

void TEditorScreenStrings::ReplaceAndRecord(int First, int OldCount, TItems NewItems, TRowsText OldText) {
    // The rows are swapped before the step is recorded, and a failure while recording swaps them
    // back, so the text and its undo history do not drift apart.
    TSplice splice = SpliceRows(First, OldCount, std::move(NewItems));
    try {
        if (splice.NewCount == 0)
            KeepDeletedMarks(splice, splice.DeletedMarks);
        RecordReplacedRows(UndoObj(), First, splice.NewCount, std::move(OldText));
    } catch (...) {
        Unsplice(splice);
        throw;
    }
    KeepSplice(splice);
}

// ---- The edit primitive

void TEditorScreenStrings::UpdateRows(int Row, int Count, std::string_view Text) {
    // Replaces Count rows from Row by Text; a Count of 0 inserts before Row, and Row may be the
    // place after the last row.
    int rows = this->Count();
    if (Row < 0 || Count < 0 || (Count == 0 && Text.empty()))
        return;
    // Comparing with rows - Row avoids adding Row and Count, which could overflow.
    if (Row > rows || Count > rows - Row)
        return;
    std::string joined;
    // With a last row "ab" of attribute 2, adding "cd" after it becomes a replacement of that
    // whole line by "ab\r\ncd". Text then views joined, which must live as long as Text is used.
    if (Count == 0 && Row == rows && rows > 0 && AttributeOf(At(rows - 1)) != 0) {
        // The last row has no line end: a text added after it starts a line of its own.
        Row = LineTopRow(rows - 1);
        Count = rows - Row;
        joined = GetRowsText(Row, Count).Text + "\r\n";
        joined += Text;
        Text = joined;
    }

    // Re-wrapping starts at the edited row, or at the row before it when the edited row continues
    // a wrapped line.
    const int first = std::max(LineTopRow(Row), Row - 1);
    // For an insertion this is the row above Row, so lineEnd shows whether the new text lands
    // inside a wrapped line. At row 0 both are -1, and the first line is drawn in below.
    const int last = Row + Count - 1;
    int lineEnd = LineBottomRow(last);
    // Deleting complete lines joins nothing, so no text is wrapped and newItems stays empty.
    const bool wholeLines = Row == first && lineEnd == last && Text.empty() && Count > 0;

    TItems newItems;
    int oldCount = Count;
    if (!wholeLines) {
        int lastAttribute = 2;
        // When the edit stops inside a line, the rest of that line is wrapped with it. When it
        // stops at a line's end, the next line is taken along, since a Text without a final break
        // has to run into it: "x" before "next" gives "xnext", "x\r\n" keeps two lines.
        if (lineEnd > last) {
            lastAttribute = AttributeOf(At(lineEnd));
        } else if (lineEnd < rows - 1) {
            // What follows the edited text joins the next logical line.
            lineEnd = LineBottomRow(lineEnd + 1);
            lastAttribute = AttributeOf(At(lineEnd));
        }
        std::string text;
        AppendRowsText(first, Row - 1, text);
        text += Text;
        AppendRowsText(last + 1, lineEnd, text);
        // A text that ends with a line break keeps it even where no row follows.
        if (lastAttribute == 2 && EndsWithLineBreak(text))
            lastAttribute = 0;
        // An emptied last line without a line end leaves no row, as a store of the text would have.
        if (!text.empty() || lastAttribute != 2) {
            TEditorStringList wrapped;
            WrapText(text, wrapped);
            // WrapText cannot know what follows its text, so the last new row gets the ending that
            // the last row of the replaced range had.
            wrapped.SetRowAttribute(wrapped.Count() - 1, lastAttribute);
            newItems = wrapped.TakeItems();
        }
        oldCount = lineEnd - first + 1;
    }
    const int newCount = static_cast<int>(newItems.size());
    // Taken while the old rows are still in the list; it becomes the undo step.
    TRowsText oldText = GetRowsText(first, oldCount);

    BeginUpdate();
    try {
        ReplaceAndRecord(first, oldCount, std::move(newItems), std::move(oldText));
        // The rescan needs the new rows in place, and its count goes into the change description,
        // which views can read only until the update ends.
        const int rescanned = RescanEdited(first);
        SetLastChange(first, oldCount, rescanned, newCount);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- Undo and redo

void TEditorScreenStrings::Undo() {
    UndoObj().Undo();
}
void TEditorScreenStrings::Redo() {
    UndoObj().Redo();
}

bool TEditorScreenStrings::ApplyUndoData(const TUndoData& Record,
                                         const std::function<void(TUndoData& Inverse)>& Keep) {
    const int first = Record.FirstRow;
    // A record that does not fit the present rows is refused before anything changes. The
    // subtraction again avoids an overflowing sum.
    if (first < 0 || Record.RowCount < 0 || first > Count() || Record.RowCount > Count() - first)
        return false;
    if (!Record.RowTexts.empty())
        return ApplyRewrittenRows(Record, Keep);
    // Read now because Keep, called inside the step, takes the record away.
    const int caretRow = Record.CaretRow;
    const int caretCol = Record.CaretCol;

    TRowsText current = Record.RowCount > 0 ? GetRowsText(first, Record.RowCount) : TRowsText();
    TItems newItems;
    // An attribute of 3 means that no rows go in. Otherwise the recorded shapes give the rows
    // directly, and the text is wrapped again only when they yield none.
    if (Record.LastAttribute != 3 && (newItems = RowsOfRecord(Record)).empty()) {
        TEditorStringList rows;
        WrapText(Record.Text, rows);
        // WrapText makes one row even from an empty text. A record that ends inside a wrapped line
        // must not add such an empty row to it.
        if (Record.LastAttribute == 1 && rows.Text(rows.Count() - 1).empty())
            rows.Delete(rows.Count() - 1);
        if (rows.Count() > 0)
            rows.SetRowAttribute(rows.Count() - 1, Record.LastAttribute);
        newItems = rows.TakeItems();
    }
    // The opposite step replaces the rows going in by the text going out: if this one turns 2 rows
    // into 3, the inverse covers 3 rows and holds the text of 2.
    TUndoData inverse;
    inverse.FirstRow = first;
    inverse.RowCount = static_cast<int>(newItems.size());
    inverse.LastAttribute = static_cast<unsigned char>(current.LastAttribute);
    inverse.Text = std::move(current.Text);
    inverse.Rows = std::move(current.Rows);
    const int oldCount = current.RowCount;
    const int newCount = inverse.RowCount;

    StepWithCaret(caretRow, caretCol, [&] {
        TSplice splice = SpliceRows(first, oldCount, std::move(newItems));
        int rescanned = 0;
        try {
            if (splice.NewCount == 0)
                KeepDeletedMarks(splice, splice.DeletedMarks);
            rescanned = RescanEdited(first);
            // Keep comes after the rescan, so the history moves on only when the rows are in place
            // and scanned. If Keep itself fails, the catch below takes the splice back.
            Keep(inverse);
            KeepSplice(splice);
        } catch (...) {
            Unsplice(splice);
            // States the failed rescan wrote belong to the text it saw.
            ResetRowStates(first, first + oldCount + RescanSpan() + 2);
            throw;
        }
        SetLastChange(first, oldCount, rescanned, newCount);
    });
    return true;
}

void TEditorScreenStrings::StepWithCaret(int CaretRow, int CaretCol, const std::function<void()>& Change) {
    TEditorView* view = FocusedEditor();
    if (view)
        view->BeginCaretHide();
    // Two nested levels, one for each pair: the inner balances BeginUpdate, the outer
    // BeginCaretHide, so an exception leaves neither open.
    try {
        BeginUpdate();
        try {
            Change();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        // The caret is placed after the update has ended, because ending it clamps the views' rows
        // to the text, and the recorded position belongs to the finished rows.
        if (view) {
            view->SetRow(CaretRow);
            view->SetCol(CaretCol);
        }
    } catch (...) {
        if (view)
            view->EndCaretHide();
        throw;
    }
    if (view)
        view->EndCaretHide();
}

TEditorScreenStrings::TItems TEditorScreenStrings::RowsOfRecord(const TUndoData& Record) {
    // Cuts the text by the recorded shapes: "abc\r\nde" with lengths 3 and 2 and attributes 0 and
    // 2 gives "abc" and "de". Any mismatch returns no rows at all, which sends ApplyUndoData to
    // wrapping the text.
    TItems rows;
    std::string_view text = Record.Text;
    for (const TUndoRow& shape : Record.Rows) {
        const auto length = static_cast<std::size_t>(shape.Length);
        // A negative length becomes a huge unsigned number in the cast and is refused here too.
        if (length > text.size() || shape.Attribute > 2)
            return {};
        auto row = NewItem();
        row->Text.assign(text.substr(0, length));
        row->AttributeWord = shape.Attribute;
        text.remove_prefix(length);
        if (shape.Attribute == 0) {
            if (text.substr(0, 2) != "\r\n")
                return {};
            text.remove_prefix(2);
        }
        rows.push_back(std::move(row));
    }
    // Text left over means that the shapes describe some other text.
    if (!text.empty())
        return {};
    return rows;
}

// ---- Scanner states

int TEditorScreenStrings::RescanSpan() const {
    // Two screens of rows: 1080 pixels at a row height of 20 give 2 * 54 = 108. The height is held
    // at 1 or more because it divides.
    const TEditorView* view = FirstEditor();
    const int rowHeight = view ? std::max(view->RowHeight(), 1) : 1;
    return 2 * (ScreenHeight() / rowHeight);
}

void TEditorScreenStrings::ResetRowStates(int From, int To) {
    // To is not included. Rows from ScanBound() on have no state, so the loop ends there and jumps
    // over unscanned stretches before it.
    From = std::max(From, 0);
    const int end = std::min({To, Count(), ScanBound()});
    for (int k = SkipUnscannedRun(From); k < end; k = SkipUnscannedRun(k + 1))
        ResetRowAttributeData(k);
    // A reset that reaches the last scanned row also lowers the bound: with the bound at 500,
    // resetting from 100 to the end leaves it at 100. It is never raised here.
    if (To >= std::min(Count(), ScanBound()))
        SetScanBound(std::min(From, ScanBound()));
}

TEditorScreenStrings::TScanStart TEditorScreenStrings::FindScanStart(int Row, const TRowScanner& Scanner) const {
    // The rows above whose scan reads into Row are scanned again; start from the nearest row above
    // them that has a state, or from the top: from the top of their line where every line starts
    // afresh.
    int first = Row;
    std::size_t above = 0;
    // Only rows of the same wrapped line are looked at, and no further up than the scanner can
    // read ahead, so a very long line does not cost a walk to its top.
    for (int k = Row - 1; k >= 0 && AttributeOf(At(k)) == 1 && above <= TRowScanner::kReadAheadReach; --k) {
        if (k + Scanner.RowsReadAhead(*this, k) >= Row)
            first = k;
        above += Text(k).size();
    }
    const int top = Scanner.LinesStartFresh() ? LineTopRow(first) : 0;
    const int k = StoredRowBelow(first, top);
    // With a stored state at row 40 and first at 50, scanning begins at row 41 from what row 40
    // leads to. Without one it begins at top in the start state.
    return k < top ? TScanStart{top, false} : TScanStart{k + 1, true};
}

TRowAttributeData TEditorScreenStrings::StartState(const TScanStart& Start, TRowScanner& Scanner) const {
    // A stored state is the one in which its row begins. Scanning the stored row once more gives
    // the state for the row after it, where the caller goes on.
    TRowAttributeData data;
    if (Start.AfterStored) {
        const int stored = Start.Row - 1;
        data = GetRowAttributeData(stored);
        Scanner.UpdateRowAttributeData(stored, *this, data);
        data.PrevRowAttribute = static_cast<unsigned char>(AttributeOf(At(stored)));
    }
    return data;
}

int TEditorScreenStrings::RescanFrom(int Row, bool Repaint) {
    if (Row < 0 || Row >= Count())
        return 0;
    TEditorView* view = FirstEditor();
    const std::unique_ptr<TRowScanner> scanner = view ? view->CreateRowScanner() : nullptr;
    if (!scanner)
        return 0;
    const bool linesStartFresh = scanner->LinesStartFresh();
    const TScanStart start = FindScanStart(Row, *scanner);
    TRowAttributeData data = StartState(start, *scanner);

    // Bounds the work done at once after an edit; states past it are dropped below rather than
    // left stale.
    const int limit = std::min(Row + RescanSpan(), Count() - 1);
    int rescanned = 0;
    for (int k = start.Row; k <= limit; ++k) {
        // Once a row at or below Row would get the state it already has, the rows after it would
        // come out unchanged as well. Rows above Row are scanned regardless, as they only lead up
        // to it.
        if (k >= Row && GetRowAttributeData(k).SameScanState(data))
            return rescanned;
        // A line after Row's starts in the start state whatever came before: the rows from there on
        // hold what they held.
        if (linesStartFresh && k > Row && AttributeOf(At(k - 1)) != 1)
            return rescanned;
        // Stored before the row is scanned, to keep the rule that a row holds the state it begins
        // in.
        SetRowAttributeData(k, data);
        if (Repaint) {
            ForEachEditor([k](TEditorView* editor) { editor->InvalidateRow(k); });
            ++rescanned;
        }
        const auto attribute = static_cast<unsigned char>(AttributeOf(At(k)));
        data.RowAttribute = attribute;
        scanner->UpdateRowAttributeData(k, *this, data);
        data.PrevRowAttribute = attribute;
    }
    // Rows further on are scanned when they are painted.
    ResetRowStates(limit + 1, Count());
    return rescanned;
}

int TEditorScreenStrings::RescanEdited(int Row) {
    TEditorView* view = FirstEditor();
    const std::unique_ptr<TRowScanner> scanner = view ? view->CreateRowScanner() : nullptr;
    if (scanner && Row >= 0 && Row < Count() && BeyondScanReach(Row, *scanner)) {
        // Putting the scan off is possible only if no row from Row on holds a state, for which a
        // bracket index of -2 stands. A state left there would count as valid although the text
        // above it changed.
        bool stateAfter = false;
        const int end = std::min(Count(), ScanBound());
        for (int k = SkipUnscannedRun(Row); k < end && !stateAfter; k = SkipUnscannedRun(k + 1))
            stateAfter = GetBracketIndex(k) != -2;
        if (!stateAfter) {
            ScanAhead(Row);
            return 0;
        }
    }
    // Near a known state, or with later states to correct, the scan is done now and the changed
    // rows are repainted.
    return RescanFrom(Row, true);
}

TRowAttributeData TEditorScreenStrings::PaintState(int Row) {
    // A row with a known state is answered at once; one outside the list gets the start state.
    if (Row < 0 || Row >= Count() || GetBracketIndex(Row) != -2)
        return Row >= 0 && Row < Count() ? GetRowAttributeData(Row) : TRowAttributeData();
    TEditorView* view = FirstEditor();
    const std::unique_ptr<TRowScanner> scanner = view ? view->CreateRowScanner() : nullptr;
    if (scanner && BeyondScanReach(Row, *scanner)) {
        // The timer works out the real state, and the last slice repaints the views. Until then
        // the row is painted in a guessed one.
        ScanAhead(Row);
        return GuessedState(Row, *scanner);
    }
    // No repaint is asked for, since this already serves a paint.
    RescanFrom(Row, false);
    return GetRowAttributeData(Row);
}

bool TEditorScreenStrings::BeyondScanReach(int Row, const TRowScanner& Scanner) const {
    // Measures the rows to be scanned before Row's state is known, not its place in the text: a
    // far row just below a scanned one is within reach.
    return Row - FindScanStart(Row, Scanner).Row > kScanNowRows;
}

void TEditorScreenStrings::ScanAhead(int Row) {
    // Requests merge into one scan up to the furthest row asked for.
    FScanAheadTarget = std::max(FScanAheadTarget, Row);
    if (!FScanAheadTimer) {
        FScanAheadTimer = std::make_unique<QTimer>();
        // With an interval of 0 the timer fires whenever the event loop gets round to it, so the
        // slices run between input and painting.
        FScanAheadTimer->setInterval(0);
        QObject::connect(FScanAheadTimer.get(), &QTimer::timeout, [this] { ScanAheadSlice(); });
    }
    FScanAheadTimer->start();
}

TRowAttributeData TEditorScreenStrings::GuessedState(int Row, TRowScanner& Scanner) const {
    // A region opened on the screen or a little above it is seen; one opened further up is not.
    TRowAttributeData data;
    // Starts in the start state a few rows up and writes nothing to the rows, so the guess cannot
    // be mistaken for a scanned state later.
    for (int k = std::max(Row - kGuessRows, 0); k < Row; ++k) {
        const auto attribute = static_cast<unsigned char>(AttributeOf(At(k)));
        data.RowAttribute = attribute;
        Scanner.UpdateRowAttributeData(k, *this, data);
        data.PrevRowAttribute = attribute;
    }
    data.RowAttribute = static_cast<unsigned char>(AttributeOf(At(Row)));
    return data;
}

void TEditorScreenStrings::ScanAheadSlice() {
    TEditorView* view = FirstEditor();
    const std::unique_ptr<TRowScanner> scanner =
        view && !view->IsLoading() && !view->IsDestroying() ? view->CreateRowScanner() : nullptr;
    // Rows may have been deleted since the request, so the target is clipped to the present last
    // row; an empty store gives -1 and ends the scan.
    const int target = std::min(FScanAheadTarget, Count() - 1);
    if (!scanner || target < 0) {
        StopScanAhead();
        return;
    }
    // A slice long enough to scan fast, short enough that keys and paints wait for it unnoticed.
    constexpr qint64 kSliceNanoseconds = 8'000'000;
    // Reading the clock for every row would cost time of its own, so a slice can overrun by up to
    // this many rows.
    constexpr int kRowsBetweenClockReads = 4096;
    QElapsedTimer clock;
    clock.start();
    // No position is kept between slices. The states the last slice stored are found again here,
    // so an edit in between that drops some of them simply moves the start up.
    const TScanStart start = FindScanStart(target, *scanner);
    TRowAttributeData data = StartState(start, *scanner);
    int k = start.Row;
    while (k <= target && clock.nsecsElapsed() < kSliceNanoseconds) {
        for (const int end = std::min(target, k + kRowsBetweenClockReads - 1); k <= end; ++k) {
            SetRowAttributeData(k, data);
            const auto attribute = static_cast<unsigned char>(AttributeOf(At(k)));
            data.RowAttribute = attribute;
            scanner->UpdateRowAttributeData(k, *this, data);
            data.PrevRowAttribute = attribute;
        }
    }
    // Otherwise the time ran out; the timer is still running and its next timeout carries on.
    if (k > target) {
        StopScanAhead();
        // Rows painted before their state was known are painted again in it.
        ForEachEditor([](TEditorView* editor) { editor->Invalidate(); });
    }
}

void TEditorScreenStrings::StopScanAhead() {
    // Forgetting the target matters because ScanAhead takes the larger of the old and the new one.
    // The timer itself is kept for the next scan.
    FScanAheadTarget = -1;
    if (FScanAheadTimer)
        FScanAheadTimer->stop();
}

void TEditorScreenStrings::RescanAll() {
    TEditorView* view = FirstEditor();
    if (!view || view->IsLoading() || view->IsDestroying())
        return;
    // Dropped before the scan, so rows beyond the limit hold no states from the old rows and get
    // theirs when painted.
    ResetRowStates(0, Count());
    const std::unique_ptr<TRowScanner> scanner = view->CreateRowScanner();
    if (!scanner)
        return;
    // Without a full scan it is enough to cover the rows from the top of the text to two screens
    // below the view's top row.
    const int limit =
        view->InitBracketsFull() ? Count() - 1 : std::min(Count() - 1, RescanSpan() + view->TopRow());
    TRowAttributeData data;
    for (int k = 0; k <= limit; ++k) {
        SetRowAttributeData(k, data);
        const auto attribute = static_cast<unsigned char>(AttributeOf(At(k)));
        data.RowAttribute = attribute;
        scanner->UpdateRowAttributeData(k, *this, data);
        data.PrevRowAttribute = attribute;
    }
}

// ---- Word wrap

TAttributeRule TEditorScreenStrings::AttributeRule() {
    // The rule holds a bare pointer to the view, so it must be used up while that view is
    // attached, as the callers here do, and not stored.
    if (const TEditorView* view = FirstEditor())
        return [view](std::string_view text, std::string& attributes) {
            view->StrToAttributes(text, attributes);
        };
    // Without a view the columns decide, with the wrap byte from the options or 0 when nothing
    // wraps. The rule is captured by value, so it outlives this call.
    TColumnRule rule;
    rule.WrapByte = FWordWrap ? WrapOption().WrapByte() : 0;
    return [rule](std::string_view text, std::string& attributes) {
        MakeColumnAttributes(text, rule, attributes);
    };
}

void TEditorScreenStrings::WrapText(std::string_view Text, TEditorStringList& Rows) {
    Rows.BeginUpdate();
    try {
        Rows.Clear();
        // An empty text still gives one empty row. The ending of the last row is left to the
        // caller, as the text alone does not tell what follows it.
        if (Text.empty()) {
            Rows.AddRow({}, 0);
        } else if (!FWordWrap) {
            ForEachLine(Text, [&Rows](std::string_view line) { Rows.AddRow(line, 0); });
        } else {
            TWrapCutter cutter(WrapOption(), AttributeRule());
            ForEachLine(Text, [&](std::string_view line) {
                cutter.CutLine(line,
                               [&Rows](std::string_view row, int attribute) { Rows.AddRow(row, attribute); });
            });
        }
    } catch (...) {
        Rows.EndUpdate();
        throw;
    }
    Rows.EndUpdate();
}

int TEditorScreenStrings::CountWrappedRows(std::string_view Line) {
    if (!FWordWrap)
        return 1;
    TWrapCutter cutter(WrapOption(), AttributeRule());
    return cutter.CutLine(Line, [](std::string_view, int) {});
}

void TEditorScreenStrings::SetWordWrap(bool Value) {
    if (Value == FWordWrap)
        return;
    // Set before the rows are rebuilt, since AttributeRule and WrapText read it. While the view is
    // loading, the flag is all that changes.
    FWordWrap = Value;
    if (const TEditorView* view = FirstEditor(); view && view->IsLoading())
        return;
    // Undo steps name rows by number, and those numbers mean other text once the lines are cut
    // differently.
    UndoObj().Clear();
    if (Value)
        WrapAll();
    else
        UnwrapAll();
    // The order counts: states need the new rows, views are refreshed with both in place, and
    // carets are then clamped and set to column 0, as old columns no longer fit the new rows.
    RescanAll();
    RefreshEditors();
    ClampEditorRows();
    ResetEditorCols();
}

void TEditorScreenStrings::WrapOptionChanged() {
    TEditorView* view = FirstEditor();
    if (view && view->IsLoading())
        return;
    if (FWordWrap) {
        UndoObj().Clear();
        WrapAll();
        RescanAll();
        RefreshEditors();
        ClampEditorRows();
        ResetEditorCols();
    }
    if (view)
        view->DoWordWrapChanged();
}

void TEditorScreenStrings::WrapAll() {
    // RebuildLines reads the last row and so needs at least one.
    if (Count() == 0)
        return;
    if (const TEditorView* view = FirstEditor(); view && view->IsLoading())
        return;
    TWrapCutter cutter(WrapOption(), AttributeRule());
    RebuildLines(
        [&cutter](std::string_view line, const TRowEmitter& addRow) { cutter.CutLine(line, addRow); });
}

void TEditorScreenStrings::UnwrapAll() {
    if (Count() == 0)
        return;
    // Every line ends in 0 here, the last one too; RebuildLines restores the real ending of the
    // text.
    RebuildLines([](std::string_view line, const TRowEmitter& addRow) { addRow(line, 0); });
}

void TEditorScreenStrings::RebuildLines(
    const std::function<void(std::string_view, const TRowEmitter&)>& MakeRows) {
    CleanSelections();
    // With the handler taken out, no view is told while rows are split between two lists. It is
    // put back before EndUpdate on both ways out, so the views hear of the finished result.
    TListEvent handler = std::move(OnChange);
    OnChange = nullptr;
    BeginUpdate();
    // Read before the rows move: it remembers whether the text ended with a line break, which
    // MakeRows cannot know.
    const int finalAttribute = AttributeOf(At(Count() - 1)) == 0 ? 0 : 2;
    // The rows are moved, line by line, into a new list, reusing the rows of each line. Whatever
    // can fail for a line happens before the line is touched, and the new list always has room for
    // every row not yet moved: a failure leaves each line whole, wrapped anew or as it was.
    TRows& old = Rows();
    const int count = Count();
    TRows rows;
    int top = 0;
    int scanBound = 0; // of the new rows
    std::vector<TRowSlot> texts; // of the line at hand
    try {
        ReserveAdvisedRows(rows, static_cast<std::size_t>(count));
        std::vector<std::pair<std::string_view, int>> cuts;
        const TRowEmitter addRow = [&cuts](std::string_view text, int attribute) {
            cuts.emplace_back(text, attribute);
        };
        std::string joined;
        while (top < count) {
            // Slots from the last round already belong to the new list; left here, the catch below
            // would release them a second time.
            texts.clear();
            const int bottom = LineBottomRow(top);
            const int oldRows = bottom - top + 1;
            std::string_view line = TextOf(old[static_cast<std::size_t>(top)]);
            // A line of one row is viewed where it lies; only a wrapped line is joined. The cuts
            // are views too, so joined must not change until their texts are copied.
            if (oldRows > 1) {
                joined.clear();
                for (int k = top; k <= bottom; ++k)
                    joined += TextOf(old[static_cast<std::size_t>(k)]);
                line = joined;
            }
            cuts.clear();
            MakeRows(line, addRow);
            const int newRows = static_cast<int>(cuts.size());
            // Rows made so far, this line's new rows and the old rows after it. With 100 made, 50
            // left and a line going from 1 row to 3, that is 100 + 3 + 49 = 152. The catch below
            // relies on this room to add the rest without allocating.
            const std::size_t wanted =
                rows.size() + static_cast<std::size_t>(newRows + count - top - oldRows);
            if (rows.capacity() < wanted)
                ReserveAdvisedRows(rows, std::max(wanted, rows.capacity() + rows.capacity() / 2));

            if (oldRows == 1 && newRows == 1) {
                // The line keeps its one row.
                TRowSlot& row = old[static_cast<std::size_t>(top)];
                // The low two bits are the attribute. Text, marks and scanner state stay with the
                // row, which makes this the cheap path for lines that fit.
                row.Word = (row.Word & ~0x3u) | static_cast<std::uint32_t>(cuts[0].second);
                rows.push_back(row);
                // Only rows on this path keep a state, so the new bound lies just after the last
                // of them that stood below the old bound.
                if (top < ScanBound())
                    scanBound = static_cast<int>(rows.size());
                ++top;
                continue;
            }
            // The new rows' texts are copied into the text space, where the old ones stay as they
            // are until the store is cleared.
            texts.reserve(cuts.size());
            for (const auto& cut : cuts)
                texts.push_back(CopiedRow(cut.first));

            // Nothing fails from here on. Old row j of the line stays row j, with its marks and data
            // word; the marks of old rows beyond the new ones go to the line's last new row.
            for (int j = 0; j < newRows; ++j) {
                const int attribute = cuts[static_cast<std::size_t>(j)].second;
                TRowSlot& text = texts[static_cast<std::size_t>(j)];
                if (j >= oldRows) {
                    text.Word = static_cast<std::uint32_t>(attribute);
                    rows.push_back(text);
                    continue;
                }
                TRowSlot row = old[static_cast<std::size_t>(top + j)];
                // The row now starts or ends elsewhere in the line, so its old state no longer
                // applies.
                ClearScanState(row, attribute);
                if (row.HasRecord()) {
                    // A row with a record keeps that record and gets just the new text, moved out
                    // of the copy's record or sliced from the text space. The copy's slot is then
                    // released.
                    TRowText& rowText = Record(row).Text;
                    rowText = text.HasRecord() ? std::move(Record(text).Text) : TRowText::Slice(TextOf(text));
                    ReleaseRow(text);
                } else {
                    row.Ref = text.Ref;
                    row.Size = text.Size;
                }
                rows.push_back(row);
            }
            for (int j = newRows; j < oldRows; ++j) {
                // When a line of 3 rows becomes 1, the marks of its second and third rows join
                // those of the one left, so no mark is lost.
                TRowSlot& last = rows.back();
                TRowSlot& gone = old[static_cast<std::size_t>(top + j)];
                SetMarksOf(last, MarksOf(last) | MarksOf(gone));
                ReleaseRow(gone);
            }
            // Moved on only when the line is complete, so in the catch the rows from top on are
            // exactly those not yet taken over.
            top = bottom + 1;
        }
    } catch (...) {
        ReleaseRows(texts.data(), texts.size());
        for (int k = top; k < count; ++k)
            rows.push_back(old[static_cast<std::size_t>(k)]);
        ReplaceAllRows(std::move(rows));
        // The moved rows and the old ones may both hold states, so the bound covers them all
        // instead of hiding any.
        SetScanBound(Count());
        OnChange = std::move(handler);
        EndUpdate();
        throw;
    }
    TRowSlot& last = rows.back();
    // Gives the text back its ending: 0 if it ended with a line break, 2 if not.
    last.Word = (last.Word & ~0x3u) | static_cast<std::uint32_t>(finalAttribute);
    ReplaceAllRows(std::move(rows));
    SetScanBound(scanBound);
    OnChange = std::move(handler);
    EndUpdate();
}
