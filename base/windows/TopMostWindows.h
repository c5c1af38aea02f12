#pragma once
// The program's forms in the topmost band: finding them, moving them in and out, and suspending the
// band around a dialog.
#include <QPointer>
#include <QWidget>

// The program's top-level form that is Window, or null when it is none of them.
QWidget* FindAppFormByHandle(QWidget* Window);
// Window is one of the program's forms and stays on top of other windows.
bool IsTopMostAppWindow(QWidget* Window);
// Moves one of the program's forms into or out of the topmost band, keeping its place and size: the
// window stays as it is on the desktop (it is not made again).
void SetWindowTopMost(QWidget* Window);
void ClearWindowTopMost(QWidget* Window);

// The form whose topmost state SuspendTopMost took off around a dialog.
extern QPointer<QWidget> SuspendedTopMostWindow;
void SuspendTopMost();
// Makes the suspended form topmost again; in every other case forgets the remembered form.
void RestoreTopMost();
