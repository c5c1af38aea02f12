#pragma once
// The width dialog: converts the chosen classes of characters (digits, letters, katakana, symbols)
// of the selection of a window's active editor to full or half width. Shown modelessly.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;

class TFormJHenkan : public QDialog {
    Q_OBJECT
public:
    // Direction 1 converts to full width, 0 to half width.
    TFormJHenkan(QWidget* Owner, QWidget* Target, int Direction);

    QCheckBox* CheckDigits;
    QCheckBox* CheckLetters;
    QCheckBox* CheckKatakana;
    QCheckBox* CheckSymbols;
    QPushButton* ButtonConvert;
    QPushButton* ButtonCancel;

    int Direction() const { return FDirection; }

private:
    void ClassClicked();
    void ConvertClick();

    QPointer<QWidget> FTarget;
    int FDirection;
};
