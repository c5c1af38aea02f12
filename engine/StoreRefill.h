#pragma once
// Filling an editor's row store with a whole new text at once: a load, SetText, or the rows of
// another store taken over as they stand.
#include <functional>
#include <string_view>

class TEditor;
class TEditorScreenStrings;
class TEditorStringList;

// Adds one line of the new text: its bytes and whether a line break ends it.
using TAddLine = std::function<void(std::string_view Line, bool Ended)>;

// Empties Editor's store and fills it with Fill's lines inside one update, then wraps and rescans
// it as its editor says. When Fill fails the store is left empty: half a text must not pass for
// the whole.
void RefillStore(TEditor& Editor, const std::function<void(const TAddLine& AddLine)>& Fill);

// Editor's text becomes the text held by the rows of Source, another editor's store, exactly as
// SetText of that text makes it, but read from the rows: the text is neither joined nor split again.
// Editor's rows are its own: a later edit of either store leaves the other as it was.
void SetTextFromRows(TEditor& Editor, const TEditorScreenStrings& Source);

// Editor's text becomes the rows of Rows, a list filled away from the store as SetText splits a text
// (AddRow or AddSlicedRow, unscanned); the rows move with the blocks they read, and Rows is left
// empty. Wrapped and rescanned as RefillStore does.
void TakeRowsIntoStore(TEditor& Editor, TEditorStringList& Rows);
