#pragma once
// How long a press on selected text waits before it drags it.
class TEditor;

// Milliseconds a press on selected text waits before it drags it, by FUSerDragTime.
int GetDragStartDelay(int UserDragTime);
// The editor waits that long, by the setting, before a press on its selection drags it.
void SetEditorDragDelay(TEditor* Editor);
