#pragma once
// The modeless dialog that asks for the text joining the clipboard's lines to the line ends: "実行"
// posts the text (Shift-JIS) to the editor window as message WM_CONCATIGYOEND with a TConcatiGyoEnd.
#include "base/forms/OwnedForm.h"

class QLabel;
class QLineEdit;
class TSpTBXMorvaButton;

class TStrInputDlg : public TFormOwnedForm {
    Q_OBJECT
public:
    // Target is the window handle of the editor the text is for.
    TStrInputDlg(TPinlBasicForm* Form, WPARAM Target);

    const WPARAM Target;
    QLabel* Label1;
    QLineEdit* Edit1;
    TSpTBXMorvaButton* CuteButton1;
    TSpTBXMorvaButton* CuteButton2;

    // "実行" is enabled while the text holds more than blanks.
    void Edit1Change();
    void CuteButton1Click();

protected:
    void FormCreated() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Shows the string dialog over Form for the editor of Target, unless a tool dialog holds Form.
void ShowStringInputDialog(TPinlBasicForm* Form, WPARAM Target);
