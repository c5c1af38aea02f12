#pragma once
// An editor's find text: setting it with its options, copying it between editors, the word a search
// starts with, and replacing the find text within the selection.
#include "encoding/SearchOptions.h"

#include <string>

class TMorvaEditorAWK;
class TMorvaEditorBase;

void SetEditorFindString(TMorvaEditorAWK* Editor, const std::string& Text, TMorvaExSearchOptions Options);
void CopyFindSettings(TMorvaEditorAWK* Target, const TMorvaEditorAWK* Source);
// The word a search starts with by a word-choice setting: 1 the selection, 2 the selection or the
// word at the caret, 3 the selection or the token at the caret (selected first when SelectToken).
std::string ChosenStartWord(TMorvaEditorBase* Editor, int Choice, bool SelectToken);
// The find text replaced by Replacement throughout the selection; how many replacements.
int ReplaceInSelection(TMorvaEditorAWK* Editor, const std::string& Replacement);
