/*
 * Runs the customize dialog with its command tab alone and reports one result code at its end.
 * FormCreate seeds that code from the stored setting, the page's closing callback or
 * CloseButtonClick replaces it, and the destructor posts the last value. The shortcut page is
 * built and filled although its tab is hidden.
 */
#include "base/menus/UnitToolbar.h"

#include "base/menus/CustomizeShortcutPage.h"
#include "base/menus/SpTBXCustomizer.h"
#include "base/controls/ThemedLabels.h"

#include <QTabWidget>

TFormToolbar::TFormToolbar(TSpTBXCustomizer* Customizer, QObject* Owner) : TSpTBXCustomizeForm(Customizer, Owner) {
    setObjectName(QStringLiteral("FormToolbar"));
    setWindowTitle(QStringLiteral("ツールバー設定"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(428, 420);
    ShortcutPage = new TCustomizeShortcutPage(
        *this, [this](QAction& Item) { return IncludeItem(Item); }, [](QAction&, QAction&) { return true; },
        [this](int Result) {
            CustomizeResult = Result;
            close();
        });
    // Comes after the page is made, because FormCreate calls into ShortcutPage.
    FormCreate();
}

TFormToolbar::~TFormToolbar() { PostCustomizeResult(*this, WM_TOOLBARCHOSEN, CustomizeResult); }

void TFormToolbar::FormCreate() {
    // A missing customizer or ReadSetting callback counts as no stored layout and gives 0.
    CustomizeResult = Customizer() && Customizer()->ReadSetting && Customizer()->ReadSetting("FCustomToolbar2") ? 1 : 0;
    ShortcutPage->FormCreate();
    SpTBXTabControl1->setTabText(tabCommands, QStringLiteral("ツールボタン"));
}

void TFormToolbar::FormShow() {
    SpTBXTabControl1->setTabVisible(tabToolbars, false);
    SpTBXTabControl1->setTabVisible(tabShortcuts, false);
    SpTBXLabel3->SetCaption(QStringLiteral("ツールバーにドラッグ＆ドロップしてください。") + u'\n' +
                            QStringLiteral("順番も変更できます。"));
}

bool TFormToolbar::IncludeItem(QAction&) { return true; }
void TFormToolbar::FillShortcutsList() { ShortcutPage->FillShortcuts(); }
void TFormToolbar::lbShortcutsClick() { ShortcutPage->lbShortcutsClick(); }

void TFormToolbar::CloseButtonClick() {
    // Set before the base class handles the click, so the code already stands if that handling
    // ends the form.
    CustomizeResult = 1;
    TSpTBXCustomizeForm::CloseButtonClick();
}
