/*
 * Adapts the preferences dialog of TPagesDlg to an editor with tabs: it adds a page for them, puts
 * more groups and boxes into the base pages, and hides groups it has no use for. The constructor
 * builds everything once, and bindings tie most controls to fields of Prefs, with one function to
 * fill and one to store. LoadControls, SaveControls and ResetToDefaults add their own steps around
 * the base versions. The exit style goes through its own pair of methods, since the entries are in
 * another order than the stored values.
 */
#include "settings/dialogs/QuPrefs.h"

#include "settings/dialogs/PrefsControls.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "base/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A titled list of radio buttons on a page layout, in Columns columns.
std::vector<QRadioButton*> QuRadioList(QVBoxLayout* Layout, const QString& Caption, const QStringList& Items, int Columns = 1) {
    auto* Group = new QGroupBox(Caption);
    auto* Grid = new QGridLayout(Group);
    std::vector<QRadioButton*> Buttons;
    for (const QString& Item : Items) {
        // The number of buttons so far gives the cell: with two columns, the fourth button has
        // index 3 and goes to row 1, column 1. The same index is the button's place in the
        // returned vector.
        const int Index = static_cast<int>(Buttons.size());
        Buttons.push_back(new QRadioButton(Item, Group));
        Grid->addWidget(Buttons.back(), Index / Columns, Index % Columns);
    }
    Layout->addWidget(Group);
    return Buttons;
}

// A check box appended to a group: one per line, or in two columns where the group has a grid.
QCheckBox* QuCheck(QGroupBox* Group, const QString& Caption) {
    auto* Box = new QCheckBox(Caption, Group);
    // The cell comes from the number of items already in the grid, which works while each item
    // takes one cell and none is left empty. GroupExit starts with two labels and two lists, so
    // its first added box has count 4 and goes to row 2, column 0, the next to row 2, column 1.
    if (auto* Grid = qobject_cast<QGridLayout*>(Group->layout()))
        Grid->addWidget(Box, Grid->count() / 2, Grid->count() % 2);
    else
        Group->layout()->addWidget(Box);
    return Box;
}

} // namespace

// The page must be added before BuildTabPage looks it up by its title. The other Build methods
// extend groups and columns created by the base class, such as GroupExit and OtherPage2Side, so
// those must already exist here.
TQuPrefsForm::TQuPrefsForm(TPinlBasicForm* Owner) : TPagesDlg(Owner) {
    setObjectName(QStringLiteral("QuPrefsForm"));
    AddPages(PageControl1, {"切替タブ"});
    BuildTabPage(Page(QStringLiteral("切替タブ")));
    BuildOwnScreenControls();
    BuildOwnOtherControls();
    BuildHtmlControls();
    // Hidden again after every fill; hidden from the start so that the window takes its size without them.
    HideUnusedGroups();
    PageControl2->setTabText(0, QStringLiteral("表示"));
    // Looked up by object name, and the renaming is skipped if no such box is found.
    if (auto* Share = findChild<QCheckBox*>(QStringLiteral("CheckShareSearch")))
        Share->setText(QStringLiteral("検索条件を各画面で共有"));
    EditStandardLine->SetRange(0, 1000);
    // Undoes the hiding done in BuildScreenPage. LoadControls later leaves the box visible but
    // unticked and disabled.
    CheckShadeBtn->show();
}

