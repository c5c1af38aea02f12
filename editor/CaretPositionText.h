#pragma once
// The caret position as the status bar shows it.
#include <QString>

class TEditor;

// "line : byte position", the line as the editor numbers it; empty without an editor.
QString CaretPositionText(TEditor* Editor);
