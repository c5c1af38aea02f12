#pragma once
// Drives a shown dialog by the keyboard alone, as a user without a mouse would: Tab from the first
// focus round the whole chain (Ctrl+Tab where a text control keeps Tab as text), Tab and Shift+Tab out
// of every control, each label's access key, and Esc from every control.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

struct TKeyboardWalk {
    QStringList Missed;          // shown, enabled controls that take the focus by Tab but were never reached
    QStringList DeadAccessKeys;  // labels whose access key did not put the focus into their control
    // Controls that Tab or Shift+Tab does not leave: only a text field the user writes in may keep
    // Tab as text, and Ctrl+Tab or Ctrl+Shift+Tab leaves that.
    QStringList Traps;
};

// Walks the chain and tries the access keys; the dialog must be shown and active.
TKeyboardWalk WalkByKeyboard(QWidget& Dialog);
// Walks every shown page of the dialog's tab controls in turn, from the page's tab (the dialog as it
// is when it has none); each finding names its page.
TKeyboardWalk WalkEveryPage(QWidget& Dialog);
// Presses Esc in the focused control; true when the dialog closed.
bool EscCloses(QWidget& Dialog);
// Opens the dialog by Open (shown and active) once for each control on each of its pages, puts the
// focus there and presses Esc; AfterEach runs after each press. Returns the controls in which Esc
// left the dialog open.
QStringList EscLeavesOpen(const std::function<QWidget*()>& Open, const std::function<void(const QString&)>& AfterEach);
// Shows the dialog without blocking (closing deletes it), makes it the active window and returns it:
// a dialog its command runs modally is walked so too.
QWidget* ShowActive(QWidget* Dialog);
// Class and object name, for messages.
QString ControlName(const QWidget* Control);
