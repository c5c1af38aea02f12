#pragma once
// The key-assignment dialog "キー割り当て": only the shortcut page shows; the commands listed are those
// the owner editor window lets take keys, and "mnuCompile" and "mnuActionDiffNext" may share a key.
#include "base/menus/UnitBasicCustomize.h"

class TFormCustomize : public TFormBasicCustomize {
    Q_OBJECT
public:
    TFormCustomize(TSpTBXCustomizer* Customizer, QObject* Owner);
    bool IncludeItem(QAction& Item) override;
    bool ReportConflict(QAction& Item, QAction& Other) override;

protected:
    void FormShow() override;
};
