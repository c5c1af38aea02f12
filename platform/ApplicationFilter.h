#pragma once
// A watcher of every object's events in the application: made once, the first time it is asked for
// while an application exists, and owned by the application from then on.
#include <QCoreApplication>

template <class TFilter> void InstallApplicationFilter() {
    static TFilter* Filter = nullptr;
    if (!Filter && qApp) {
        Filter = new TFilter(qApp);
        qApp->installEventFilter(Filter);
    }
}
