#pragma once
// The base of the find and replace dialogs: an owned tool dialog whose edit popup and standard edit
// actions act on the one-row editors of its Shift-JIS combo boxes.
#include "OwnedForm.h"

#include <QStringList>

#include <string>

class QMenu;
class TMorvaEditorBaseOneRow;
class TMorvaEditorSP;
class TMorvaSpTBXEditableComboBoxSJIS;

class TSQLOwnedForm : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TSQLOwnedForm(TPinlBasicForm* OwnerForm);

    // "元に戻す(&U)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "すべてを選択(&A)".
    QMenu* TBPopupMenuDialog;

    // The popup shows over the combo box's one-row editor.
    void AttachEditPopup(TMorvaSpTBXEditableComboBoxSJIS& Box);
    // Enables the edit actions for the one-row editor (null: the focused control when it is one).
    void UpdateEditActions(TMorvaEditorBaseOneRow* Editor = nullptr);

private:
    TMorvaEditorBaseOneRow* FocusedOneRowEditor() const;
    void RunOnOneRowEditor(void (*Work)(TMorvaEditorBaseOneRow&));
};

// The one-row editor's text of a Shift-JIS combo box.
std::string ComboTextSJIS(const TMorvaSpTBXEditableComboBoxSJIS& Box);
// The list of a Shift-JIS combo box from a history copy, and back.
void SetComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box, const QStringList& Items);
QStringList ComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box);
// The proposed text goes to the top of the list (an equal entry further down stays) and into the box.
void ProposeComboText(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text);
// The editor has an ordinary selection now.
bool HasNormalSelection(const TMorvaEditorSP* Editor);
// The window holds several documents and is a tabbed window.
bool OffersNextTab(QWidget* Window);
