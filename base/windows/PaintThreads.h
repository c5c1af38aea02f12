#pragma once
// The toolkit fills large areas (a scroll bar's gradient, say) on helper threads of its shared pool,
// which starts a thread per core at the first such fill: seven new threads in a window's first paint
// on eight cores, which the paint waits for. Two share the work as well for the program's windows.

// Keeps the toolkit's shared pool to at most two threads, from now on.
void InstallPaintThreads();
