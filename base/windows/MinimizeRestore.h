#pragma once
// Minimising, maximising and restoring windows as the window menu's commands do.
#include "platform/PostedMessage.h"

#include <Qt>

class QWidget;

// Restores a minimised window and brings it to the front.
void ActivateWindow(QWidget* Window);

inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_RESTORE = 0xF120;
// The window-menu command a change of window state carries out: minimise, maximise (also a maximised
// window brought back from minimised) or restore; 0 for none (no change, or to full screen).
unsigned SystemCommandOfStateChange(Qt::WindowStates Before, Qt::WindowStates After);
// Minimise and restore commands of the window menu act on Window (Result := 1, true); others: false.
bool HandleMinimizeRestoreCommand(unsigned Command, QWidget* Window, LRESULT& Result);

// Restores the application and then the main window from the minimised state (the form given is
// not used).
void RestoreWindows(QWidget* Form);
