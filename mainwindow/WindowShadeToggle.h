#pragma once
// Rolling an editor window up to its menu bar and back down.
class TKestrinTeBasicForm;

// Rolls the window up when shading is allowed and it is not rolled up; a rolled-up window rolls back
// down to its remembered height, also once shading was switched off.
void ToggleWindowShade(TKestrinTeBasicForm& Window);
