/*
 * Repaints a window in the current theme's palette, built on the application's; null is ignored.
 */
#include "base/WindowTheme.h"

#include "base/ThemeColors.h"

#include <QApplication>
#include <QWidget>

void ApplyThemeToWindow(QWidget* Window) {
    if (!Window)
        return;
    Window->setPalette(CurrentTheme().Palette(QApplication::palette()));
    Window->update();
}
