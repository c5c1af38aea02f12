#pragma once
// Waiting in tests on the window system, threads and other processes: the event loop runs until a
// condition holds or the time is up, never a fixed sleep.
#include <QCoreApplication>
#include <QElapsedTimer>

// Whether Done held within Ms milliseconds.
template <class F> bool PumpUntil(F Done, int Ms = 10000) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < Ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return Done();
}

// Runs the event loop for Ms milliseconds: for checking that something does not happen.
inline void PumpFor(int Ms) {
    PumpUntil([] { return false; }, Ms);
}
