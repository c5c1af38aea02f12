/*
 * Turns Qt input events into the button, shift-state and character values that the controls'
 * handlers take, and supplies two desktop measures. RunKeyHandlers() joins the key part together:
 * the key-down handler runs first and can end the event, and only then is a character derived for
 * the key-press handler. Both handlers get their value by reference, so what they leave in it
 * decides the result.
 */
#include "base/controls/ControlBasics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

TMouseButton MouseButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    // Buttons other than right and middle, such as the side buttons, count as left.
    default: return mbLeft;
    }
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons) {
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

QChar KeyCharOf(const QKeyEvent& Event) {
    switch (Event.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return u'\r';
    case Qt::Key_Escape: return QChar(0x1B);
    case Qt::Key_Backspace: return u'\b';
    case Qt::Key_Tab: return u'\t';
    default: break;
    }
    // With Ctrl or Alt held the event's text is ignored, so Ctrl+A gives no character and no
    // key-press handler runs; the keys handled above give theirs whatever the modifiers.
    const QString Text = Event.text();
    return Text.isEmpty() || Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? QChar() : Text[0];
}

bool RunKeyHandlers(QObject* Sender, const QKeyEvent& Event, const TKeyEvent& OnKeyDown,
                    const TKeyPressEvent& OnKeyPress) {
    int Key = Event.key();
    if (OnKeyDown) {
        OnKeyDown(Sender, Key, ShiftStateOf(Event.modifiers(), Qt::NoButton));
        if (Key == 0)
            return false;
    }
    // The character is taken from the event, so a key-down handler that changes Key to another
    // nonzero value does not alter it.
    QChar Char = KeyCharOf(Event);
    if (!Char.isNull() && OnKeyPress) {
        OnKeyPress(Sender, Char);
        if (Char.isNull())
            return false;
    }
    return true;
}
