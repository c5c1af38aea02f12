/*
 * Passes caret commands on to the editor, doing nothing without one. GoToRow also gives the editor
 * the focus; the four single steps share one template, which picks the editor's method at compile
 * time and works out the flags when called.
 */
#include "editor/CaretMoves.h"

#include "base/menus/ShortcutCtrl.h"
#include "editor/EditorFocus.h"
#include "editor/MorvaEditorBase.h"
#include "engine/Editor.h"

void GoToRow(TMorvaEditorBase* Editor, int Row) {
    if (!Editor)
        return;
    FocusControlSafe(Editor);
    Editor->SetRow(Row);
}

namespace {
// The caret-move flags of a shortcut: the word-wise move while Ctrl is down and not part of the key.
int MoveFlags(const QString& Shortcut) { return KeyCtrlState(Shortcut) & Qt::ControlModifier ? 4 : 0; }

template <void (TEditor::*Move)(int)> void MoveCaret(TEditor* Editor, const QString& Shortcut) {
    // A read-only editor's caret is not moved by these steps, though GoToRow does move it.
    if (Editor && !Editor->ReadOnly())
        (Editor->*Move)(MoveFlags(Shortcut));
}
} // namespace

void MoveCaretLeft(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretLeft>(Editor, Shortcut); }
void MoveCaretRight(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretRight>(Editor, Shortcut); }
void MoveCaretUp(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretUp>(Editor, Shortcut); }
void MoveCaretDown(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretDown>(Editor, Shortcut); }
