/*
 * Switches tool tips on and off for the whole application through one event filter on the
 * application object, which both functions reach through Blocker(), so the first call of either
 * installs it.
 */
#include "base/controls/AppHints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolTip>

namespace {

// Swallows tool-tip requests while hints are off.
class THintBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* Event) override {
        return Event->type() == QEvent::ToolTip && !Enabled;
    }
    bool Enabled = true;
};

THintBlocker& Blocker() {
    static THintBlocker* Instance = [] {
        auto* Filter = new THintBlocker;
        // The application object must exist before the first call, as it owns the filter.
        Filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(Filter);
        return Filter;
    }();
    return *Instance;
}

} // namespace

bool ApplicationShowHint() { return Blocker().Enabled; }

void SetApplicationShowHint(bool Value) {
    Blocker().Enabled = Value;
    // A tip already on screen sends no new request for the filter to stop, so it is hidden here.
    if (!Value)
        QToolTip::hideText();
}
