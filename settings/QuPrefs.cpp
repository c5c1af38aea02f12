/*
 * Adapts the pages of TPagesDlg to the tabbed main window; several overrides run the base step
 * first and then adjust its result. The exit style passes between Prefs.FExitStyle and a combo box
 * that lists the styles in another order, read through GetExitStyleIndex and written by
 * SaveExitStyle. FShowTitleTrayBtn is written to the store by name, on save and on reset.
 */
#include "QuPrefs.h"

#include "PrefsControls.h"
#include "PrefsValues.h"
#include "PrefsVariables.h"
#include "SettingsParts.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

TQuPrefsForm::TQuPrefsForm(TPinlBasicForm* Owner) : TPagesDlg(Owner) {
    setObjectName(QStringLiteral("QuPrefsForm"));
    PageControl1->addTab(new QWidget, QStringLiteral("切替タブ"));
    PageControl2->setTabText(0, QStringLiteral("表示"));
    if (auto* Share = findChild<QCheckBox*>(QStringLiteral("CheckShareSearch")))
        Share->setText(QStringLiteral("検索条件を各画面で共有"));
    EditStandardLine->SetRange(0, 1000);
    CheckShadeBtn->show();
}

// Exit processing entries 0-3 stand for the styles 0, 1, 3, 2.
int TQuPrefsForm::GetExitStyleIndex() {
    switch (Prefs.FExitStyle) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    default:
        return 0;
    }
}

void TQuPrefsForm::LoadExitControls() {
    ComboExitStyle->setCurrentIndex(GetExitStyleIndex());
    ComboExitButton->setCurrentIndex(GetExitButtonIndex());
}

void TQuPrefsForm::SaveExitStyle() {
    // Mirrors GetExitStyleIndex: entry 2 stores style 3, which that method turns back into entry
    // 2. The two tables must change together. With nothing selected the index is -1 and style 0 is
    // stored.
    static const int Styles[] = {0, 1, 3, 2};
    const int Index = ComboExitStyle->currentIndex();
    Prefs.FExitStyle = Index >= 0 && Index < 4 ? Styles[Index] : 0;
}

void TQuPrefsForm::UpdateShadeControls() {
    TPagesDlg::UpdateShadeControls();
    CheckShadeBtn->setEnabled(CheckShade->isVisible() && CheckShade->isChecked());
}

void TQuPrefsForm::LoadControls() {
    TPagesDlg::LoadControls();
    // Used by the separate-window variants only; their values are still filled and saved.
    GroupTaskbar->hide();
    GroupExitAll->hide();
    GroupTabs->hide();
    UpdateShadeControls();
    // The title-bar button belongs to systems before this one.
    CheckShadeBtn->setChecked(false);
    // Must follow UpdateShadeControls, which sets the enabled state of this button itself.
    CheckShadeBtn->setEnabled(false);
}

void TQuPrefsForm::SaveControls() {
    TPagesDlg::SaveControls();
    SaveStep([] {
        TQuilletSettingsParts& Host = *MainSettingsForm();
        // Fills the item list if it is empty, because WriteNamedPrefItem does nothing for an
        // unregistered name.
        Host.RegisterSettings();
        WriteNamedPrefItem(*Host.RegManager1, "FShowTitleTrayBtn");
    });
}

void TQuPrefsForm::ResetToDefaults() {
    Prefs.FShowTitleTrayBtn = true;
    if (TQuilletSettingsParts* Host = MainSettingsForm()) {
        Host->RegisterSettings();
        WriteNamedPrefItem(*Host->RegManager1, "FShowTitleTrayBtn");
    }
    TPagesDlg::ResetToDefaults();
}

// The taskbar has no thumbnails per tab here: FTaskbarWindows is never on after a load.
void TQuPrefsForm::AfterApply() {}
