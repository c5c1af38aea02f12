/*
 * Turns line indexes into rows, edits the row store there and puts the caret at the place of the
 * change. Put, Insert, Add and Delete run inside Editing and follow one order: UpdateRows, then
 * StoreEdited, then the caret move, given as a byte offset from the first changed row because
 * wrapping may spread the new text over several rows. SetText and TakeText replace everything
 * through Refill, with a line splitter feeding the rows.
 */
#include "engine/EditorStrings.h"

#include "engine/Editor.h"
#include "engine/LineSplitter.h"
#include "engine/StoreRefill.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

template <class Edit> void TEditorStrings::Editing(Edit&& edit) {
    FEditor->CleanSelection();
    FEditor->BeginCaretHide();
    // The caret hide has to be ended on the failing path too, or the caret would stay hidden; the
    // exception then goes on to the caller.
    try {
        edit(FEditor->ScreenStrings());
    } catch (...) {
        FEditor->EndCaretHide();
        throw;
    }
    FEditor->EndCaretHide();
}

int TEditorStrings::Count() const {
    const TEditorScreenStrings& store = FEditor->ScreenStrings();
    const int rows = store.Count();
    if (!store.WordWrap())
        return rows;
    int lines = 0;
    // Attribute 1 marks a row whose line goes on in the next one, so only the other rows count,
    // and the last row in any case. Attributes 1, 1, 0, 1, 2 make two lines.
    for (int k = 0; k < rows; ++k)
        lines += store.GetRowAttribute(k) != 1 || k == rows - 1 ? 1 : 0;
    return lines;
}

int TEditorStrings::LineToRow(int Line) const {
    const int row = FEditor->LineToRow(Line);
    const int rows = FEditor->GetRowCount();
    // While wrapping every line past the end maps to the row count: only the line count itself may.
    if (Line < 0 || row > rows || (row == rows && Line > Count()))
        RaiseListIndexError(Line);
    return row;
}

