#pragma once
// The modeless number dialog of an editor window (jump to a line, wrap width, line breaks at a byte
// count, key macro repeats): "移動" is enabled only for a whole number within the limits, and the
// accepted number goes to the window as message WM_GYOINFO with a TGyoInfo of the caller's kind.
#include "base/forms/OwnedForm.h"

#include <string>

class QLabel;
class TSpTBXMorvaButton;
class TTBXMorvaNumberEdit;

class TInputOwnedDialog : public TFormOwnedForm {
    Q_OBJECT
public:
    // Captions are Shift-JIS; Target is the window handle the result is meant for.
    TInputOwnedDialog(TPinlBasicForm* Form, std::string CaptionText, std::string LabelText, std::string ButtonText,
                      int MinValue, int MaxValue, int InitialValue, int Kind, WPARAM Target);

    const std::string CaptionText, LabelText, ButtonText;
    const int MinValue, MaxValue, InitialValue, Kind;
    const WPARAM Target;
    // The accepted number; -1 before acceptance and for a refused text.
    int EnteredValue = -1;

    QLabel* Label1;
    TTBXMorvaNumberEdit* MemoGyo;
    TSpTBXMorvaButton* BtnIdo;
    TSpTBXMorvaButton* CancelBtn;

    // Enables "移動" only for a whole number within MinValue..MaxValue.
    void MemoGyoChange();
    // Posts the number when it is within the limits, then closes.
    void BtnIdoClick();

protected:
    void FormCreated() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The text of the box as a number within the limits.
    bool TextValue(int& Value) const;
};

// Shows the number dialog over Form, unless a tool dialog already holds Form.
void ShowNumberInputDialog(TPinlBasicForm* Form, const std::string& Caption, const std::string& LabelText,
                           const std::string& ButtonText, int MinValue, int MaxValue, int InitialValue, int Kind,
                           WPARAM Target);
