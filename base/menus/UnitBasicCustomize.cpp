/*
 * Hosts a shortcut page in the customize dialog and carries one result code from construction to
 * destruction. The constructor gives the page its callbacks, then FormCreate seeds the code from
 * the stored setting. The page's closing callback or CloseButtonClick may overwrite it, and the
 * destructor posts whatever value stands last.
 */
#include "base/menus/UnitBasicCustomize.h"

#include "base/menus/CustomizeShortcutPage.h"
#include "base/menus/SpTBXCustomizer.h"

#include <QTabWidget>

TFormBasicCustomize::TFormBasicCustomize(TSpTBXCustomizer* Customizer, QObject* Owner)
    : TSpTBXCustomizeForm(Customizer, Owner) {
    setObjectName(QStringLiteral("FormBasicCustomize"));
    setWindowTitle(QStringLiteral("ツールバー・キー割り当て設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(428, height());
    // The page must exist before FormCreate uses it. The lambdas call virtual methods when asked,
    // so a derived form's overrides answer, though not while this constructor still runs.
    ShortcutPage = new TCustomizeShortcutPage(
        *this, [this](QAction& Item) { return IncludeItem(Item); },
        [this](QAction& Item, QAction& Other) { return ReportConflict(Item, Other); },
        [this](int Result) {
            CustomizeResult = Result;
            close();
        });
    FormCreate();
}

TFormBasicCustomize::~TFormBasicCustomize() { PostCustomizeResult(*this, WM_SHORTCUTSCHOSEN, CustomizeResult); }

void TFormBasicCustomize::FormCreate() {
    // Without a customizer or a ReadSetting callback the code starts at 0.
    CustomizeResult = Customizer() && Customizer()->ReadSetting && Customizer()->ReadSetting("FCustomShortCut") ? 1 : 0;
    ShortcutPage->FormCreate();
}

void TFormBasicCustomize::FormShow() {
    // The edit and its buttons stand on the label's row by the page's layout.
    SpTBXTabControl1->setTabVisible(tabToolbars, false);
}

bool TFormBasicCustomize::IncludeItem(QAction&) { return true; }
bool TFormBasicCustomize::ReportConflict(QAction&, QAction&) { return true; }

void TFormBasicCustomize::FillShortcutsList() { ShortcutPage->FillShortcuts(); }
void TFormBasicCustomize::lbShortcutsClick() { ShortcutPage->lbShortcutsClick(); }

void TFormBasicCustomize::CloseButtonClick() {
    CustomizeResult = 1;
    TSpTBXCustomizeForm::CloseButtonClick();
}
