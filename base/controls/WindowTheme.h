#pragma once
// A window in the current theme's colours.
class QWidget;

// The window takes the current theme's colours and redraws.
void ApplyThemeToWindow(QWidget* Window);
