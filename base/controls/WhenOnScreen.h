#pragma once
// Work that only a window on the screen needs, held back until the window's first screen is painted,
// so that it never delays that screen.
#include <functional>

class QWidget;

// Runs Work at once when Window's top-level window is on the screen, or has never been shown; else
// once it has come on the screen and its screen has been painted. A later Work for the same window
// replaces one still waiting.
void WhenOnScreen(QWidget& Window, std::function<void()> Work);
