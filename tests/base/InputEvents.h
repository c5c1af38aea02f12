/*
 * Builds mouse and key events and hands them to a widget through QApplication::sendEvent, so the
 * handlers have finished when a helper returns and no event loop has to run. One mouse sender and
 * two key senders do the work; the other helpers choose their arguments or call them in order.
 * Positions are in the widget's own coordinates.
 */
#pragma once
// Mouse and key events sent straight to a widget, as the window system would deliver them.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace input {

inline void Mouse(QWidget* Widget, QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Held, QPoint At,
                  Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QMouseEvent Event(Type, QPointF(At), QPointF(Widget->mapToGlobal(At)), Button, Held, Keys);
    QApplication::sendEvent(Widget, &Event);
}

inline void Press(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
                  Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    Mouse(Widget, QEvent::MouseButtonPress, Button, Button, At, Keys);
}

inline void Release(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton,
                    Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    // The released button is named as the cause but no longer counts as held, which is how Qt
    // reports a release.
    Mouse(Widget, QEvent::MouseButtonRelease, Button, Qt::NoButton, At, Keys);
}

inline void Move(QWidget* Widget, QPoint At, Qt::MouseButtons Held) {
    // A move is caused by no button, so only Held tells a drag from plain hovering.
    Mouse(Widget, QEvent::MouseMove, Qt::NoButton, Held, At);
}

inline void Click(QWidget* Widget, QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    Press(Widget, At, Button);
    Release(Widget, At, Button);
}

// Press, release, double click, release: the order the window system reports a double click in.
inline void DoubleClick(QWidget* Widget, QPoint At) {
    Click(Widget, At);
    Mouse(Widget, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, At);
    Release(Widget, At);
}

inline void KeyDown(QWidget* Widget, int Key, const QString& Text = QString(),
                    Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QKeyEvent Event(QEvent::KeyPress, Key, Keys, Text);
    QApplication::sendEvent(Widget, &Event);
}

inline void KeyUp(QWidget* Widget, int Key, const QString& Text = QString(), Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QKeyEvent Event(QEvent::KeyRelease, Key, Keys, Text);
    QApplication::sendEvent(Widget, &Event);
}

inline void Key(QWidget* Widget, int Key, const QString& Text = QString(), Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    KeyDown(Widget, Key, Text, Keys);
    KeyUp(Widget, Key, Text, Keys);
}

// Types the characters of Text one key each.
inline void Type(QWidget* Widget, const QString& Text) {
    // Qt's letter key codes equal the upper-case characters: "a" is sent as key 0x41 with the text
    // "a". No Shift is reported, even for a capital.
    for (const QChar C : Text)
        Key(Widget, C.toUpper().unicode(), QString(C));
}

} // namespace input
