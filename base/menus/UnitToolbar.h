#pragma once
// The toolbar dialog "ツールバー設定": only the command list shows; its commands are dragged onto the
// main window's toolbars, and the toolbars' buttons along them or off them. Its result code (1 keep
// and store the layout, 0 back to the default layout) goes to the main window when it is destroyed.
#include "base/menus/SpTBXCustomizeForm.h"

class QAction;
class TCustomizeShortcutPage;

class TFormToolbar : public TSpTBXCustomizeForm {
    Q_OBJECT
public:
    TFormToolbar(TSpTBXCustomizer* Customizer, QObject* Owner);
    ~TFormToolbar() override;

    int CustomizeResult = 0;
    // The shortcut page, hidden here, works as in the key dialog.
    TCustomizeShortcutPage* ShortcutPage;

    // Answers true; nothing asks it.
    virtual bool IncludeItem(QAction& Item);
    void FillShortcutsList() override;
    void lbShortcutsClick() override;
    void CloseButtonClick() override;

protected:
    void FormShow() override;

private:
    void FormCreate();
};
