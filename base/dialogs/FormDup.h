#pragma once
// The modal question before duplicate lines are deleted: which part of a line is its key, and
// whether case counts. KeyIndex is -1 when the dialog was closed without "実行".
#include "base/forms/OwnedForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class TSpTBXMorvaButton;

class TFormDup : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormDup(TPinlBasicForm* Form);

    // The key rule: 0 whole line, 1 to the first comma, 2 at the second comma, 3 to the first tab,
    // 4 to the second tab, 5 to the first run of blanks, 6 to the second run of blanks.
    int KeyIndex = -1;
    bool CaseSensitive = false;

    QGroupBox* RadioGroup1;
    QButtonGroup* RadioItems;
    QCheckBox* CheckBoxLS;
    TSpTBXMorvaButton* CoolFlatButton2;
    TSpTBXMorvaButton* CoolFlatButton1;

    void Execute();
    void CloseWithoutKey();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
