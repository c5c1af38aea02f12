#pragma once
// Removing the selected lines whose key repeats that of an earlier selected line.
#include <string>
#include <string_view>

class TEditor;

// Key of a line by kind: 0 the whole line; 1 before the first ","; 2 before the second ","; 3 and 4
// the same with tabs; 5 and 6 with spaces (runs of two spaces taken as one first). A missing first
// separator gives an empty key for 1, 3 and 5; a missing separator gives the line without its last
// character for 2, 4 and 6.
std::string DuplicateLineKey(std::string_view line, int keyKind);

// Acts only on a selection over more than one row; the kept lines keep their order.
void RemoveDuplicateSelectedLines(TEditor& editor, int keyKind, bool caseSensitive);