void TQuPrefsForm::BuildTabPage(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    QGroupBox* Tabs = AddGroup(Layout, QStringLiteral("画面切替タブ設定"));
    auto* ColorRow = new QHBoxLayout;
    ColorRow->addWidget(new QLabel(QStringLiteral("編集中文字色")));
    TPrefsColorButton* ModifyColor = NewColorButton(Tabs);
    ColorRow->addWidget(ModifyColor);
    ColorRow->addStretch();
    // The cast relies on AddGroup giving the group a vertical layout; with that layout QuCheck
    // also places the boxes below one per line.
    static_cast<QVBoxLayout*>(Tabs->layout())->addLayout(ColorRow);
    BindColor(ModifyColor, Prefs.FTabModifyFontColor);
    BindCheck(QuCheck(Tabs, QStringLiteral("タブ数が多い時タブ幅縮小")), Prefs.FShrinkTab);
    BindCheck(QuCheck(Tabs, QStringLiteral("タブ数が少ない時タブ幅拡大")), Prefs.FWideTab);
    BindCheck(QuCheck(Tabs, QStringLiteral("Shift + マウスドラッグでタブ移動")), Prefs.FTabShiftDragDropSort);
    BindCheck(QuCheck(Tabs, QStringLiteral("マウス中ボタンクリックで閉じる")), Prefs.FTabMiddleBtnCloseTab);
    BindCheck(QuCheck(Tabs, QStringLiteral("ダブルクリックで新規作成")), Prefs.FTabDBLClickNewEditor);
    BindCheck(QuCheck(Tabs, QStringLiteral("マウス左ボタン長押しでタブ移動")), Prefs.FTabTimerDragDropSort);
    CheckTabMoreHeight = QuCheck(Tabs, QStringLiteral("高さを大きくする"));
    CheckTabMostHeight = QuCheck(Tabs, QStringLiteral("もっと高さを大きくする"));
    BindCheck(CheckTabMoreHeight, Prefs.FTabMoreHeight);
    // The second height box makes sense only with the first one ticked. The fill reads the first
    // box, so its binding is registered before this one. The store function requires both ticks:
    // with the first box unticked, false is stored even if the second still shows a tick.
    Bind([this] {
        CheckTabMostHeight->setChecked(Prefs.FTabMostHeight);
        CheckTabMostHeight->setEnabled(CheckTabMoreHeight->isChecked());
    }, [this] { Prefs.FTabMostHeight = CheckTabMostHeight->isChecked() && CheckTabMoreHeight->isChecked(); });
    // A click on the first box enables or disables the second and shows its stored value again. A
    // tick that remains on the disabled box does no harm, as the store function above ignores it.
    connect(CheckTabMoreHeight, &QCheckBox::clicked, this, [this](bool On) {
        CheckTabMostHeight->setEnabled(On);
        CheckTabMostHeight->setChecked(Prefs.FTabMostHeight);
    });
    // Six choices in two columns make three rows; the stored value is the position in this list,
    // so its order must not change.
    BindRadios(QuRadioList(Layout, QStringLiteral("閉じるボタンの表示"),
                           {QStringLiteral("しない"), QStringLiteral("アクティブタブのみ"), QStringLiteral("カーソル位置のタブのみ"),
                            QStringLiteral("アクティブタブとカーソル位置のタブ"), QStringLiteral("すべてのタブ"),
                            QStringLiteral("アクティブタブにカーソルがある時")},
                           2),
               {0, 1, 2, 3, 4, 5}, Prefs.FActiveBatsuTab);
    QGroupBox* Narrow = AddGroup(Layout, QString());
    BindCheck(QuCheck(Narrow, QStringLiteral("タブ幅が小さい時は表示しない")), Prefs.FShowTabBatsuWideOnly);
    Layout->addStretch();
}

void TQuPrefsForm::BuildOwnScreenControls() {
    auto* Layout = static_cast<QVBoxLayout*>(Page(QStringLiteral(" 画 面 "))->layout());
    // Taken before anything is inserted. As BuildScreenPage leaves the layout, it holds the row of
    // columns and the stretch, so count is 2 and the additions go in at 1.
    const int At = Layout->count() - 1; // before the closing stretch
    // The reopening choices side by side, to keep the page no taller than the editor page.
    auto* Own = new QVBoxLayout;
    auto* Reopen = new QHBoxLayout;
    auto* ExitColumn = new QVBoxLayout;
    auto* StartColumn = new QVBoxLayout;
    Reopen->addLayout(ExitColumn);
    Reopen->addLayout(StartColumn);
    Own->addLayout(Reopen);
    Layout->insertLayout(At, Own);
    BindCheck(QuCheck(GroupExit, QStringLiteral("複数タブなら終了時に確認")), Prefs.FExitConfirmSomeTabs);
    BindCheck(QuCheck(GroupExit, QStringLiteral("終了時にタブ分割解除")), Prefs.FTabKaijo);
    RadioLastFiles = QuRadioList(ExitColumn, QStringLiteral("終了時のファイルの再現"),
                                 {QStringLiteral("しない"), QStringLiteral("する"), QStringLiteral("都度選択")}, 3);
    // Three choices are kept in two flags, and the asking flag wins: if both are set, the third
    // button is selected, and saving then turns FSetLastFiles off. After a save at most one of the
    // flags is on.
    Bind([this] {
        RadioLastFiles[Prefs.FConfirmSetLastFiles ? 2 : Prefs.FSetLastFiles ? 1 : 0]->setChecked(true);
    }, [this] {
        Prefs.FSetLastFiles = RadioLastFiles[1]->isChecked();
        Prefs.FConfirmSetLastFiles = RadioLastFiles[2]->isChecked();
    });
    BindRadios(QuRadioList(StartColumn, QStringLiteral("起動時のファイル再現方法"),
                           {QStringLiteral("引数がない時のみ再現"), QStringLiteral("終了時に保存した時は常に再現")}),
               {0, 1}, Prefs.FOpenLastFiles);
    QGroupBox* Other = GroupOtherScreen;
    BindCheck(QuCheck(Other, QStringLiteral("浮かせたタブを前面におく")), Prefs.FFloatingFront);
    CheckTitleTrayBtn = QuCheck(Other, QStringLiteral("タイトルバーにタスクトレイ格納を表示"));
    // The title-bar button belongs to systems before this one: unchecked and disabled when filled.
    Bind([this] {
        CheckTitleTrayBtn->setChecked(false);
        CheckTitleTrayBtn->setEnabled(false);
    }, [this] { Prefs.FShowTitleTrayBtn = CheckTitleTrayBtn->isChecked(); });
    BindCheck(QuCheck(Other, QStringLiteral("浮かせたタブをタスクバーに表示")), Prefs.FFloatingTaskbar);
    BindCheck(QuCheck(Other, QStringLiteral("ファイルパスバー表示")), Prefs.FShowFullPath);
}

