#pragma once
// Drives a shown dialog by the keyboard alone, as a user without a mouse would: Tab from the first
// focus round the whole chain (Ctrl+Tab where a text control keeps Tab as text), each label's access
// key, and Esc.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct TKeyboardWalk {
    QStringList Missed;          // shown, enabled controls that take the focus by Tab but were never reached
    QStringList DeadAccessKeys;  // labels whose access key did not put the focus into their control
};

// Walks the chain and tries the access keys; the dialog must be shown and active.
TKeyboardWalk WalkByKeyboard(QWidget& Dialog);
// Walks every shown page of the dialog's tab controls in turn, from the page's tab (the dialog as it
// is when it has none); each finding names its page.
TKeyboardWalk WalkEveryPage(QWidget& Dialog);
// Presses Esc in the focused control; true when the dialog closed.
bool EscCloses(QWidget& Dialog);
// Class and object name, for messages.
QString ControlName(const QWidget* Control);
