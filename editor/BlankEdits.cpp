/*
 * Both edits work through the editor's selection: they set one around the text concerned and let
 * the editor change it. The blank removal reads the caret's row as Shift_JIS bytes to find that
 * range.
 */
#include "editor/BlankEdits.h"

#include "base/sjistext/SjisLineRewrite.h"
#include "editor/EditorSelection.h"
#include "engine/Editor.h"
#include "engine/EditorCaret.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

void IndentSelection(TEditor* Editor) {
    if (!Editor)
        return;
    const bool MadeHere = !HasSelection(Editor);
    // The block indent works on a selection, so a short one is made at the caret and dropped
    // afterwards; a selection the user made is not cleared here.
    if (MadeHere) {
        Editor->SetSelStart(Editor->GetSelStart());
        Editor->SetSelLength(2);
    }
    if (Editor->Caret()->SoftTab)
        Editor->IndentBlockBySpace();
    else
        Editor->IndentBlockByTab();
    if (MadeHere)
        Editor->CleanSelection();
}

namespace {

// At must lie inside Row; a lone 0x81 as the last byte compares unequal, as compare shortens the
// range.
bool IsBlankAt(std::string_view Row, std::size_t At) {
    return Row[At] == ' ' || Row[At] == '\t' || Row.compare(At, 2, "\x81\x40") == 0;
}

void DeleteBlanksBesideCaret(TEditor* Editor, bool After) {
    if (!Editor || Editor->GetRowCount() == 0 || Editor->ReadOnly())
        return;
    const std::string Row = Editor->GetRowString(Editor->Row());
    const std::size_t Caret = std::min<std::size_t>(Editor->CaretByteIndex(Editor->Row(), Editor->Col()), Row.size());
    // The characters of the row before the caret, so that a trail byte is never taken for a blank.
    std::vector<std::size_t> Starts;
    for (std::size_t At = 0; At < Caret; At += sjis_lines::CharLength(Row, At))
        Starts.push_back(At);
    std::size_t From = Caret, To = Caret;
    if (After) {
        while (To < Row.size() && IsBlankAt(Row, To))
            To += Row[To] == '\x81' ? 2 : 1;
    } else {
        while (!Starts.empty() && IsBlankAt(Row, Starts.back())) {
            From = Starts.back();
            Starts.pop_back();
        }
    }
    if (From == To)
        return;
    // With "ab", two spaces and "cd" and the caret at byte 4, From goes back to 2: the start moves
    // back by 2 and the length is 2. After the caret, From stays and only To grows.
    Editor->SetSelStart(Editor->GetSelStart() - int(Caret - From));
    Editor->SetSelLength(int(To - From));
    Editor->SetSelText({});
}

} // namespace

void DeleteBlanksAfterCaret(TEditor* Editor) { DeleteBlanksBesideCaret(Editor, true); }
void DeleteBlanksBeforeCaret(TEditor* Editor) { DeleteBlanksBesideCaret(Editor, false); }
