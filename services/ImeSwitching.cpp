#include "services/ImeSwitching.h"

#include "base/controls/InputMethodControl.h"
#include "settings/PrefsVariables.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

void SetImeOpen(QWidget* Window) { OpenImeOfWindow(Window); }

TFocusImeMode GetFocusImeMode() {
    switch (Prefs.FFocusedIME) {
    case 1:
        return TFocusImeMode::Hiragana;
    case 2:
        return TFocusImeMode::Disabled;
    default:
        return TFocusImeMode::NoChange;
    }
}

void SwitchImeForFocus() {
    switch (GetFocusImeMode()) {
    case TFocusImeMode::Hiragana:
        SetInputMethodOpen(true);
        break;
    case TFocusImeMode::Disabled:
        SetInputMethodOpen(false);
        break;
    case TFocusImeMode::NoChange:
        break;
    }
}

namespace {
// Switches the input method as the setting asks each time a control it watches takes the focus.
class TFocusImeSwitch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::FocusIn)
            SwitchImeForFocus();
        return QObject::eventFilter(Watched, Event);
    }
};
} // namespace

void ApplyFocusImeMode(QWidget* Control) {
    static QPointer<TFocusImeSwitch> Switch;
    if (!Switch)
        Switch = new TFocusImeSwitch(QCoreApplication::instance());
    // Installed again, the one filter still runs once per event.
    if (Control)
        Control->installEventFilter(Switch);
}
