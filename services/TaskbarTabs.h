#pragma once
// The taskbar's entries for the pages of the main window. The desktop lists windows, not the tabs
// inside them, and offers a program no way to add an entry of its own: the floating windows get
// the window manager's own entry, and these two have nothing to do.
class TKestMainForm;
class TTBXMorvaDragPanel;

// An entry for a page that came back into the first tab set.
inline void AddTaskbarTab(TKestMainForm&, TTBXMorvaDragPanel*) {}
// The entry of the first set's active tab becomes the current one.
inline void SyncActiveTaskbarTab(TKestMainForm&) {}
