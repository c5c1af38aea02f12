/*
 * Owns one editor control and feeds it Qt events, so that a test passes through the control's real
 * event handling. Construction shows the widget, creates its handle, loads the text and puts the
 * caret at the origin. Keys are sent to the control itself, mouse events to its viewport, with
 * Cell turning a row and column into a point there. Events are delivered synchronously, so results
 * can be checked right after a call. A QApplication must exist beforehand.
 */
#pragma once
// Drives an offscreen editor control with real key and mouse events.
#include "engine/Editor.h"
#include "engine/EditorStrings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>
#include <string>

struct EditorInput {
    std::unique_ptr<TEditor> Editor = std::make_unique<TEditor>();

    explicit EditorInput(const std::string& Text = {}) {
        Editor->resize(640, 400);
        Editor->show();
        Editor->CreateHandle();
        Editor->Lines()->SetText(Text);
        Editor->SetRowCol(0, 0);
    }
    TEditor& operator*() { return *Editor; }
    TEditor* operator->() { return Editor.get(); }

    std::string Text() const { return Editor->ScreenStrings().GetRowsText(0, Editor->GetRowCount()).Text; }

    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {}) {
        QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
        QApplication::sendEvent(Editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Key, Modifiers, Text);
        QApplication::sendEvent(Editor.get(), &release);
    }
    // One key event per character, as a keyboard sends them (a surrogate pair is one character).
    void Type(const QString& Text) {
        for (qsizetype at = 0; at < Text.size();) {
            // An unpaired high surrogate at the very end counts as one unit, so the loop still
            // advances.
            const qsizetype size = Text.at(at).isHighSurrogate() && at + 1 < Text.size() ? 2 : 1;
            Key(Qt::Key_unknown, Qt::NoModifier, Text.mid(at, size));
            at += size;
        }
    }
    // The client point of the left edge of a cell.
    QPoint Cell(int Row, int Col) {
        // Counted from the first visible column and row; the extra pixel puts the point just
        // inside the cell.
        return {Editor->GetLeftMargin() + (Col - Editor->TopCol()) * Editor->CharWidth() + 1,
                Editor->GetTopMargin() + (Row - Editor->TopRow()) * Editor->RowHeight() + 1};
    }
    // Buttons are those held after the event: a release passes none, and a move names no button as
    // its cause.
    void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QMouseEvent event(Type, At, Editor->viewport()->mapToGlobal(At),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Modifiers);
        QApplication::sendEvent(Editor->viewport(), &event);
    }
    void Press(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, At, Qt::LeftButton, Modifiers);
    }
    void Move(QPoint At, bool Held = true, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, At, Held ? Qt::LeftButton : Qt::NoButton, Modifiers);
    }
    void Release(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonRelease, At, Qt::NoButton, Modifiers);
    }
    // The modifiers join only after the press, which is always plain.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        Press(From);
        Move(To, true, Modifiers);
        Release(To, Modifiers);
    }
};
