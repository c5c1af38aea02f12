#pragma once
// The dialog that chooses the items of the main window's status bar: one checked entry per item;
// "適用" stores the choice and tells every window, and the dialog stays open.
#include "base/OwnedForm.h"

class QListWidget;
class TSpTBXMorvaButton;

class TFormStatusToolbar : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormStatusToolbar(TPinlBasicForm* Owner);

    QListWidget* CheckListBox1;
    TSpTBXMorvaButton* ButtonApply;
    TSpTBXMorvaButton* ButtonClose;

    // The component names of the checked entries, in list order.
    QStringList CheckedNames() const;
    void ApplyClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void FillList();
};
