#include "base/windows/MenuAccessKeys.h"

#include "platform/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace {

bool HasAccessKey(const QAction& Item, QChar Key) {
    const QKeySequence Mnemonic = QKeySequence::mnemonic(Item.text());
    return !Mnemonic.isEmpty() && QChar(Mnemonic[0].key()).toUpper() == Key;
}

// The toolkit counts a disabled item among those that share a key, and with two of them only marks
// the first; where several share it, it opens a submenu it marks, so that the next press of the key
// goes to that submenu and may run one of its items. Here the enabled items are looked at alone: one
// is chosen at once, several take the mark in turn and only Enter chooses.
bool HandleAccessKey(QMenu& Menu, const QKeyEvent& Key) {
    const Qt::KeyboardModifiers Modifiers = Key.modifiers() & ~Qt::KeypadModifier;
    if (Key.text().size() != 1 ||
        (Modifiers != Qt::NoModifier && Modifiers != Qt::AltModifier && Modifiers != Qt::ShiftModifier))
        return false;
    const QChar Wanted = Key.text().at(0).toUpper();
    QList<QAction*> Enabled;
    bool DisabledShares = false;
    for (QAction* Item : Menu.actions()) {
        if (Item->isSeparator() || !Item->isVisible() || Menu.actionGeometry(Item).isNull() ||
            !HasAccessKey(*Item, Wanted))
            continue;
        if (Item->isEnabled())
            Enabled.append(Item);
        else
            DisabledShares = true;
    }
    if (Enabled.isEmpty() || (Enabled.size() == 1 && !DisabledShares))
        return false;
    if (Enabled.size() > 1) {
        const qsizetype At = Enabled.indexOf(Menu.activeAction());
        QAction* Next = Enabled.at(At < 0 || At + 1 == Enabled.size() ? 0 : At + 1);
        Menu.setActiveAction(Next);
        // Marking a submenu's item opens the submenu, which would take the next key: it closes
        // again, and the key stays with this menu.
        if (QMenu* Sub = Next->menu(); Sub && Sub->isVisible())
            Sub->hide();
        return true;
    }
    // Enter on the marked item chooses it as the toolkit does: a submenu opens, a command runs and
    // the menus close.
    Menu.setActiveAction(Enabled.first());
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&Menu, &Enter);
    return true;
}

class TMenuAccessKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress)
            if (auto* Menu = qobject_cast<QMenu*>(Watched))
                if (HandleAccessKey(*Menu, *static_cast<QKeyEvent*>(Event)))
                    return true;
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

void InstallMenuAccessKeys() {
    InstallApplicationFilter<TMenuAccessKeys>();
}
