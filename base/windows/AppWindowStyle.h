#pragma once
// A form with a taskbar entry of its own.
class QWidget;

// Gives the form a taskbar entry of its own (a normal window, not a tool window).
void SetAppWindowStyle(QWidget* Form);
