#pragma once
// The desktop's token that lets a window come to the front for a click in another program: an
// xdg-activation token on Wayland, a startup id on X11 ("..._TIME<server time>"). A program started
// from such a click finds it in its environment (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID); a second
// start hands it on with its names, and the running editor activates its window with it.
#include <QByteArray>
#include <QProcessEnvironment>

class QWindow;

// Keeps the token this process was started with: called before the application object exists, which
// takes the X11 one out of the environment (the toolkit still uses it for this process's own first
// window).
void KeepStartActivationToken();
QByteArray StartActivationToken();

// Keeps the time of each click and key press of this process from now on, for NewActivationToken.
void RecordUserInputTimes();
// A token for a program started now by the user's last click or key in this process, where the
// platform lets a program make one (X11: a startup id stamped with that input's time); else empty.
QByteArray NewActivationToken();
// Env with the token in the variable of this platform (nothing for an empty token).
void AddActivationToken(QProcessEnvironment& Env, const QByteArray& Token);

// The next activation of Window goes with Token: on Wayland the toolkit hands it to the compositor,
// on X11 the activation request carries the token's time. Nothing for an empty token.
void UseActivationToken(QWindow* Window, const QByteArray& Token);
// The server time in an X11 startup id ("..._TIME<decimal>" at its end); 0 when it holds none.
unsigned long StartupIdTime(const QByteArray& Token);
