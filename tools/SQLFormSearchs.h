#pragma once
// The find dialog "検索設定": collects the search text, its options and the direction, stores the
// check boxes, fills in the find state of the window that opened it, posts WM_FINDREQUEST for the editor
// and closes. The window runs the search.
#include "tools/SQLOwnedForm.h"
#include "tools/SearchDialogOptions.h"

#include <QPointer>
#include <QStringList>

#include <string>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class TMorvaEditorSP;
class TSpTBXMorvaButton;

class TSQLFormSearch : public TSQLOwnedForm {
    Q_OBJECT
public:
    // History: the window's find history (a copy, with ","); InitialText: Shift-JIS.
    TSQLFormSearch(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, bool Selected, QString BasePath,
                   QStringList History, std::string InitialText);
    ~TSQLFormSearch() override;

    TMorvaSpTBXEditableComboBoxSJIS* ComboBox1;
    TSpTBXMorvaButton* btnOK;
    TSpTBXMorvaButton* btnCancel;
    QCheckBox* chkMatchCase;
    QCheckBox* chkWholeWord;
    QCheckBox* chkRegExp;
    QCheckBox* ChkFindArea;
    QCheckBox* ChkFileAll;
    QCheckBox* chkNextForm;
    QGroupBox* RadioGroup1;
    QLabel* LabelOnig;
    QAction* actnF3;
    QAction* actnShiftF3;

    std::string FindText;
    const std::string InitialText;
    const QPointer<TMorvaEditorSP> Editor;
    const bool Selected;
    const QString BasePath;
    QStringList History;

    // The direction group's item: 0 up, 1 down.
    int Direction() const;
    void SetDirection(int Index);
    TFindDialogChoices Choices() const;
    // Starts the find: refuses an empty-match pattern, updates the list, stores the options, hands
    // the search to the window and closes.
    void btnOKClick();

protected:
    void FormCreated() override;
    void DialogActivated() override;

private:
    void UpdateSelectionOnlyState();
    void ChkFindAreaChange();
    void FileAllOrNextFormChange(bool Checked);
    void DirectionClick();
    void TextChanged();
    bool SeveralDocuments() const;

    QButtonGroup* FDirectionButtons;
};
