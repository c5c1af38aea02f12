#pragma once
// Changing the program's toolbar theme.

// The toolbar theme the settings name (FThemeString) becomes the program's, the main window takes
// its colours and the tabs draw their images again; with Broadcast every ready editor window is told
// by a posted WM_THEMECHANGED and takes the colours and redraws itself.
void ApplyTheme(bool Broadcast);
