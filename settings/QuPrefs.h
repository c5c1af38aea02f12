#pragma once
// The preferences dialog of the tabbed main window: the pages of TPagesDlg with the groups this window
// does not use hidden and the exit choices of the tabbed window.
#include "Prefs.h"

class TQuPrefsForm : public TPagesDlg {
    Q_OBJECT
public:
    explicit TQuPrefsForm(TPinlBasicForm* Owner);

    int GetExitStyleIndex() override;
    void SaveControls() override;
    void UpdateShadeControls() override;
    void LoadControls() override;
    void LoadExitControls() override;
    void SaveExitStyle() override;
    void ResetToDefaults() override;
    void AfterApply() override;
};
