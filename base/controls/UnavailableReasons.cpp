/*
 * Lets a disabled command tell the user why it is off. The reason is stored as a property on the
 * action, and setting one also disables the action and registers it with a single application-wide
 * event filter. That filter shows the reason when the pointer moves over the item in a menu, or
 * when the command's shortcut is pressed in its window. Status texts travel as status-tip events
 * to the form behind the control or menu.
 */
#include "base/controls/UnavailableReasons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kReasonProperty = "unavailableReason";
constexpr const char* kOwnHintProperty = "unavailableOwnHint";

// The form a menu was opened from: menus are windows of their own, hanging from a menu bar, a form
// or another menu.
QWidget* FormOf(QWidget* Control) {
    QWidget* At = Control;
    while (qobject_cast<QMenu*>(At) && At->parentWidget())
        At = At->parentWidget();
    // Still a menu here means one without a parent, so the active window stands in for its form.
    if (qobject_cast<QMenu*>(At))
        return QApplication::activeWindow();
    return At ? At->window() : nullptr;
}

// Watches every menu and key press of the program for the commands that are off with a reason.
class TReasonShower : public QObject {
public:
    explicit TReasonShower(QObject* Parent) : QObject(Parent) {}

    void Watch(QAction* Command) {
        // Actions destroyed since the last call have left null pointers behind, which are dropped
        // before the search for a duplicate.
        FCommands.erase(std::remove(FCommands.begin(), FCommands.end(), nullptr), FCommands.end());
        if (std::find(FCommands.begin(), FCommands.end(), Command) == FCommands.end())
            FCommands.emplace_back(Command);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Exceptions must not pass through Qt's event delivery; after one the event simply goes on
        // to its receiver.
        try {
            if (Event->type() == QEvent::MouseMove)
                if (auto* Menu = qobject_cast<QMenu*>(Watched))
                    MouseOver(*Menu, static_cast<QMouseEvent*>(Event)->position().toPoint());
            if (Event->type() == QEvent::KeyPress)
                if (auto* Control = qobject_cast<QWidget*>(Watched))
                    return KeyPressed(*Control, *static_cast<QKeyEvent*>(Event));
        } catch (...) {
        }
        return false;
    }

private:
    void MouseOver(QMenu& Menu, QPoint At) {
        QAction* Item = Menu.actionAt(At);
        const QString Reason = Item && !Item->isEnabled() ? UnavailableReason(*Item) : QString();
        if (Reason.isEmpty()) {
            // Leaving a reason: it goes from the status bar; an enabled item shows its own hint.
            if (FShown) {
                FShown = nullptr;
                QToolTip::hideText();
                ShowStatusText(&Menu, QString());
            }
            return;
        }
        // Mouse moves within the same item would otherwise show the tip and send the status text
        // again each time.
        if (FShown == Item)
            return;
        FShown = Item;
        const QRect Place = Menu.actionGeometry(Item);
        // Passing the item's rectangle makes Qt hide the tip once the pointer leaves it.
        QToolTip::showText(Menu.mapToGlobal(Place.bottomLeft()), Reason, &Menu, Place);
        ShowStatusText(&Menu, Reason);
    }

    // The shortcut of a command that is off, in the window that holds it, says why in the status bar.
    bool KeyPressed(QWidget& Control, const QKeyEvent& Key) {
        if (Key.isAutoRepeat() || qobject_cast<QMenu*>(&Control))
            return false;
        // This is a single key combination, so a shortcut made of several, such as Ctrl+K, Ctrl+C,
        // does not match it.
        const QKeySequence Pressed(Key.keyCombination());
        QWidget* Form = Control.window();
        for (const QPointer<QAction>& Command : FCommands) {
            // Commands stay in the list after their reason is cleared, so the present state is
            // checked at each key press.
            if (!Command || Command->isEnabled() || UnavailableReason(*Command).isEmpty())
                continue;
            auto* Holder = qobject_cast<QWidget*>(Command->parent());
            if (!Holder || Holder->window() != Form)
                continue;
            if (Command->shortcuts().contains(Pressed)) {
                ShowStatusText(Form, UnavailableReason(*Command));
                // Uses up the key press, so the control does not also act on it.
                return true;
            }
        }
        return false;
    }

    std::vector<QPointer<QAction>> FCommands;
    QPointer<QAction> FShown;
};

TReasonShower& Shower() {
    static QPointer<TReasonShower> Instance;
    if (!Instance) {
        // The application owns the filter and deletes it; the QPointer then turns null instead of
        // dangling.
        Instance = new TReasonShower(qApp);
        qApp->installEventFilter(Instance);
    }
    return *Instance;
}

} // namespace

void SetUnavailableReason(QAction& Command, const QString& Reason) {
    const bool HadReason = !UnavailableReason(Command).isEmpty();
    if (Reason.isEmpty()) {
        // With no reason set there is nothing to undo, and a command disabled for another cause
        // stays disabled.
        if (!HadReason)
            return;
        const QString OwnHint = Command.property(kOwnHintProperty).toString();
        Command.setStatusTip(OwnHint);
        Command.setToolTip(OwnHint);
        Command.setProperty(kReasonProperty, QVariant());
        Command.setEnabled(true);
        return;
    }
    // Saved only on the first reason. If the hint is "Saves" and reasons A and then B are set,
    // saving again would store A as the command's own hint.
    if (!HadReason)
        Command.setProperty(kOwnHintProperty, Command.statusTip());
    Command.setProperty(kReasonProperty, Reason);
    Command.setEnabled(false);
    Command.setStatusTip(Reason);
    Command.setToolTip(Reason);
    Shower().Watch(&Command);
}

QString UnavailableReason(const QAction& Command) { return Command.property(kReasonProperty).toString(); }

void ShowStatusText(QWidget* Control, const QString& Text) {
    QWidget* Form = FormOf(Control);
    if (!Form)
        return;
    QStatusTipEvent Tip(Text);
    QCoreApplication::sendEvent(Form, &Tip);
}
