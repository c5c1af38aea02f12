#pragma once
// A program that starts the web engine checks for leaks before it leaves main, while the engine's
// threads are parked. At exit those threads are still winding down, and the leak checker, which
// stops every thread to read its stack, has crashed on one of them there. The check at exit is
// then skipped: it is made once per process.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLET_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLET_LEAK_CHECK 1
#endif
#endif

#ifdef QUILLET_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

inline void CheckLeaksNow() {
#ifdef QUILLET_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}
