/*
 * Wraps MessageDlgW for an owner window: MessageBoxKeepIme notes whether the input method was open
 * before the dialog and a scope guard reopens it afterwards, while ShowOwnedMessageBox only
 * supplies help context 0.
 */
#include "base/messages/OwnedMessageBoxes.h"

#include "base/controls/InputMethodControl.h"
#include "base/windows/MinimizeRestore.h"

#include <QPointer>
#include <QWidget>

namespace {

// Reopens the input method when the dialog is done, also when it raised.
struct TImeReopener {
    // Goes null if the window is destroyed while the dialog runs, so the destructor then skips the
    // call.
    QPointer<QWidget> Window;
    bool WasOpen = false;
    ~TImeReopener() {
        if (WasOpen && Window)
            OpenImeOfWindow(Window);
    }
};

} // namespace

int MessageBoxKeepIme(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* OwnerForm,
                      int HelpContext) {
    if (!OwnerForm)
        return MessageDlgW(Message, Type, Buttons, HelpContext, nullptr);
    RestoreWindows(OwnerForm);
    QWidget* Active = OwnerForm->focusWidget() ? OwnerForm->focusWidget() : OwnerForm;
    const TImeReopener Reopener{OwnerForm, FocusAndGetImeOpen(Active)};
    return MessageDlgW(Message, Type, Buttons, HelpContext, OwnerForm);
}

int ShowOwnedMessageBox(QWidget* OwnerForm, const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return MessageBoxKeepIme(Message, Type, Buttons, OwnerForm, 0);
}
