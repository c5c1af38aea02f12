#include "WindowShadeToggle.h"

#include "KestrinTeBasicForm.h"
#include "KeyboardState.h"
#include "PrefsVariables.h"

void ToggleWindowShade(TKestrinTeBasicForm& Window) {
    if (Window.IsShaded())
        Window.UnshadeWindow();
    else if (Prefs.FWindowShade)
        Window.ShadeWindow();
}

bool HandleCaptionShadeClick(TKestrinTeBasicForm& Window, unsigned Command) {
    if (!Prefs.FWindowShade || (Command != kCaptionMaximize && Command != kCaptionRestore) ||
        !KeyboardStateModifiers().testFlag(Qt::ControlModifier))
        return false;
    Window.PostWindowShade();
    return true;
}
