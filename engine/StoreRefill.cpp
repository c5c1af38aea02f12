#include "engine/StoreRefill.h"

#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "engine/HugePageHeapRoom.h"
#include "engine/RowLines.h"

namespace {
// A store of this many rows or more is filled in memory advised for huge pages: its list of rows,
// and the first text and item blocks, which the heap gives before they grow large enough to be
// mapped on their own (about 2 MB of text blocks and 1 MB of item blocks). Faulting that memory in
// 4 KB at a time costs more than copying the rows.
constexpr int kRowsFilledInRoom = 16384;
constexpr std::size_t kFirstBlocksBytes = std::size_t(3) << 20;
} // namespace

void RefillStore(TEditor& Editor, const std::function<void(const TAddLine& AddLine)>& Fill) {
    TEditorStrings& lines = *Editor.Lines();
    TEditorScreenStrings& store = Editor.ScreenStrings();
    lines.BeginUpdate();
    try {
        store.Clear();
        Fill([&store](std::string_view line, bool ended) { store.AddRow(line, ended ? 0 : 2); });
        if (store.WordWrap())
            store.WrapAll();
        store.RescanAll();
    } catch (...) {
        store.Clear();
        lines.EndUpdate();
        throw;
    }
    lines.EndUpdate();
    store.RefreshEditors();
}

void SetTextFromRows(TEditor& Editor, const TEditorScreenStrings& Source) {
    if (&Source == &Editor.ScreenStrings())
        return;
    RefillStore(Editor, [&Editor, &Source](const TAddLine& addLine) {
        const int rows = Source.Count();
        const THugePageHeapRoom room(
            rows < kRowsFilledInRoom ? 0 : std::size_t(rows) * sizeof(TRowSlot) + kFirstBlocksBytes);
        // At most one row per line: the list is made at its size once instead of growing to it.
        Editor.ScreenStrings().SetCapacity(rows);
        ForEachStoreLine(Source, [&addLine](std::string_view line, bool ended) {
            // An empty last row without a line end is what the text's final line break leaves
            // behind; SetText reads no line there.
            if (ended || !line.empty())
                addLine(line, ended);
        });
    });
}

void TakeRowsIntoStore(TEditor& Editor, TEditorStringList& Rows) {
    RefillStore(Editor, [&Editor, &Rows](const TAddLine&) { Editor.ScreenStrings().TakeRowsOf(Rows); });
}
