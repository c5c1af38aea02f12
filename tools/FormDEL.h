#pragma once
// The question before every selected line is cut: by bytes, characters or up to a string, from the
// line head or to the line end. The window reads the fields after the modal run; Escape leaves
// Mode 0, which changes nothing.
#include "base/forms/OwnedForm.h"

#include <string>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class TSpTBXMorvaButton;

class TFormDEL : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormDEL(TPinlBasicForm* Form);

    // -1 cancelled, 2 bytes, 3 characters, 4 the first occurrence of Text.
    int Mode = 0;
    // 0 from the line head, 1 to the line end.
    int Direction = 0;
    // The number for bytes and characters, -1 for the first occurrence.
    int Count = 0;
    std::string Text;

    QGroupBox* RadioGroupPlace;
    QButtonGroup* Places;
    QGroupBox* RadioGroupDirection;
    QButtonGroup* Directions;
    QSpinBox* SpinEdit1;
    QLineEdit* Edit1;
    TSpTBXMorvaButton* ButtonDelete;
    TSpTBXMorvaButton* ButtonCancel;

    void Execute();
    void Cancel();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    bool ByText() const;
    void PlaceChanged();
    void UpdateButton();
};
