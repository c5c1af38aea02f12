#pragma once
// Rolling an editor window up to its menu bar and back down.
#include <Qt>

class TKestrinTeBasicForm;

// The maximize and restore commands as a double click on the caption gives them.
inline constexpr unsigned kCaptionMaximize = 0xF032;
inline constexpr unsigned kCaptionRestore = 0xF122;

// Rolls the window up when shading is allowed and it is not rolled up; a rolled-up window rolls back
// down to its remembered height, also once shading was switched off.
void ToggleWindowShade(TKestrinTeBasicForm& Window);
// With shading on, a caption double click (maximize or restore) with Ctrl held asks for the shade
// instead; true when it did, so that the window is neither maximized nor restored.
bool HandleCaptionShadeClick(TKestrinTeBasicForm& Window, unsigned Command);
// After a minimize, maximize or restore that was not taken over: a rolled-up window that the system
// maximized is no longer rolled up, and shows its content at the size the system gave it.
void ResetShadeAfterSizeCommand(TKestrinTeBasicForm& Window);
// A window the system minimised, maximised or restored: the minimise or restore runs through the
// window-menu handling, then the roll-up state follows the new size.
void HandleWindowStateChange(TKestrinTeBasicForm& Window, Qt::WindowStates Before);
