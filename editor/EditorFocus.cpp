/*
 * Decides whether a widget may take the keyboard focus and gives it. CanFocusEditor is the test
 * shared by the setters, and each adds its own conditions; FocusEditor has the most and ends in
 * FocusControlSafe, which tests again.
 */
#include "editor/EditorFocus.h"

#include "base/windows/FormGuards.h"
#include "base/hooks/NeighbourServices.h"
#include "engine/Editor.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QThread>

bool IsAssigned(const void* Object) { return Object != nullptr; }

bool CanFocusEditor(const QWidget* Control) {
    if (!Control || IsFormDestroying(Control))
        return false;
    if (const auto* Editor = qobject_cast<const TEditor*>(Control); Editor && Editor->IsLoading())
        return false;
    // A control that already has the focus is refused too, so false does not mean it is unusable.
    return Control->isEnabled() && Control->isVisible() && !Control->hasFocus() && Control->focusPolicy() != Qt::NoFocus;
}

bool IsOwnThreadForeground() {
    // activeWindow() is null while another application is in front, and Qt widgets may be used
    // only from the GUI thread.
    return QApplication::activeWindow() != nullptr && QThread::currentThread() == qApp->thread();
}

bool IsFormForeground(const QWidget* Form) { return Form && QApplication::activeWindow() == Form->window(); }

void FocusControlSafe(QWidget* Control) {
    try {
        if (CanFocusEditor(Control) && IsOwnThreadForeground())
            Control->setFocus();
    } catch (...) {
    }
}

void SetFocusIfPossible(QWidget* Control) {
    try {
        // No active window is required: in an inactive one, Qt gives the control the focus when
        // the window is activated.
        if (CanFocusEditor(Control))
            Control->setFocus();
    } catch (...) {
    }
}

void SetActiveControlSafe(QWidget* MainWindow, QWidget* Control) {
    try {
        // focusWidget() also names the child an inactive window will focus later, so that one is
        // not set again.
        if (MainWindow && CanFocusEditor(Control) && MainWindow->focusWidget() != Control)
            Control->setFocus();
    } catch (...) {
    }
}

void FocusEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    QWidget* Form = Editor->window();
    // The main window as it registers itself with the base library.
    QWidget* Main = MainWindowForm;
    if (Form->focusWidget() == Editor || !IsFormForeground(Form) || !IsOwnThreadForeground())
        return;
    if (!Main || !Main->isVisible() || !Editor->isVisible())
        return;
    if (Main->isActiveWindow() && Main->focusWidget() == Editor)
        return;
    FocusControlSafe(Editor);
}

// Reads the flag instead of calling winId(), which would itself create the native handle.
bool IsHandleAllocated(const QWidget* Control) { return Control && Control->testAttribute(Qt::WA_WState_Created); }
