#pragma once
// The line dialog of the compare view: the row at the caret of the focused pane, as the left pane
// has it (read-only) and as the right pane has it (editable unless that pane is read-only). An
// applied change replaces the right pane's row.
#include "base/forms/OwnedForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMorvaEditorSPQuDiff;
class TTBXMorvaDiffBasicPanel;

class TFormDiffSubForm : public TFormOwnedForm {
    Q_OBJECT
public:
    TFormDiffSubForm(TPinlBasicForm* Owner, TMorvaEditorSPQuDiff* Left, TMorvaEditorSPQuDiff* Right, int Row);

    QLabel* Label1;      // "元文字列"
    QLabel* Label2;      // "現文字列"
    QLineEdit* EditMoto; // the left pane's row
    QLineEdit* EditGen;  // the right pane's row
    QPushButton* Button1; // "変更を反映"
    QPushButton* Button2; // "キャンセル"

    // With result 1 and a changed text: the right pane's row becomes the edited text. Run when the
    // dialog finishes.
    void ApplyResult(int Result);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TMorvaEditorSPQuDiff* FRight;
    int FRow;
    QString FOriginal;
};

// Shows the dialog modally for the focused pane of the page and applies what it returns.
void ShowDiffLineDialog(TPinlBasicForm* Owner, TTBXMorvaDiffBasicPanel* Page);
