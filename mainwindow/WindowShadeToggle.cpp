/*
 * Decides when an editor window rolls up or down: on a direct toggle, on a caption command with
 * Ctrl held, and after the window state has changed. The rolling itself is left to the window.
 */
#include "mainwindow/WindowShadeToggle.h"

#include "base/windows/MinimizeRestore.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "platform/KeyboardState.h"
#include "settings/PrefsVariables.h"

void ToggleWindowShade(TKestrinTeBasicForm& Window) {
    if (Window.IsShaded())
        Window.UnshadeWindow();
    else if (Prefs.FWindowShade)
        Window.ShadeWindow();
}

void ResetShadeAfterSizeCommand(TKestrinTeBasicForm& Window) {
    // A window restored from the taskbar comes back rolled up; one the system maximized has room for
    // its content.
    if (Window.IsShaded() && (Window.isMaximized() || Window.isFullScreen()))
        Window.UnshadeWindow(false);
}

bool HandleCaptionShadeClick(TKestrinTeBasicForm& Window, unsigned Command) {
    // The codes are compared whole, low digit included, so a plain 0xF030 does not match and is
    // left to the usual handling.
    if (!Prefs.FWindowShade || (Command != kCaptionMaximize && Command != kCaptionRestore) ||
        !KeyboardStateModifiers().testFlag(Qt::ControlModifier))
        return false;
    Window.PostWindowShade();
    return true;
}

void HandleWindowStateChange(TKestrinTeBasicForm& Window, Qt::WindowStates Before) {
    LRESULT Result = 0;
    // The reset comes second and goes by the window's state at that moment, not by Before.
    HandleMinimizeRestoreCommand(SystemCommandOfStateChange(Before, Window.windowState()), &Window, Result);
    ResetShadeAfterSizeCommand(Window);
}
