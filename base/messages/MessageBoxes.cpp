/*
 * Gives each kind of notice or question its fixed icon type and button set, and passes the owner
 * and message on to ShowOwnedMessageBox. The button set is an or of ButtonBit values, and the
 * result goes back to the caller unchanged.
 */
#include "base/messages/MessageBoxes.h"

#include "base/messages/OwnedMessageBoxes.h"

int ShowWarningYesCancel(QWidget* Owner, const QString&, const QString&, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtWarning, ButtonBit(mbYes) | ButtonBit(mbCancel));
}

int ShowWarningYesNoCancel(QWidget* Owner, const QString&, const QString&, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtWarning,
                               ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel));
}

int ShowInformation(QWidget* Owner, const QString&, const QString&, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtInformation, ButtonBit(mbOK));
}

int ShowErrorAbort(QWidget* Owner, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtError, ButtonBit(mbAbort));
}

// One unused text precedes the message here, where the warnings have two. All are QString, so the
// compiler does not notice texts passed in the wrong order.
int ShowConfirmOKCancel(QWidget* Owner, const QString&, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtConfirmation, ButtonBit(mbOK) | ButtonBit(mbCancel));
}

int ShowConfirmYesNo(QWidget* Owner, const QString&, const QString& Message) {
    return ShowOwnedMessageBox(Owner, Message, TMsgDlgType::mtConfirmation, ButtonBit(mbYes) | ButtonBit(mbNo));
}