// Adds two groups to the second page of other functions, using the column layouts that
// BuildOtherPage2 keeps in OtherPage2Main and OtherPage2Side. That method must therefore have run
// first.
void TQuPrefsForm::BuildOwnOtherControls() {
    // The left bar goes below the page's right column and the tab-split behaviour below its left one,
    // where there is room.
    auto* LeftBar = new QGroupBox(QStringLiteral("レフトバー"));
    // QuCheck reads the group's layout, so one has to be installed before the first box is added.
    new QVBoxLayout(LeftBar);
    // Inserts before the column's closing stretch, which keeps the groups pushed to the top.
    OtherPage2Side->insertWidget(OtherPage2Side->count() - 1, LeftBar);
    BindCheck(QuCheck(LeftBar, QStringLiteral("起動時に表示")), Prefs.FShowLeftBar);
    BindCheck(QuCheck(LeftBar, QStringLiteral("非表示の時ボタンで表示")), Prefs.FShowLeftButton);
    BindCheck(QuCheck(LeftBar, QStringLiteral("固定表示")), Prefs.FFixShowLeftBar);
    BindCheck(QuCheck(LeftBar, QStringLiteral("上下50%分割")), Prefs.FLeftbarHalfHeight);
    auto* Row = new QHBoxLayout;
    Row->addWidget(new QLabel(QStringLiteral("デフォルト表示タブ")));
    ComboLeftbarIndex = new QComboBox(LeftBar);
    ComboLeftbarIndex->addItems({QStringLiteral("ファイル"), QStringLiteral("履歴"), QStringLiteral("ドライブ")});
    Row->addWidget(ComboLeftbarIndex);
    Row->addStretch();
    static_cast<QVBoxLayout*>(LeftBar->layout())->addLayout(Row);
    // Limited to the three entries in both directions: a stored 7 shows the last entry, and a list
    // without a selection, index -1, is stored as 0.
    Bind([this] { ComboLeftbarIndex->setCurrentIndex(std::clamp(Prefs.FShowLeftbarIndex, 0, 2)); },
         [this] { Prefs.FShowLeftbarIndex = std::clamp(ComboLeftbarIndex->currentIndex(), 0, 2); });
    // Shared by the two lists below; the position of a text is the stored value for new files as
    // well as for opened ones.
    const QStringList Places = {QStringLiteral("フォーカスのあるタブで表示"), QStringLiteral("フォーカスの無いタブで表示"),
                                QStringLiteral("両方のタブで表示")};
    auto* Split = new QGroupBox(QStringLiteral("タブ分割時動作"));
    new QVBoxLayout(Split);
    OtherPage2Main->insertWidget(OtherPage2Main->count() - 1, Split);
    auto* SplitColumns = new QHBoxLayout;
    static_cast<QVBoxLayout*>(Split->layout())->addLayout(SplitColumns);
    auto* NewColumn = new QVBoxLayout;
    auto* OpenColumn = new QVBoxLayout;
    SplitColumns->addLayout(NewColumn);
    SplitColumns->addLayout(OpenColumn);
    BindRadios(QuRadioList(NewColumn, QStringLiteral("新規作成"), Places), {0, 1, 2}, Prefs.FSeparateFileNew);
    BindRadios(QuRadioList(OpenColumn, QStringLiteral("ファイルを開く"), Places), {0, 1, 2}, Prefs.FSeparateFileOpen);
}

