#pragma once
// Edits that take the clipboard's text: appending its lines to line ends, and exchanging it with
// the selection.
#include <string>

class TMorvaEditorBase;

// Each clipboard line goes to the end of the line at the caret and those after it, after Separator;
// lines beyond the text are added. Nothing for a read-only or loading editor.
void AppendClipboardToLineEnds(TMorvaEditorBase* Editor, const std::string& Separator);
void ExchangeSelectionWithClipboard(TMorvaEditorBase* Editor);
