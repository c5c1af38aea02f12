#pragma once
// The undo step of a replacement of rows.
#include "engine/EditorScreenStrings.h"
#include "engine/EditorUndo.h"

#include <utility>

// Records that NewCount rows from First took the place of the rows OldText was taken from, unless
// recording is suspended.
inline void RecordReplacedRows(TEditorUndoObj& Undo, int First, int NewCount, TRowsText&& OldText) {
    if (Undo.RecordingSuspended())
        return;
    if (TUndoData* record = Undo.NewUndoData()) {
        record->FirstRow = First;
        record->LastAttribute = static_cast<unsigned char>(OldText.LastAttribute);
        record->RowCount = NewCount;
        record->Text = std::move(OldText.Text);
        record->Rows = std::move(OldText.Rows);
    }
}

// Records that the rows of RowTexts, within Count rows from First, had those texts before they were
// rewritten in place, unless recording is suspended.
inline void RecordRewrittenRows(TEditorUndoObj& Undo, int First, int Count,
                                std::vector<std::pair<int, std::string>>&& RowTexts) {
    if (Undo.RecordingSuspended())
        return;
    if (TUndoData* record = Undo.NewUndoData()) {
        record->FirstRow = First;
        record->RowCount = Count;
        record->RowTexts = std::move(RowTexts);
    }
}
