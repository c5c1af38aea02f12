/*
 * Turns a line edit into a number field whose text is the only store of the value. Buttons and
 * arrow keys go through Step, which reads the text, adds the increment and writes the clamped
 * result back. Typed keys are filtered one by one, and the range is enforced on leaving the field.
 */
#include "print/WinSpinEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

TWinSpinEdit::TWinSpinEdit(QWidget* Parent)
    : QLineEdit(Parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
    Beep = [] { QApplication::beep(); };
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {FUp, FDown}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
    }
    connect(FUp, &QToolButton::clicked, this, &TWinSpinEdit::UpClick);
    connect(FDown, &QToolButton::clicked, this, &TWinSpinEdit::DownClick);
    // Keeps the text clear of the buttons, which resizeEvent makes 15 pixels wide.
    setTextMargins(0, 0, 15, 0);
    setText(QStringLiteral("0"));
}

qint64 TWinSpinEdit::Clamp(qint64 Value) const {
    // Equal bounds mean no limit, which is also the state before SetRange is called.
    if (MinValue == MaxValue)
        return Value;
    return Value < MinValue ? MinValue : (Value > MaxValue ? MaxValue : Value);
}

qint64 TWinSpinEdit::Value() {
    bool number = false;
    // Fails for an empty field, a lone sign or a number beyond 64 bits.
    const qint64 value = text().toLongLong(&number);
    if (number)
        return value;
    setText(QString::number(MinValue));
    if (AutoSelect)
        selectAll();
    return MinValue;
}

void TWinSpinEdit::SetValue(qint64 Value) { setText(QString::number(Clamp(Value))); }

void TWinSpinEdit::Step(qint64 By) {
    if (isReadOnly()) {
        Beep();
        return;
    }
    // With a maximum of 10 and an increment of 3, a step up from 9 ends at 10.
    SetValue(Value() + By);
}

void TWinSpinEdit::UpClick() { Step(Increment); }
void TWinSpinEdit::DownClick() { Step(-Increment); }

bool TWinSpinEdit::ValidChar(QChar C) const {
    return C == u'+' || C == u'-' || C.isDigit() || C == QLocale().decimalPoint().front();
}

void TWinSpinEdit::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down) {
        Event->key() == Qt::Key_Up ? UpClick() : DownClick();
        return;
    }
    // Pasted text bypasses the character check below; if it is no number, the Value call on key
    // release replaces it.
    if (Event->matches(QKeySequence::Paste) || Event->matches(QKeySequence::Cut)) {
        if (!EditorEnabled || isReadOnly())
            return;
        QLineEdit::keyPressEvent(Event);
        return;
    }
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Event->ignore(); // for the dialog's default button
        return;
    }
    const QString typed = Event->text();
    // Backspace and other control characters are not printable, so they skip the character check
    // and reach the base class.
    const bool character = !typed.isEmpty() && typed.front().isPrint();
    if ((character || Event->key() == Qt::Key_Backspace) && !EditorEnabled) {
        Beep();
        return;
    }
    if (character && !ValidChar(typed.front())) {
        Beep();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

// An empty field or a lone sign is left alone, because Value would overwrite it with MinValue in
// the middle of typing.
void TWinSpinEdit::keyReleaseEvent(QKeyEvent* Event) {
    QLineEdit::keyReleaseEvent(Event);
    // Read, not clamped: a number is still being typed.
    if (!text().isEmpty() && text() != QStringLiteral("-") && text() != QStringLiteral("+"))
        Value();
}

void TWinSpinEdit::focusOutEvent(QFocusEvent* Event) {
    // Reading comes first, as it already replaces text that is not a number.
    const qint64 value = Value();
    if (Clamp(value) != value)
        SetValue(value);
    QLineEdit::focusOutEvent(Event);
}

void TWinSpinEdit::contextMenuEvent(QContextMenuEvent* Event) {
    if (!EditorEnabled || isReadOnly()) {
        Event->accept(); // no cut or paste from the menu either
        return;
    }
    QLineEdit::contextMenuEvent(Event);
}

int TWinSpinEdit::MinHeight() const {
    const int field = fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    // With both fonts 16 pixels high this gives 16 + 4 + 4 + 2 = 26.
    return field + std::min(system, field) / 4 + 4 * 1 + 2;
}

QSize TWinSpinEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    size.setHeight(std::max(size.height(), MinHeight()));
    return size;
}

QSize TWinSpinEdit::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    size.setHeight(std::max(size.height(), MinHeight()));
    return size;
}

void TWinSpinEdit::resizeEvent(QResizeEvent* Event) {
    QLineEdit::resizeEvent(Event);
    const int half = height() / 2;
    FUp->setGeometry(width() - 15, 0, 15, half);
    // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
    FDown->setGeometry(width() - 15, half, 15, height() - half);
}
