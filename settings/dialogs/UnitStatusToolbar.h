#pragma once
// The dialog that chooses the items of the main window's status bar: one checked entry per item;
// "適用" stores the choice and tells every window, and the dialog stays open.
#include "base/forms/OwnedForm.h"

#include <functional>

class QListWidget;
class TSpTBXMorvaButton;

class TFormStatusToolbar : public TFormOwnedForm {
    Q_OBJECT
public:
    // IsTabbed tells whether a form is a tabbed window (not a floating editor window); the owner's
    // status bar is read only then.
    TFormStatusToolbar(TPinlBasicForm* Owner, std::function<bool(QWidget*)> IsTabbed);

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

    std::function<bool(QWidget*)> FIsTabbed;
};
