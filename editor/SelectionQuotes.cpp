/*
 * Replaces the selected text with its quoted form through one shared helper, which leaves a null
 * or read-only editor untouched.
 */
#include "editor/SelectionQuotes.h"

#include "base/sjistext/QuoteText.h"
#include "editor/MorvaEditorSP.h"

namespace {

void QuoteSelection(TMorvaEditorSP* Editor, char Quote) {
    if (Editor && !Editor->ReadOnly())
        Editor->SetSelText(QuoteText(Editor->GetSelText(), Quote));
}

} // namespace

void QuoteSelectionSingle(TMorvaEditorSP* Editor) { QuoteSelection(Editor, '\''); }
void QuoteSelectionDouble(TMorvaEditorSP* Editor) { QuoteSelection(Editor, '"'); }
