/*
 * Translates the toolkit's mouse and keyboard state into the values the controls' events carry,
 * and asks the running application for two desktop measures. Nothing is kept between calls.
 */
#include "ControlBasics.h"

#include <QApplication>
#include <QStyle>

TMouseButton MouseButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    // Every other value, Qt::NoButton and the extra side buttons included, counts as the left
    // button.
    default: return mbLeft;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons) {
    // The bits add up: Shift held with the left button gives ssShift | ssLeft. ssDouble is not set
    // here.
    TShiftState State = 0;
    if (Keys & Qt::ShiftModifier) State |= ssShift;
    if (Keys & Qt::AltModifier) State |= ssAlt;
    if (Keys & Qt::ControlModifier) State |= ssCtrl;
    if (Buttons & Qt::LeftButton) State |= ssLeft;
    if (Buttons & Qt::RightButton) State |= ssRight;
    if (Buttons & Qt::MiddleButton) State |= ssMiddle;
    return State;
}

int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// The desktop gives one distance for both directions.
QSize DoubleClickSize() {
    const int Distance = QApplication::startDragDistance();
    return {Distance, Distance};
}
