#pragma once
// The modal dialog that converts a document to another encoding and line end: the caller gives the
// current stored encoding code and line end, and reads the chosen ones after an OK.
#include "base/forms/OwnedForm.h"

class QLabel;
class TMorvaSPTBXComboBox;
class TSpTBXMorvaButton;

class TFormChgEncode : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormChgEncode(TPinlBasicForm* Form);

    // Stored encoding code and line end (1 CR+LF, 2 CR, 3 LF).
    int EncodingCode = 5;
    int LineEndCode = 1;

    QLabel* Label1;
    TMorvaSPTBXComboBox* Cmb;
    QLabel* Label2;
    TMorvaSPTBXComboBox* Cmb2;
    TSpTBXMorvaButton* CoolFlatButton2;
    TSpTBXMorvaButton* CoolFlatButton1;

    // Fills both lists and selects the entries of the two codes.
    void FormShow();
    // Takes the chosen codes and closes with OK.
    void Execute();

protected:
    void showEvent(QShowEvent* Event) override;
};
