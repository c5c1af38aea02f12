#pragma once
// Waiting for the files and folders handed to the desktop on threads of their own.
#include "tests/support/EventPump.h"
#include "services/OpenerThreads.h"

// Waits for every opener started so far, then delivers what they reported; whether every one ended.
inline bool SettleOpeners() {
    const bool Ended = WaitForOpenerThreads(kWaitCapMs);
    QCoreApplication::processEvents();
    return Ended;
}
