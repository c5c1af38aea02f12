/*
 * An application-wide event filter that, whenever a submenu is shown, makes the window of its open
 * parent menu the transient parent of the submenu's window. OpenParentMenu finds that parent
 * through the objects the submenu's action was added to.
 */
#include "base/windows/PopupParents.h"

#include "platform/ApplicationFilter.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWindow>

namespace {

class TPopupParents : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // The window exists now and is not on the screen yet: its parent is still its to choose.
        if (Event->type() == QEvent::Show)
            if (auto* Menu = qobject_cast<QMenu*>(Watched); Menu && Menu->isWindow() && Menu->windowHandle())
                if (const QMenu* Parent = OpenParentMenu(*Menu); Parent && Parent->windowHandle())
                    Menu->windowHandle()->setTransientParent(Parent->windowHandle());
        // The base class returns false, so the menu still receives its Show event.
        return QObject::eventFilter(Watched, Event);
    }
};

} // namespace

void InstallPopupParents() {
    InstallApplicationFilter<TPopupParents>();
}

QMenu* OpenParentMenu(const QMenu& Menu) {
    // One action can sit in several menus; the visible one is taken as the menu it was opened
    // from.
    for (QObject* Holder : Menu.menuAction()->associatedObjects())
        if (auto* Parent = qobject_cast<QMenu*>(Holder); Parent && Parent != &Menu && Parent->isVisible())
            return Parent;
    return nullptr;
}
