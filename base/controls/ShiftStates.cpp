#include "base/controls/ShiftStates.h"

#include "base/controls/ControlBasics.h"

#include <QApplication>

TShiftState GetKeyShiftState() {
    return ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

// The window system already reports the primary button as the left one when the buttons are swapped.
bool IsPrimaryMouseDown() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

bool IsCtrlDown() { return QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }
