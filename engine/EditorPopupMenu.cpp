/*
 * Carries out the commands of an editor's context menu. Most pass straight to one editor call; the
 * row-mark commands first take a mark number from the action's data, and box mode takes its
 * setting from the menu item's check.
 */
#include "engine/EditorPopupMenu.h"

#include "engine/Editor.h"
#include "engine/EditorClipboard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

TEditorPopupMenu::TEditorPopupMenu(TEditor* Editor) : QMenu(Editor), FEditor(Editor) {}

namespace {
int TagOf(const QAction* Sender) {
    // No action, or data that does not convert to a number, counts as mark 0.
    return Sender ? Sender->data().toInt() : 0;
}
} // namespace

void TEditorPopupMenu::RowMarkClick(QAction* Sender) {
    // The range is tested before the shift, since shifting by a negative or too large count is
    // undefined.
    const int mark = TagOf(Sender);
    const int row = FEditor->Row();
    // Marks above 15 do not exist, so the caret row never has one.
    const bool has = mark >= 0 && mark <= 15 && (FEditor->GetRowMarks(row) & (1u << mark)) != 0;
    if (has)
        FEditor->RemoveRowMark(row, mark);
    else
        FEditor->PutRowMark(row, mark);
}

void TEditorPopupMenu::GotoRowMarkClick(QAction* Sender) {
    FEditor->GotoRowMark(TagOf(Sender));
}

void TEditorPopupMenu::UndoClick(QAction*) {
    FEditor->Undo();
}

void TEditorPopupMenu::RedoClick(QAction*) {
    FEditor->Redo();
}

void TEditorPopupMenu::CutClick(QAction*) {
    FEditor->CutToClipboard();
}

void TEditorPopupMenu::CopyClick(QAction*) {
    FEditor->CopyToClipboard();
}

void TEditorPopupMenu::PasteClick(QAction*) {
    FEditor->PasteFromClipboard();
}

void TEditorPopupMenu::BoxPasteClick(QAction*) {
    std::string text;
    if (GetSJISText(QGuiApplication::clipboard()->mimeData(), text))
        FEditor->SetSelTextBox(text);
}

void TEditorPopupMenu::DeleteClick(QAction*) {
    FEditor->ClearSelection();
}

void TEditorPopupMenu::SelectAllClick(QAction*) {
    FEditor->SelectAll();
}

void TEditorPopupMenu::BoxModeClick(QAction*) {
    // The QPointer also turns null when the item is deleted.
    if (!FBoxModeItem)
        return;
    // The mode is read back after the flip, so check and mode agree.
    FBoxModeItem->setChecked(!FBoxModeItem->isChecked());
    FEditor->SetSelectionMode(FBoxModeItem->isChecked() ? 1 : 0);
}
