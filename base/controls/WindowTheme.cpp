/*
 * Derives a window's palette from the application's through the current theme; null is ignored.
 */
#include "base/controls/WindowTheme.h"

#include "base/controls/ThemeColors.h"

#include <QApplication>
#include <QWidget>

void ApplyThemeToWindow(QWidget* Window) {
    if (!Window)
        return;
    Window->setPalette(CurrentTheme().Palette(QApplication::palette()));
    Window->update();
}
