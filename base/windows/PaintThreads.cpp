/*
 * Caps the global thread pool at two threads, leaving a lower limit alone.
 */
#include "base/windows/PaintThreads.h"

#include <QThreadPool>

#include <algorithm>

void InstallPaintThreads() {
    QThreadPool* Pool = QThreadPool::globalInstance();
    Pool->setMaxThreadCount(std::min(Pool->maxThreadCount(), 2));
}
