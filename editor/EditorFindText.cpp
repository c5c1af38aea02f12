/*
 * Picks the text a search starts with and passes find settings to editors. The find text and
 * options are held by the editor itself, so ReplaceInSelection takes only the replacement.
 */
#include "editor/EditorFindText.h"

#include "editor/EditorSelection.h"
#include "editor/MorvaEditorAWK.h"
#include "editor/MorvaEditorBase.h"

std::string ChosenStartWord(TMorvaEditorBase* Editor, int Choice, bool SelectToken) {
    const bool Selected = HasSelection(Editor);
    switch (Choice) {
    case 1:
        return Editor->GetSelText();
    case 2:
        return Selected ? Editor->GetSelText() : Editor->WordFromCaret();
    case 3:
        if (Selected)
            return Editor->GetSelText();
        if (!SelectToken)
            return Editor->GetTokenAtCaret();
        // This changes the user's selection; the read that follows returns the token just
        // selected.
        Editor->SelectTokenAtCaret();
        return Editor->GetSelText();
    default:
        return {};
    }
}

void SetEditorFindString(TMorvaEditorAWK* Editor, const std::string& Text, TMorvaExSearchOptions Options) {
    if (!Editor)
        return;
    Editor->SetExSearchOptions(Options);
    Editor->SetFindString(Text);
}

void CopyFindSettings(TMorvaEditorAWK* Target, const TMorvaEditorAWK* Source) {
    // Without a source the target keeps its settings; a null target is caught in
    // SetEditorFindString.
    if (Source)
        SetEditorFindString(Target, Source->FindString(), Source->ExSearchOptions());
}

int ReplaceInSelection(TMorvaEditorAWK* Editor, const std::string& Replacement) {
    return Editor && HasSelection(Editor) ? Editor->ReplaceInSelection(Replacement) : 0;
}
