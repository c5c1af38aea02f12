#include "base/MenuAccessKeys.h"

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
// the first. Where a disabled item shares the key, the enabled ones are looked at alone: one is
// chosen at once, several take the mark in turn.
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
    if (!DisabledShares || Enabled.isEmpty())
        return false;
    if (Enabled.size() > 1) {
        const qsizetype At = Enabled.indexOf(Menu.activeAction());
        Menu.setActiveAction(Enabled.at(At < 0 || At + 1 == Enabled.size() ? 0 : At + 1));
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
