#pragma once
// The main window's place among the watchers of the clipboard: while it is in, every change of the
// clipboard runs ClipboardChanged (the main window sets it to refresh the paste commands of every
// editor window). The switch ClipboardHookActive (from FClipboardHook) decides whether it joins.
#include <functional>

extern std::function<void()> ClipboardChanged;

// Joins when the switch is on and the window is not in yet.
void JoinClipboardChain();
// Leaves when the window is in.
void LeaveClipboardChain();
