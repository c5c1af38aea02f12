#include "base/menus/ToolbarOverflow.h"

#include "platform/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The name the toolkit gives the button that opens a tool bar's overflow menu.
constexpr char kOverflowButton[] = "qt_toolbar_ext_button";

QToolBar* BarOfOverflow(const QMenu& Menu) {
    const QWidget* Button = Menu.parentWidget();
    if (!Button || Button->objectName() != QLatin1String(kOverflowButton))
        return nullptr;
    return qobject_cast<QToolBar*>(Button->parentWidget());
}

class TToolbarOverflow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // The menu is completed as it is about to show, before its size and place are worked out;
        // the first showing of a menu not seen before is completed as it shows. The tool bar fills
        // the menu anew whenever it lays itself out, also while the menu shows: it is completed
        // again then.
        const QEvent::Type Type = Event->type();
        // A stand-in being edited loses the focus as the bar takes it out of the menu: noted first.
        if (Type == QEvent::ActionRemoved && !FCompleting)
            if (auto* Menu = qobject_cast<QMenu*>(Watched); Menu && FBars.contains(Menu))
                if (QWidget* Focused = QApplication::focusWidget(); Focused && IsInStandIn(*Focused))
                    FRefocus[Menu] = Focused;
        // Until it is back in the menu, the keys typed meanwhile still go to it.
        if ((Type == QEvent::KeyPress || Type == QEvent::KeyRelease) && !FRefocus.isEmpty())
            if (auto* Menu = qobject_cast<QMenu*>(Watched))
                if (QWidget* Edited = FRefocus.value(Menu))
                    return QApplication::sendEvent(Edited, Event);
        // What the input method composes while an overflow menu shows goes to the stand-in being
        // edited, or nowhere: the input method hands it to the window's focus, which a menu does not
        // take, so the document behind the menu would get it, also while the bar fills the menu anew.
        if (Type == QEvent::InputMethod || Type == QEvent::InputMethodQuery) {
            const auto* Target = qobject_cast<const QWidget*>(Watched);
            if (QMenu* Shown = ShownMenu(); Shown && !(Target && IsInStandIn(*Target))) {
                if (QWidget* Edited = FRefocus.value(Shown))
                    return QApplication::sendEvent(Edited, Event);
                if (Type == QEvent::InputMethod) {
                    Event->accept();
                    return true;
                }
            }
        }
        if (Type == QEvent::Polish || Type == QEvent::Show || Type == QEvent::ActionAdded)
            if (auto* Menu = qobject_cast<QMenu*>(Watched)) {
                if (!FBars.contains(Menu)) {
                    if (QToolBar* Bar = Type != QEvent::ActionAdded ? BarOfOverflow(*Menu) : nullptr) {
                        Watch(*Bar, *Menu);
                        if (Type == QEvent::Show)
                            Complete(*Menu);
                    }
                } else if (Type == QEvent::ActionAdded && !FCompleting && Menu->isVisible()) {
                    CompleteLater(*Menu);
                }
            }
        return QObject::eventFilter(Watched, Event);
    }

