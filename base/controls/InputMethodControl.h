#pragma once
// The desktop's input method as a program can reach it: the controller that fcitx5 offers on the
// session bus (service org.fcitx.Fcitx5, object /controller, interface org.fcitx.Fcitx.Controller1).
// Where no controller answers, the open state is unknown and cannot be set.
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Whether the input method of the focused window is on; empty when no controller answers.
std::optional<bool> InputMethodOpen();
// Asks the same without waiting: Answer gets it on Context's thread once the controller answers, or
// empty once it does not (at once without a session bus); never once Context is gone.
void AskInputMethodOpen(QObject* Context, std::function<void(std::optional<bool> Open)> Answer);
// Switches the input method of the focused window on or off; false when no controller answers.
bool SetInputMethodOpen(bool Open);

// Focuses the control when it can take the focus and shows, and answers whether its input method is
// open; false where the open state cannot be read.
bool FocusAndGetImeOpen(QWidget* Control);
// Switches the input method of the window, which has the focus, on; nothing where it cannot be set.
void OpenImeOfWindow(QWidget* Window);
