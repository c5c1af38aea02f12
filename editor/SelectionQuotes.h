#pragma once
// Quoting the selection in single or double quotes (QuoteText); nothing in a read-only editor.
class TMorvaEditorSP;

void QuoteSelectionSingle(TMorvaEditorSP* Editor);
void QuoteSelectionDouble(TMorvaEditorSP* Editor);
