// What the document editor paints over each row: caret row, find and highlight hits, marks for blanks,
// tabs and character classes, the bracket pair, own line numbers and bookmark images.
#include "MorvaEditorBase.h"

void TMorvaEditorBase::RepaintCaretRowAfterMove() {}
