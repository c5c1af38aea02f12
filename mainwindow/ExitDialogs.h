#pragma once
// The two questions of the main window's close: what the close does (exit, close the documents and
// stay in the task tray, stay in the task tray, cancel) and whether the program is to end, with the
// choice of reopening the open files at the next start.
#include "base/forms/OwnedForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TFormTaskTrayConfirm : public TFormOwnedForm {
    Q_OBJECT
public:
    // The answers are the close styles: 0 exit, 3 close and store, 2 store, 4 cancel.
    enum TChoice { ExitChoice = 0, StoreChoice = 2, CloseAndStoreChoice = 3, CancelChoice = 4 };

    explicit TFormTaskTrayConfirm(TPinlBasicForm* Owner);

    QLabel* Label1;
    QPushButton* ButtonExit;          // "終了(&E)"
    QPushButton* ButtonCloseAndStore; // "閉じて格納(&C)"
    QPushButton* ButtonStore;         // "格納(&T)"
    QPushButton* ButtonCancel;        // "キャンセル"
    int Choice = CancelChoice;

    // The button that FExitStyleDefault names (0 exit, 2 store, 3 close and store; else exit).
    QPushButton* DefaultButton() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPushButton* AddChoiceButton(const QString& Caption, int Value);
};

class TFormConfirmExit : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormConfirmExit(TPinlBasicForm* Owner);

    QLabel* Label1;
    QCheckBox* ChkLastFikes; // "終了時のファイルを再現"
    QPushButton* ButtonYes;  // "はい(&Y)", answer 1
    QPushButton* ButtonCancel;
    // 1 yes, 0 cancel (also Esc and closing the dialog).
    int Answer = 0;

protected:
    void showEvent(QShowEvent* Event) override;
};
