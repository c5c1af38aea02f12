#pragma once
// The program's key-assignment dialog over the toolbar pack's customize dialog: the shortcut page
// lists the commands of one menu at a time; a key is captured in the edit and assigned, after the
// clash question when another command holds it. Its result code (1 keep and store, 0 or 2 back to the
// defaults) goes to the main window when it is destroyed.
#include "base/menus/SpTBXCustomizeForm.h"

class QAction;
class TCustomizeShortcutPage;

class TFormBasicCustomize : public TSpTBXCustomizeForm {
    Q_OBJECT
public:
    TFormBasicCustomize(TSpTBXCustomizer* Customizer, QObject* Owner);
    ~TFormBasicCustomize() override;

    // 1 keep and store; 0 back to the defaults; 2 as 0. At creation 1 while the stored list is in force.
    int CustomizeResult = 0;
    TCustomizeShortcutPage* ShortcutPage;

    virtual bool IncludeItem(QAction& Item);
    virtual bool ReportConflict(QAction& Item, QAction& Other);

    void FillShortcutsList() override;
    void lbShortcutsClick() override;
    void CloseButtonClick() override;

protected:
    void FormShow() override;

private:
    void FormCreate();
};
