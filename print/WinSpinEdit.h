#pragma once
// A numeric field: an edit with an up-down button pair. The value is held as the text; typing takes
// signs, digits and the decimal separator only, and an out-of-range value is clamped when the field
// is left, so that a number can be typed digit by digit.
#include <QLineEdit>

#include <functional>

class QToolButton;

class TWinSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TWinSpinEdit(QWidget* Parent = nullptr);

    // The text as a number; text that is not a number reads as MinValue and the field is rewritten
    // with it (and selected with AutoSelect).
    qint64 Value();
    void SetValue(qint64 Value);
    qint64 MinValue = 0;
    qint64 MaxValue = 0;
    qint64 Increment = 1;
    bool EditorEnabled = true;
    bool AutoSelect = true;
    void SetRange(qint64 Min, qint64 Max) {
        MinValue = Min;
        MaxValue = Max;
    }

    // The buttons and the Up and Down keys.
    void UpClick();
    void DownClick();
    // Answers a refused key or action; the system beep by default.
    std::function<void()> Beep;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    qint64 Clamp(qint64 Value) const;
    void Step(qint64 By);
    bool ValidChar(QChar C) const;
    int MinHeight() const;

    QToolButton* FUp;
    QToolButton* FDown;
};