void TQuPrefsForm::BuildHtmlControls() {
    auto* Layout = static_cast<QVBoxLayout*>(Page(QStringLiteral("HTML"))->layout());
    RadioHtmlToolbar =
        QuRadioList(Layout, QStringLiteral("HTMLツールバー"), {QStringLiteral("常に表示する"), QStringLiteral("表示しない")}, 2);
    // In the place of the three-entry group.
    QWidget* Group = RadioHtmlToolbar[0]->parentWidget();
    // Taken out of the layout first, so that the group is moved and not listed twice. It then goes
    // directly before GroupHtmlToolbar, which stays in the layout and is hidden by
    // HideUnusedGroups.
    Layout->removeWidget(Group);
    Layout->insertWidget(Layout->indexOf(GroupHtmlToolbar), Group);
    // 0 shows the bar; the colouring-defined 1 and anything above are shown as hidden and stored as 2.
    Bind([this] { RadioHtmlToolbar[Prefs.FShowHTMLMenu <= 0 ? 0 : 1]->setChecked(true); },
         [this] { Prefs.FShowHTMLMenu = RadioHtmlToolbar[1]->isChecked() ? 2 : 0; });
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
    // When this changes the entry, the signal connected in BuildScreenPage enables or disables the
    // default button selector to match.
    ComboExitStyle->setCurrentIndex(GetExitStyleIndex());
    ComboExitButton->setCurrentIndex(GetExitButtonIndex());
}

void TQuPrefsForm::SaveExitStyle() {
    static const int Styles[] = {0, 1, 3, 2};
    const int Index = ComboExitStyle->currentIndex();
    // Entry 2 is stored as style 3 and entry 3 as style 2. The range test also covers index -1, a
    // list without a selection, which is stored as style 0.
    Prefs.FExitStyle = Index >= 0 && Index < 4 ? Styles[Index] : 0;
}

void TQuPrefsForm::UpdateShadeControls() {
    TPagesDlg::UpdateShadeControls();
    // Tests isHidden rather than visibility, so the result is the same while another page is in
    // front or the dialog is not yet shown.
    CheckShadeBtn->setEnabled(!CheckShade->isHidden() && CheckShade->isChecked());
}

void TQuPrefsForm::LoadControls() {
    // The base fill runs first, and the steps after it have the last word on what is hidden or
    // disabled. Within them, the title-bar button must be disabled after UpdateShadeControls,
    // which enables it whenever the shade box is ticked.
    TPagesDlg::LoadControls();
    HideUnusedGroups();
    UpdateShadeControls();
    // The window-shade title-bar button belongs to systems before this one.
    CheckShadeBtn->setChecked(false);
    CheckShadeBtn->setEnabled(false);
}

// Used by the separate-window variants only; their values are still filled and saved.
void TQuPrefsForm::HideUnusedGroups() {
    // The element type is spelled out because the list mixes group boxes and check boxes, from
    // which no common type could be deduced.
    for (QWidget* Unused : std::initializer_list<QWidget*>{GroupClientControl, GroupTaskbar, CheckDiffMax, GroupTabs, GroupCaption,
                                                          CheckSpritJoge, GroupHtmlToolbar, GroupExitAll})
        Unused->hide();
}

void TQuPrefsForm::SaveControls() {
    TPagesDlg::SaveControls();
    // Adds one write of its own after the base save. RegisterSettings is called before RegManager1
    // is used, and the main settings form must exist when the step runs.
    SaveStep([] {
        TQuilletSettingsParts& Host = *MainSettingsForm();
        Host.RegisterSettings();
        WriteNamedPrefItem(*Host.RegManager1, "FShowTitleTrayBtn");
    });
}

// Puts the flag back to true and writes it before the base class resets the rest. Without a main
// settings form only the value in memory changes; the base reset runs in either case.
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
