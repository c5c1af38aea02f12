#pragma once
// Questions about an editor's selection: whether there is one, how many rows it spans, and whether
// a press starts dragging it.
#include <Qt>

class TEditor;
class TMorvaEditorBase;

bool HasSelection(const TEditor* Editor);
int SelectedRowCount(const TEditor* Editor);
// A press of the left button inside the selection, without Shift or Alt and not a double or third
// click, starts dragging the selected text.
bool CanStartTextDrag(TMorvaEditorBase* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool DoubleClick,
                      bool TripleClick, int X);
