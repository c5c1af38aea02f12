/*
 * Moves records between two lists, the newest at the back. Undo and Redo hand the last record to
 * the owner's ApplyUndoData, whose callback receives the inverse, files it on the opposite list
 * and only then drops the used record. An edit enters through NewUndoData, which also empties the
 * redo list unless FBusy marks the call as part of a redo.
 */
#include "engine/EditorUndo.h"

#include "engine/EditorScreenStrings.h"

TUndoData* TUndoDataList::Add(std::unique_ptr<TUndoData> Data) {
    FItems.push_back(std::move(Data));
    return FItems.back().get();
}

void TUndoDataList::DeleteItem(int Index) {
    FItems.erase(FItems.begin() + Index);
}

// The caret comes from the focused view, never from Range; with no focused view it stays at 0, 0.
std::unique_ptr<TUndoData> TEditorUndoObj::MakeRecord(TUndoData&& Range) const {
    auto record = std::make_unique<TUndoData>();
    if (const TEditorView* view = FOwner->FocusedEditor()) {
        record->CaretRow = view->Row();
        record->CaretCol = view->Col();
    }
    record->FirstRow = Range.FirstRow;
    record->RowCount = Range.RowCount;
    record->LastAttribute = Range.LastAttribute;
    record->Text = std::move(Range.Text);
    record->Rows = std::move(Range.Rows);
    record->RowTexts = std::move(Range.RowTexts);
    return record;
}

TUndoData* TEditorUndoObj::NewUndoData() {
    TUndoData* record = FUndoList.Add(MakeRecord(TUndoData()));
    // At a limit of 64, the 65th record pushes out index 0. The returned pointer survives this,
    // since erasing shifts the owning pointers and not the records.
    if (FUndoList.Count() > FUndoListMax)
        FUndoList.DeleteItem(0);
    if (!FBusy)
        FRedoList.Clear();
    return record;
}

void TEditorUndoObj::AddRedoData(TUndoData&& Data) {
    FRedoList.Add(MakeRecord(std::move(Data)));
}

void TEditorUndoObj::Clear() {
    FRedoList.Clear();
    FUndoList.Clear();
}

void TEditorUndoObj::Undo() {
    const TUndoData* record = FUndoList.Last();
    if (!record)
        return;
    const bool applied = FOwner->ApplyUndoData(*record, [this](TUndoData& inverse) {
        AddRedoData(std::move(inverse));
        // Frees the object that record points to, so record must not be read after this.
        FUndoList.DeleteItem(FUndoList.Count() - 1);
    });
    // A record that no longer fits the text can never be applied.
    if (!applied)
        FUndoList.DeleteItem(FUndoList.Count() - 1);
}

void TEditorUndoObj::Redo() {
    const TUndoData* record = FRedoList.Last();
    if (!record)
        return;
    const bool applied = FOwner->ApplyUndoData(*record, [this](TUndoData& inverse) {
        // Recording the inverse must keep the redo list.
        FBusy = true;
        TUndoData* undo = nullptr;
        try {
            undo = NewUndoData();
        } catch (...) {
            // FBusy left set would stop later edits from clearing the redo list.
            FBusy = false;
            throw;
        }
        FBusy = false;
        // With a null record the inverse is dropped, yet the redo record still goes.
        if (undo) {
            undo->FirstRow = inverse.FirstRow;
            undo->RowCount = inverse.RowCount;
            undo->LastAttribute = inverse.LastAttribute;
            undo->Text = std::move(inverse.Text);
            undo->Rows = std::move(inverse.Rows);
            undo->RowTexts = std::move(inverse.RowTexts);
        }
        FRedoList.DeleteItem(FRedoList.Count() - 1);
    });
    if (!applied)
        FRedoList.DeleteItem(FRedoList.Count() - 1);
}
