#pragma once
// What the message boxes and window helpers need from the main window, the window services and the
// settings: the dialog-beep setting, the window made topmost, the main window's copy shortcuts, and
// the owned message box that keeps the owner's input method.
#include "base/MessageDialogs.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// Loaded from the setting "FDialogBeep".
extern bool DialogBeepEnabled;
// The window the always-on-top command made topmost.
extern QPointer<QWidget> RememberedTopMostWindow;
// The main window while it exists.
extern QPointer<QWidget> MainWindowForm;
// The shortcuts of the main window's two Copy commands, set by the main window while it exists.
extern std::function<QList<QKeySequence>()> MainWindowCopyShortCuts;

// Focuses the control when it can take the focus and shows, and answers whether its input method is
// open (base/InputMethodControl.h); false where the open state cannot be read.
bool FocusAndGetImeOpen(QWidget* Control);
// Switches the input method of the window, which has the focus, on; nothing where it cannot be set.
void OpenImeOfWindow(QWidget* Window);
// The sound of a message kind (0 and 1 warning, 3 question, others information) when the dialog
// beep is on.
void BeepForMessage(int Kind);

// Restores the application and then the main window from the minimised state (the form given is
// not used).
void RestoreWindows(QWidget* Form);
// With an owner: restores the minimised main window and owner, focuses the owner's active control,
// shows the dialog and reopens that control's input method when it was open. Without one it only
// shows the dialog.
int MessageBoxKeepIme(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* OwnerForm,
                      int HelpContext);
int ShowOwnedMessageBox(QWidget* OwnerForm, const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons);
