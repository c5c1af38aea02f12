#pragma once
// The base of the find and replace dialogs: an owned tool dialog whose edit popup and standard edit
// actions act on the one-row editors of its Shift-JIS combo boxes.
#include "base/forms/OwnedForm.h"
#include "encoding/SearchOptions.h"

#include <QStringList>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class TSpTBXMorvaButton;
class TMorvaEditorAWK;
class TMorvaEditorBaseOneRow;
class TMorvaEditorSP;
class TMorvaSpTBXEditableComboBoxSJIS;

class TSQLOwnedForm : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TSQLOwnedForm(TPinlBasicForm* OwnerForm);

    // "元に戻す(&U)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "すべてを選択(&A)".
    QMenu* TBPopupMenuDialog;

    // The combo box is one text row high.
    void FitComboHeight(TMorvaSpTBXEditableComboBoxSJIS& Box) const;
    // The popup shows over the combo box's one-row editor.
    void AttachEditPopup(TMorvaSpTBXEditableComboBoxSJIS& Box);
    // Enables the edit actions for the one-row editor (null: the focused control when it is one).
    void UpdateEditActions(TMorvaEditorBaseOneRow* Editor = nullptr);

protected:
    // The parts both dialogs have, named as their members are.
    QCheckBox* MakeCheckBox(const char* Name, const QString& Caption);
    TSpTBXMorvaButton* MakeButton(const char* Name, const QString& Caption, bool Enabled);
    // The hidden right-aligned label of the regular-expression library's version.
    QLabel* MakeOnigLabel();
    // The label shows the version when the editor has the library.
    static void ShowOnigVersion(QLabel& Label, const TMorvaEditorSP* Editor);
    // F3 and Shift+F3; the caller decides what they do.
    void MakeF3Actions(QAction*& F3, QAction*& ShiftF3);
    // The search text of the box: false when it is empty or a refused pattern (told to the user:
    // one that can only match nothing, or one the engine of Searcher refuses under Options, in the
    // engine's words); an accepted text goes to the top of the box's list.
    bool AcceptSearchText(TMorvaSpTBXEditableComboBoxSJIS& Box, const TMorvaEditorAWK* Searcher,
                          TMorvaExSearchOptions Options, std::string& Text);
    // With selection only, the editor's ordinary selection becomes the area searched.
    static void StoreSelectionAsSearchArea(TMorvaEditorSP* Editor, bool SelectionOnly);
    // On activation the next-tab box is offered only for a tabbed window with several documents.
    static void NextTabActivationRule(QWidget* Window, QCheckBox& NextForm, bool SelectionOnly);
    virtual void DialogActivated() {}
    void changeEvent(QEvent* Event) override;
    // Enter takes the open list's item or runs OnEnter; Escape closes the open list or the dialog.
    void HandleEnterAndEscape(TMorvaSpTBXEditableComboBoxSJIS& Box, std::function<void()> OnEnter);

private:
    TMorvaEditorBaseOneRow* FocusedOneRowEditor() const;
    void RunOnOneRowEditor(void (*Work)(TMorvaEditorBaseOneRow&));
};

// The one-row editor's text of a Shift-JIS combo box.
std::string ComboTextSJIS(const TMorvaSpTBXEditableComboBoxSJIS& Box);
// The list of a Shift-JIS combo box from a history copy, and back.
void SetComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box, const QStringList& Items);
QStringList ComboHistory(TMorvaSpTBXEditableComboBoxSJIS& Box);
// The text goes to the top of the list, once.
void PutComboTextOnTop(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text);
// The proposed text goes to the top of the list (an equal entry further down stays) and into the box.
void ProposeComboText(TMorvaSpTBXEditableComboBoxSJIS& Box, const std::string& Text);
// The editor has an ordinary selection now.
bool HasNormalSelection(const TMorvaEditorSP* Editor);
