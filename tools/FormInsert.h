#pragma once
// The question before a string is inserted into every selected line: the string and the place.
// The window reads Mode, Text and Count after the modal run; Escape leaves Mode 0 with no text.
#include "base/forms/OwnedForm.h"

#include <string>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class TSpTBXMorvaButton;

class TFormInsert : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormInsert(TPinlBasicForm* Form);

    // -1 cancelled, 0 line head, 1 line end, 2 after Count bytes, 3 after Count characters.
    int Mode = 0;
    std::string Text;
    int Count = 0;

    QGroupBox* RadioGroup1;
    QButtonGroup* Places;
    QLineEdit* Edit1;
    QSpinBox* SpinEdit1;
    TSpTBXMorvaButton* ButtonInsert;
    TSpTBXMorvaButton* ButtonCancel;

    void Execute();
    void Cancel();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void PlaceChanged();
};