private:
    // What stands in the menu for a control's command: a button's command (unless the button only
    // opens its menu) and its menu; a control's own stand-in, made once and kept with the control,
    // so that one being edited stays as it is while the bar fills the menu anew.
    QList<QAction*> StandInsFor(QWidget& Control) {
        QList<QAction*> Items;
        if (auto* Button = qobject_cast<QToolButton*>(&Control)) {
            const bool OnlyOpensMenu = Button->menu() && Button->popupMode() == QToolButton::InstantPopup;
            if (Button->defaultAction() && !OnlyOpensMenu)
                Items.append(Button->defaultAction());
            if (Button->menu())
                Items.append(Button->menu()->menuAction());
        } else if (auto* Able = dynamic_cast<TOverflowStandIn*>(&Control)) {
            QPointer<QWidgetAction>& Kept = FStandIns[&Control];
            if (!Kept)
                if (QWidget* StandIn = Able->MakeOverflowStandIn(nullptr)) {
                    Kept = new QWidgetAction(&Control);
                    Kept->setDefaultWidget(StandIn);
                }
            if (Kept)
                Items.append(Kept);
        }
        return Items;
    }

    // Puts the stand-ins of the bar's controls that do not fit into the menu, in the bar's order;
    // those of an earlier showing go first. A stand-in that had the focus gets it back.
    void Complete(QMenu& Menu) {
        QToolBar* Bar = FBars.value(&Menu);
        if (!Bar)
            return;
        const QScopedValueRollback Busy(FCompleting, true);
        const QPointer<QWidget> Focused = FRefocus.contains(&Menu) ? FRefocus.take(&Menu).data() : QApplication::focusWidget();
        for (const QPointer<QAction>& Item : std::exchange(FAdded[&Menu], {}))
            if (Item)
                Menu.removeAction(Item);
        QList<QAction*> Pending;
        for (QAction* Item : Bar->actions()) {
            auto* Custom = qobject_cast<QWidgetAction*>(Item);
            QWidget* Control = Custom ? Bar->widgetForAction(Item) : nullptr;
            if (Control && Item->isVisible() && Control->isHidden()) {
                Pending += StandInsFor(*Control);
                Menu.removeAction(Item); // as an item of its own it would show as an empty line
                continue;
            }
            if (!Pending.isEmpty() && Menu.actions().contains(Item)) {
                Place(Menu, Pending, Item);
                Pending.clear();
            }
        }
        Place(Menu, Pending, nullptr);
        if (Focused && !Focused->hasFocus() && IsInStandIn(*Focused))
            Focused->setFocus();
    }

    // The overflow menu that shows; null while none does.
    QMenu* ShownMenu() const {
        for (auto At = FBars.cbegin(); At != FBars.cend(); ++At)
            if (At.key()->isVisible())
                return At.key();
        return nullptr;
    }

    bool IsInStandIn(const QWidget& Widget) const {
        for (const QPointer<QWidgetAction>& Kept : FStandIns)
            if (QWidget* StandIn = Kept ? Kept->defaultWidget() : nullptr)
                if (StandIn == &Widget || StandIn->isAncestorOf(&Widget))
                    return true;
        return false;
    }

    // Once the tool bar has filled the menu anew, whatever number of items that took.
    void CompleteLater(QMenu& Menu) {
        if (FQueued.contains(&Menu))
            return;
        FQueued.insert(&Menu);
        QTimer::singleShot(0, &Menu, [this, Key = &Menu] {
            FQueued.remove(Key);
            Complete(*Key);
        });
    }

    void Watch(QToolBar& Bar, QMenu& Menu) {
        FBars.insert(&Menu, &Bar);
        connect(&Menu, &QMenu::aboutToShow, this, [this, Key = &Menu] { Complete(*Key); });
        connect(&Menu, &QObject::destroyed, this, [this, Key = &Menu] {
            FAdded.remove(Key);
            FBars.remove(Key);
            FQueued.remove(Key);
            FRefocus.remove(Key);
        });
    }

    void Place(QMenu& Menu, const QList<QAction*>& Items, QAction* Before) {
        for (QAction* Item : Items) {
            Menu.insertAction(Before, Item);
            FAdded[&Menu].append(Item);
        }
    }

    QHash<QMenu*, QPointer<QToolBar>> FBars;
    QHash<QWidget*, QPointer<QWidgetAction>> FStandIns;
    QHash<QMenu*, QList<QPointer<QAction>>> FAdded;
    QSet<QMenu*> FQueued;
    QHash<QMenu*, QPointer<QWidget>> FRefocus;
    bool FCompleting = false;
};

} // namespace

void InstallToolbarOverflow() {
    InstallApplicationFilter<TToolbarOverflow>();
}
