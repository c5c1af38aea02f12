#pragma once
// The modal dialog that tells how many bytes the document would take saved in an encoding and
// line end of the user's choice.
#include "base/forms/OwnedForm.h"

class QLabel;
class TMorvaEditorBase;
class TMorvaSPTBXComboBox;
class TSpTBXMorvaButton;
class TTBXMorvaNumberEdit;

class TFileByteForm : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFileByteForm(TPinlBasicForm* Form);

    TMorvaEditorBase* Editor = nullptr;
    // The document name shown (the caller's name for untitled documents).
    QString DocumentName;

    QLabel* Label1;
    TTBXMorvaNumberEdit* NumberEdit1;
    QLabel* TBXMorvaLabel2;
    QLabel* Label94;
    TMorvaSPTBXComboBox* ComboBoxCode;
    QLabel* Label98;
    TMorvaSPTBXComboBox* ComboBoxCr;
    TSpTBXMorvaButton* CoolFlatButton2;
    TSpTBXMorvaButton* CoolFlatButton1;

    void FormShow();
    // The byte count in the selected encoding (stored code 0 when none is selected) and line end.
    void Calculate();

protected:
    void showEvent(QShowEvent* Event) override;
};
