#pragma once
// The controls the preference pages are made of: a colour button that shows its colour, a number field
// (an edit paired with an up-down whose position is the value), and access to the editor settings by
// property path ("Caret.AutoIndent", "ExMarks.Hit.BkColor") on a settings holder or an editor.
#include "base/controls/ThemedEdits.h"

#include <QColor>
#include <QPushButton>
#include <QVariant>

#include <functional>

class TTBXMorvaUpDown;

class TPrefsColorButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
public:
    explicit TPrefsColorButton(QWidget* Parent = nullptr);
    QColor Color() const { return FColor; }
    // Shows the colour; OnColorChange runs when it differs from the one shown.
    void SetColor(const QColor& Value);
    // The colour as a settings colour number and back.
    int ColorNumber() const;
    void SetColorNumber(int Value);
    std::function<void()> OnColorChange;
    // On: an invalid colour (no colour of its own, the editor's applies) is taken and drawn crossed out.
    bool AllowsNoColour = false;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QColor FColor = Qt::black;
};

// An edit with its up-down. Typing a number inside the range moves the up-down; Position() is the value.
class TPrefsNumberField : public QWidget {
    Q_OBJECT
public:
    // Caption names the field in the input check's messages.
    TPrefsNumberField(QWidget* Parent, int Min, int Max, const QString& Caption);
    const QString Caption;
    TTBXMorvaEdit* Edit;
    TTBXMorvaUpDown* UpDown;
    int Position() const;
    // The up-down and the edit text.
    void SetPosition(int Value);
    void SetRange(int Min, int Max);
    // The edit text as a whole number, thousands separators left out; false when it is none.
    bool TextValue(int& Value) const;
    // Runs after every change of the text (typed or set).
    std::function<void()> OnChange;
    // Runs when the edit loses the focus.
    std::function<void()> OnExit;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The value at a property path of Root (null path parts give an invalid value).
QVariant ReadPropertyPath(const QObject* Root, const QString& Path);
// Writes the value at the path and tells the option object holding it that it changed; false when the
// path does not lead to a writable property.
bool WritePropertyPath(QObject* Root, const QString& Path, const QVariant& Value);
