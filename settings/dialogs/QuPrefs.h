#pragma once
// The preferences dialog of the tabbed main window: the pages of TPagesDlg with the groups this window
// does not use hidden and the exit choices of the tabbed window.
#include "settings/dialogs/Prefs.h"

#include <vector>

class TQuPrefsForm : public TPagesDlg {
    Q_OBJECT
public:
    explicit TQuPrefsForm(TPinlBasicForm* Owner);

    QCheckBox* CheckTabMoreHeight;  // "高さを大きくする"
    QCheckBox* CheckTabMostHeight;  // "もっと高さを大きくする"
    QComboBox* ComboLeftbarIndex;   // "デフォルト表示タブ"
    std::vector<QRadioButton*> RadioLastFiles; // "しない", "する", "都度選択"
    std::vector<QRadioButton*> RadioHtmlToolbar; // "常に表示する", "表示しない"
    QCheckBox* CheckTitleTrayBtn;   // "タイトルバーにタスクトレイ格納を表示"

    int GetExitStyleIndex() override;
    void SaveControls() override;
    void UpdateShadeControls() override;
    void LoadControls() override;
    void LoadExitControls() override;
    void SaveExitStyle() override;
    void ResetToDefaults() override;
    void AfterApply() override;

private:
    void BuildTabPage(QWidget* Page);
    void BuildOwnScreenControls();
    void BuildOwnOtherControls();
    void BuildHtmlControls();
    void HideUnusedGroups();
};
