#include "WindowShadeToggle.h"

#include "KestrinTeBasicForm.h"
#include "PrefsVariables.h"

void ToggleWindowShade(TKestrinTeBasicForm& Window) {
    if (Window.IsShaded())
        Window.UnshadeWindow();
    else if (Prefs.FWindowShade)
        Window.ShadeWindow();
}
