#pragma once
// What mouse clicks select as the settings say: box selection on and off, and the triple click.
#include <Qt>

class TEditor;

// A press without Shift and without a double click ends box selection (not while dragging).
void LeaveBoxSelectOnClick(TEditor* Editor, Qt::KeyboardModifiers Shift, bool DoubleClick);
// Box selection on or off; the free caret follows the main editor properties.
void SetBoxSelectMode(TEditor* Editor, bool On);
// By FTripleClickEvent: 0 the caret row with its line break, 2 the row text without it.
void DoTripleClick(TEditor* Editor);
