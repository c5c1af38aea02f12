#include "base/controls/WhenOnScreen.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

const QString kWaitName = QStringLiteral("WhenOnScreen");

// Holds the work of a window that is not on the screen yet, until its expose event: the window
// paints while it handles that event, and the work is posted to run after it.
class TScreenWait : public QObject {
public:
    explicit TScreenWait(QWindow& Handle) : QObject(&Handle) {
        setObjectName(kWaitName);
        Handle.installEventFilter(this);
    }

    std::function<void()> Work;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* Handle = static_cast<QWindow*>(parent());
        if (Watched == Handle && Event->type() == QEvent::Expose && Handle->isExposed()) {
            Handle->removeEventFilter(this);
            QMetaObject::invokeMethod(Handle, std::exchange(Work, nullptr), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void WhenOnScreen(QWidget& Window, std::function<void()> Work) {
    QWindow* Handle = Window.window()->windowHandle();
    if (!Handle || Handle->isExposed()) {
        Work();
        return;
    }
    auto* Wait = static_cast<TScreenWait*>(Handle->findChild<QObject*>(kWaitName, Qt::FindDirectChildrenOnly));
    if (!Wait)
        Wait = new TScreenWait(*Handle);
    Wait->Work = std::move(Work);
}
