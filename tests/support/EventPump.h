#pragma once
// Waiting in tests on the window system, threads and other processes: the event loop runs until a
// condition holds or the time is up, never a fixed sleep.
#include <QCoreApplication>
#include <QElapsedTimer>

// How long a test waits for what must come: long enough for a machine under any load, since only a
// failing test waits it out.
inline constexpr int kWaitCapMs = 60000;

// Whether Done held within Ms milliseconds. The loop runs at least once, so that what is already
// posted is delivered even when the time was up before the first look.
template <class F> bool PumpUntil(F Done, int Ms = kWaitCapMs) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (Clock.elapsed() >= Ms)
            break;
    }
    return Done();
}

// Runs the event loop for Ms milliseconds: for checking that something does not happen.
inline void PumpFor(int Ms) {
    PumpUntil([] { return false; }, Ms);
}
