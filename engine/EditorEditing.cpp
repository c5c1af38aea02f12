// Replacing the selection, the clipboard commands and undo, as far as the offsets and the popup menu
// need them.
#include "Cp932.h"
#include "Editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

void TEditor::SetSelTextBuf(const std::string& Text) {
    TEditorScreenStrings& store = *FScreenStrings;
    const int count = GetRowCount();
    const bool selected = HasSelection() && FSelectionMode == 0;
    const int firstRow = selected ? FSel.StrStartRow : ValidRow(FRow);
    const std::int64_t start =
        RowStartOffset(std::min(firstRow, count)) + (selected ? FSel.StrStartIndex : CaretByteIndex(FRow, FCol));
    std::int64_t end = start;
    int lastRow = firstRow;
    if (selected) {
        lastRow = std::min(FSel.StrEndRow, count - 1);
        const int endLength = static_cast<int>(GetRowString(FSel.StrEndRow).size());
        end = RowStartOffset(std::min(FSel.StrEndRow, count)) + std::clamp(FSel.StrEndIndex + 1, 0, endLength);
    }
    CleanSelection();
    BeginCaretHide();
    if (firstRow >= count) {
        // Below the last row: the text is appended.
        store.UpdateRows(count, 0, Text);
        StoreEdited();
        MoveCaretByOffset(count, static_cast<int>(Text.size()));
    } else {
        const int lineTop = store.LineTopRow(firstRow);
        const std::int64_t rangeStart = RowStartOffset(firstRow);
        const std::int64_t caretFromTop = start - RowStartOffset(lineTop) + static_cast<std::int64_t>(Text.size());
        const std::string old = store.GetRowsText(firstRow, lastRow - firstRow + 1).Text;
        std::string replacement = old.substr(0, static_cast<std::size_t>(start - rangeStart));
        replacement += Text;
        replacement += old.substr(std::min(old.size(), static_cast<std::size_t>(end - rangeStart)));
        store.UpdateRows(firstRow, lastRow - firstRow + 1, replacement);
        StoreEdited();
        if (GetRowCount() == 0) {
            SetRow(0);
            SetCol(0);
        } else {
            MoveCaretByOffset(lineTop, static_cast<int>(caretFromTop));
        }
    }
    EndCaretHide();
}

// Box insertion comes with the clipboard's box handling; until then the text goes in as it is.
void TEditor::SetSelTextBox(const std::string& Text) {
    SetSelTextBuf(Text);
}

void TEditor::ClearSelection() {
    if (GetSelected())
        SetSelTextBuf(std::string());
}

void TEditor::CopyToClipboard() {
    if (GetSelected())
        QGuiApplication::clipboard()->setText(cp932::ToUnicode(GetSelText()));
}

void TEditor::CutToClipboard() {
    if (!GetSelected() || FReadOnly)
        return;
    CopyToClipboard();
    ClearSelection();
}

void TEditor::PasteFromClipboard() {
    SetSelTextBuf(cp932::FromUnicode(QGuiApplication::clipboard()->text()));
}

bool TEditor::CanUndo() {
    return GetUndoObj().CanUndo();
}

bool TEditor::CanRedo() {
    return GetUndoObj().CanRedo();
}

void TEditor::Undo() {
    CleanSelection();
    FScreenStrings->Undo();
    StoreEdited();
}

void TEditor::Redo() {
    CleanSelection();
    FScreenStrings->Redo();
    StoreEdited();
}

// Searching comes with the engine's text search.
bool TEditor::Search(const std::string&) {
    return false;
}