std::string TEditorStrings::Get(int Index) const {
    const TEditorScreenStrings& store = FEditor->ScreenStrings();
    if (!store.WordWrap())
        return store.Get(Index);
    const int row = LineToRow(Index);
    // LineToRow also accepts the line after the last, which Insert needs but which has no text to
    // read.
    if (row >= store.Count())
        RaiseListIndexError(Index);
    std::string text = store.GetRowsText(row, -1).Text;
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

void TEditorStrings::Put(int Index, const std::string& Value) {
    const int row = LineToRow(Index);
    if (row >= FEditor->GetRowCount())
        RaiseListIndexError(Index);
    Editing([&](TEditorScreenStrings& store) {
        // A wrapped line is replaced from its first to its bottom row. The line break is settled
        // from the bottom row before UpdateRows replaces that row.
        const int bottom = store.LineBottomRow(row);
        std::string text = Value;
        store.AppendLineBreak(bottom, text);
        store.UpdateRows(row, bottom - row + 1, text);
        FEditor->StoreEdited();
        FEditor->MoveCaretByOffset(row, static_cast<int>(text.size()));
    });
}

void TEditorStrings::Insert(int Index, const std::string& Value) {
    const int row = LineToRow(Index);
    // Appending is left to Add, which looks at how the last row ends.
    if (row == FEditor->GetRowCount()) {
        Add(Value);
        return;
    }
    Editing([&](TEditorScreenStrings& store) {
        store.UpdateRows(row, 0, Value + "\r\n");
        FEditor->StoreEdited();
        // The 2 counts the CR LF: inserting "ab" moves the caret 4 bytes on, to the start of the
        // line that was pushed down.
        FEditor->MoveCaretByOffset(row, static_cast<int>(Value.size()) + 2);
    });
}

// Returns the index of the new line, which is the line count from before the edit. When the last
// row has no line end, that row is rewritten together with the new line: "x" becomes "x", CR LF
// and the value. Otherwise the value goes below it with its own CR LF.
int TEditorStrings::Add(const std::string& Value) {
    const int before = Count();
    Editing([&](TEditorScreenStrings& store) {
        const int rows = store.Count();
        if (rows > 0 && store.GetRowAttribute(rows - 1) != 0) {
            // The text keeps ending without a line break.
            const std::string text = std::string(store.Text(rows - 1)) + "\r\n" + Value;
            store.UpdateRows(rows - 1, 1, text);
            FEditor->StoreEdited();
            FEditor->MoveCaretByOffset(rows - 1, static_cast<int>(text.size()));
        } else {
            store.UpdateRows(rows, 0, Value + "\r\n");
            FEditor->StoreEdited();
            FEditor->MoveCaretByOffset(rows, static_cast<int>(Value.size()) + 2);
        }
    });
    return before;
}

void TEditorStrings::Delete(int Index) {
    const int row = LineToRow(Index);
    if (row >= FEditor->GetRowCount())
        RaiseListIndexError(Index);
    Editing([&](TEditorScreenStrings& store) {
        // Empty text in place of all rows of the line removes it; the caret then stands where the
        // following line has moved up.
        store.UpdateRows(row, store.LineBottomRow(row) - store.LineTopRow(row) + 1, std::string_view());
        FEditor->StoreEdited();
        FEditor->MoveCaretByOffset(row, 0);
    });
}

void TEditorStrings::Clear() {
    FEditor->ScreenStrings().Clear();
}

std::string TEditorStrings::Text() const {
    return FEditor->RowsToText();
}

void TEditorStrings::Refill(const std::function<void(const TAddRow& AddRow)>& Fill) { RefillStore(*FEditor, Fill); }

void TEditorStrings::SetText(const std::string& Value) {
    Refill([this, &Value](const TAddRow& addRow) {
        // At most the first 4 MB serve as the sample for reserving rows, along with the full size.
        if (!Value.empty())
            ReserveRows(std::string_view(Value).substr(0, std::size_t(4) << 20), qint64(Value.size()));
        TLineSplitter lines;
        lines.Feed(Value, addRow);
        // Finish comes after the last Feed, to hand over a last line that no line break has ended.
        lines.Finish(addRow);
    });
}

namespace {
// Gives the whole pages of Text[From, To) back to the system; their bytes read as zeros afterwards.
void ReleasePages(std::string& Text, std::size_t From, std::size_t To) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(Text.data());
    // The start is rounded up and the end down, so a page shared with bytes outside the range is
    // kept. With pages of 4096 bytes, addresses 5000 to 13000 release only 8192 to 12288, and a
    // range inside a single page releases nothing.
    const std::uintptr_t first = (start + From + page - 1) / page * page;
    const std::uintptr_t last = (start + To) / page * page;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
} // namespace

void TEditorStrings::TakeText(std::string&& Value) {
    constexpr std::size_t kPiece = std::size_t(4) << 20;
    // The text is moved into a local, so its buffer may be wiped piece by piece and is freed on
    // return.
    std::string text = std::move(Value);
    Refill([this, &text](const TAddRow& addRow) {
        if (!text.empty())
            ReserveRows(std::string_view(text).substr(0, kPiece), qint64(text.size()));
        TLineSplitter lines;
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            // Once fed, a piece lives on only in rows and in the splitter's own copy of a cut line.
            const std::size_t end = std::min(text.size(), at + kPiece);
            lines.Feed(std::string_view(text).substr(at, end - at), addRow);
            // Released only after Feed has read the piece. A text of 10 MB goes through as 4, 4
            // and 2 MB.
            ReleasePages(text, at, end);
        }
        lines.Finish(addRow);
    });
}

void TEditorStrings::Assign(const TStrings& Source) {
    // The source text is read out in full before the refill empties the store, so a list can be
    // assigned to itself.
    SetText(Source.Text());
    FEditor->SetRow(FEditor->GetRowCount());
    FEditor->SetCol(0);
}

void TEditorStrings::SetUpdateState(bool Updating) {
    TEditorScreenStrings& store = FEditor->ScreenStrings();
    if (Updating) {
        ++FUpdateNesting;
        store.BeginUpdate();
        FEditor->BeginCaretHide();
        FEditor->HideUnderline();
        FEditor->FCaretRefreshSuppressed = true;
    } else {
        FUpdateNesting = 0;
        store.EndUpdate();
        FEditor->ShowUnderline();
        FEditor->EndCaretHide();
        // The suppression ends before RefreshCaret, so that this refresh takes effect.
        FEditor->FCaretRefreshSuppressed = false;
        FEditor->RefreshCaret();
    }
    if (!FEditor->isVisible())
        return;
    // Painting is switched back on before the editors are refreshed; an editor that is not visible
    // skips both steps.
    FEditor->viewport()->setUpdatesEnabled(!Updating);
    if (!Updating)
        store.RefreshEditors();
}
