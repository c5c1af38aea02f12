/*
 * Sets and clears the stay-on-top flag of the program's top-level windows and lifts it around a
 * dialog. SuspendTopMost and RestoreTopMost work as a pair: the first clears the flag of
 * RememberedTopMostWindow and notes that form, the second sets it again only if both pointers
 * still name the same form.
 */
#include "base/windows/TopMostWindows.h"

#include "base/hooks/NeighbourServices.h"

#include <QApplication>
#include <QWindow>

QPointer<QWidget> SuspendedTopMostWindow;

QWidget* FindAppFormByHandle(QWidget* Window) {
    if (!Window)
        return nullptr;
    const QWidgetList Forms = QApplication::topLevelWidgets();
    return Forms.contains(Window) ? Window : nullptr;
}

bool IsTopMostAppWindow(QWidget* Window) {
    // The lookup comes first: it rejects null and foreign pointers by comparison alone, before the
    // flags are read.
    return FindAppFormByHandle(Window) && Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

namespace {

void SetTopMostFlag(QWidget* Window, bool TopMost) {
    if (!FindAppFormByHandle(Window) || Window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == TopMost)
        return;
    Qt::WindowFlags Flags = Window->windowFlags();
    Flags.setFlag(Qt::WindowStaysOnTopHint, TopMost);
    // A window on the desktop is told in place: setting the widget's flags would make it again,
    // somewhere else.
    if (QWindow* Handle = Window->windowHandle()) {
        // This only records the flags in the widget, so that later reads of windowFlags agree with
        // the window; the next call changes the window itself.
        Window->overrideWindowFlags(Flags);
        Handle->setFlags(Flags);
    } else {
        Window->setWindowFlags(Flags);
    }
}

} // namespace

void SetWindowTopMost(QWidget* Window) { SetTopMostFlag(Window, true); }

void ClearWindowTopMost(QWidget* Window) { SetTopMostFlag(Window, false); }

void SuspendTopMost() {
    // Cleared first, so that a form left from an earlier suspension cannot be taken for this one.
    SuspendedTopMostWindow = nullptr;
    if (RememberedTopMostWindow && IsTopMostAppWindow(RememberedTopMostWindow)) {
        SuspendedTopMostWindow = RememberedTopMostWindow;
        ClearWindowTopMost(RememberedTopMostWindow);
    }
}

void RestoreTopMost() {
    QWidget* Remembered = RememberedTopMostWindow;
    if (Remembered && !IsTopMostAppWindow(Remembered) && Remembered == SuspendedTopMostWindow &&
        FindAppFormByHandle(Remembered)) {
        SetWindowTopMost(Remembered);
        SuspendedTopMostWindow = nullptr;
    } else {
        // Each restore needs its own suspension before it: a second restore in a row finds the
        // form already topmost and forgets it.
        RememberedTopMostWindow = nullptr;
    }
}
