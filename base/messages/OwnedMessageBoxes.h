#pragma once
// The message box a form owns: it brings the minimised windows back, focuses the owner's active
// control and reopens that control's input method once the box is answered.
#include "base/messages/MessageDialogs.h"

#include <QString>

class QWidget;

// With an owner: restores the minimised main window and owner, focuses the owner's active control,
// shows the dialog and reopens that control's input method when it was open. Without one it only
// shows the dialog.
int MessageBoxKeepIme(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* OwnerForm,
                      int HelpContext);
int ShowOwnedMessageBox(QWidget* OwnerForm, const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons);
