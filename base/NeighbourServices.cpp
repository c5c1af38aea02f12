/*
 * Shows message boxes without losing the owner's input method state, and holds the window pointers
 * and settings this needs. MessageBoxKeepIme restores minimised windows, focuses the owner's
 * control, notes whether its input method is open, and runs the dialog; a scope object reopens the
 * input method afterwards.
 */
#include "base/NeighbourServices.h"

#include "base/InputMethodControl.h"
#include "base/MessageSounds.h"

#include <QApplication>

bool DialogBeepEnabled = false;
// A QPointer turns null when its window is destroyed, so a test for null is enough before use.
QPointer<QWidget> RememberedTopMostWindow;
QPointer<QWidget> MainWindowForm;
std::function<QList<QKeySequence>()> MainWindowCopyShortCuts;

bool FocusAndGetImeOpen(QWidget* Control) {
    // A control that cannot take the focus answers false, so nothing is reopened for it later.
    if (!Control || Control->focusPolicy() == Qt::NoFocus || !Control->isEnabled() || !Control->isVisible())
        return false;
    Control->setFocus();
    return InputMethodOpen().value_or(false);
}

void OpenImeOfWindow(QWidget* Window) {
    if (Window)
        SetInputMethodOpen(true);
}

void BeepForMessage(int Kind) {
    if (!DialogBeepEnabled)
        return;
    // For example 0x83 becomes 3, the question sound.
    switch (Kind & 0x7F) { // the flag bits above the kind do not change the sound
    case 0:
    case 1: MessageBeep(MB_ICONEXCLAMATION); break;
    case 3: MessageBeep(MB_ICONQUESTION); break;
    default: MessageBeep(MB_ICONASTERISK); break;
    }
}

void RestoreWindows(QWidget*) {
    // Hidden windows stay hidden even when minimised; the main window is left for last.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isMinimized() && Window->isVisible() && Window != MainWindowForm)
            Window->showNormal();
    if (MainWindowForm && MainWindowForm->isMinimized())
        MainWindowForm->showNormal();
}

namespace {

// Reopens the input method when the dialog is done, also when it raised.
struct TImeReopener {
    // The owner may be destroyed while the dialog runs; then nothing is reopened.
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
    // The child that last had the focus inside the owner, or the owner itself when there is none.
    QWidget* Active = OwnerForm->focusWidget() ? OwnerForm->focusWidget() : OwnerForm;
    // The state has to be read before the dialog takes the focus. The destructor runs once
    // MessageDlgW has returned or thrown.
    const TImeReopener Reopener{OwnerForm, FocusAndGetImeOpen(Active)};
    return MessageDlgW(Message, Type, Buttons, HelpContext, OwnerForm);
}

int ShowOwnedMessageBox(QWidget* OwnerForm, const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    return MessageBoxKeepIme(Message, Type, Buttons, OwnerForm, 0);
}
