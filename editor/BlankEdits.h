#pragma once
// Edits of blanks: indenting the selected rows, and removing the blanks beside the caret.
class TEditor;

// Indents the selected rows (the caret row without a selection) by spaces with soft tabs, else by a tab.
void IndentSelection(TEditor* Editor);
// Removes the spaces, tabs and full-width spaces right after, or right before, the caret in its row.
void DeleteBlanksAfterCaret(TEditor* Editor);
void DeleteBlanksBeforeCaret(TEditor* Editor);
