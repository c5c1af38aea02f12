#pragma once
// The replace dialog "置換": collects the search text, the replacement and the options, stores the
// check boxes, fills in the find state of the window that opened it, posts WM_REPLACEREQUEST for the
// editor and closes. The window runs the replacement.
#include "tools/SQLOwnedForm.h"
#include "tools/SearchDialogOptions.h"

#include <QPointer>
#include <QStringList>

#include <string>

class QAction;
class QCheckBox;
class QLabel;
class TMorvaEditorSP;
class TSpTBXMorvaButton;

class TSQLFormReplace : public TSQLOwnedForm {
    Q_OBJECT
public:
    // CaretOffset: the byte offset of the selection start when the dialog was opened; the histories
    // are copies with ","; InitialText is Shift-JIS.
    TSQLFormReplace(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, int CaretOffset, bool Selected,
                    QString BasePath, QStringList FindHistory, QStringList ReplaceHistory, std::string InitialText);
    ~TSQLFormReplace() override;

    TMorvaSpTBXEditableComboBoxSJIS* ComboBox1;
    TMorvaSpTBXEditableComboBoxSJIS* ComboBox2;
    TSpTBXMorvaButton* btnOK;
    TSpTBXMorvaButton* btnOKS;
    TSpTBXMorvaButton* btnAll;
    TSpTBXMorvaButton* btnCancel;
    QCheckBox* chkMatchCase;
    QCheckBox* chkWholeWord;
    QCheckBox* chkRegExp;
    QCheckBox* ChkFindArea;
    QCheckBox* ChkFileAll;
    QCheckBox* chkReplaceConfirm;
    QCheckBox* ChkFasrReplace;
    QCheckBox* chkNextForm;
    QLabel* LabelOnig;
    QAction* actnF3;
    QAction* actnShiftF3;

    std::string FindText, ReplaceText;
    const std::string InitialText;
    const QPointer<TMorvaEditorSP> Editor;
    const int CaretOffset;
    const bool Selected;
    const QString BasePath;
    QStringList FindHistory, ReplaceHistory;

    TReplaceDialogChoices Choices() const;
    // Starts the replacement of the pressed button.
    void StartReplace(TReplaceButton Button);

protected:
    void FormCreated() override;
    void DialogActivated() override;

private:
    void ButtonRule();
    void UpdateSelectionOnlyState();
    void ChkFindAreaChange();
    void ChkReplaceConfirmChange();
    void ChkFasrReplaceClick();
};
