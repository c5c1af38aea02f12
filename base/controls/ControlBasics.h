#pragma once
// What the controls' own events report and measure with: the pressed mouse button, the shift state
// of an input event (with the double-click flag), and the desktop's scroll-bar and double-click sizes.
#include "base/controls/ShiftStates.h"

#include <QSize>
#include <Qt>

#include <functional>

class QChar;
class QKeyEvent;
class QObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Set in the shift state of the second press of a double click.
inline constexpr TShiftState ssDouble = 64;

TMouseButton MouseButtonOf(Qt::MouseButton Button);
TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons);

// The width of a vertical scroll bar, which is also the width of a horizontal one's arrow button.
int ScrollBarWidth();
// How far from the first click a second one may land and still make a double click, each way.
QSize DoubleClickSize();

// Key events of the controls: a handler may set Key to 0 to swallow the key.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// The character a key press types: CR for Enter, ESC, BS and TAB for those keys, else the event's
// first character; 0 for none.
QChar KeyCharOf(const QKeyEvent& Event);
// Runs the key-down and then, for a typed character, the key-press handler; false when either
// swallowed the key.
bool RunKeyHandlers(QObject* Sender, const QKeyEvent& Event, const TKeyEvent& OnKeyDown,
                    const TKeyPressEvent& OnKeyPress);
