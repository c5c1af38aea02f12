#pragma once
// What the controls' own events report and measure with: the pressed mouse button, the shift state
// of an input event (with the double-click flag), and the desktop's scroll-bar and double-click sizes.
#include "SystemHelpers.h"

#include <QSize>
#include <Qt>

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Set in the shift state of the second press of a double click.
inline constexpr TShiftState ssDouble = 64;

TMouseButton MouseButtonOf(Qt::MouseButton Button);
TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons);

// The width of a vertical scroll bar, which is also the width of a horizontal one's arrow button.
int ScrollBarWidth();
// How far from the first click a second one may land and still make a double click, each way.
QSize DoubleClickSize();
