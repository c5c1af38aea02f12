#pragma once
// The question asked when a file that is already open is opened again: close it and open it anew,
// activate its tab, or do nothing. Escape closes the dialog without a choice.
#include "base/forms/OwnedForm.h"

class QLabel;
class QPushButton;

class TFormSameFile : public TFormOwnedForm {
    Q_OBJECT
public:
    // 0 closed without a choice; 1 close and open again; 2 activate; 3 nothing.
    enum TChoice { NoChoice = 0, ReopenChoice = 1, ActivateChoice = 2, NothingChoice = 3 };

    explicit TFormSameFile(TPinlBasicForm* Owner);

    QLabel* Label1;
    QPushButton* Button1; // "閉じてから開く(&L)"
    QPushButton* Button2; // "アクティブにする(&A)"
    QPushButton* Button3; // "何もしない(&N)"
    int Choice = NoChoice;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPushButton* AddChoiceButton(const QString& Caption, int Value);
};
