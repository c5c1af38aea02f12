// The pages "ダイアログ" and "HTML" of the preferences dialog: the preview and filter lists of the file
// dialogs, their initial folder and manners, the HTML toolbar and options, and the preview browsers.
#include "settings/dialogs/Prefs.h"

#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "base/hooks/NeighbourServices.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/dialogs/PrefsFilterGrid.h"
#include "settings/dialogs/PrefsLayout.h"
#include "settings/PrefsVariables.h"
#include "base/controls/UpDown.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The title of the picker of the open dialog's first folder.
QString OpenDialogFolderTitle() { return QStringLiteral("開くダイアログ初期フォルダ"); }

} // namespace

// Builds the controls and registers their data exchange in one pass. Each Bind call takes two
// functions: the first brings a setting into its control, the second stores the control's value
// back. A new control that gets no binding is neither filled nor saved.
void TPagesDlg::BuildDialogPage(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    const TEdColumns Columns = EdColumnsRow(Layout);

    QGroupBox* Preview = EdGroup(Columns.Left, "ダイアログ設定");
    CheckPreView = EdCheck(Preview, "ダイアログでプレビュー", 0, 0, 2);
    BindCheck(CheckPreView, Prefs.FPreView);
    EditPreFontSize = new TPrefsNumberField(Preview, 7, 100, EdText("フォントサイズ"));
    EdLabel(Preview, "フォントサイズ", 1, 0);
    EdGrid(Preview)->addWidget(EditPreFontSize, 1, 1);
    BindNumber(EditPreFontSize, Prefs.FPreFontSize);
    EditPreSize = new TPrefsNumberField(Preview, 512, 10240, EdText("読込サイズ(Byte)"));
    // Both limits are multiples of 512 (10240 = 20 x 512), so steps up from 512 end exactly on the
    // maximum. A typed value in between, such as 1000, still passes the check on leaving the
    // field.
    EditPreSize->UpDown->Increment = 512;
    EdLabel(Preview, "読込サイズ(Byte)", 2, 0);
    EdGrid(Preview)->addWidget(EditPreSize, 2, 1);
    BindNumber(EditPreSize, Prefs.FPreSize);
    // Typing outside the range does not move the up-down, so text and value may disagree until the
    // field is left. Text that is no number, or one such as 300, is then replaced by the stored
    // setting, not by the last valid entry.
    EditPreSize->OnExit = [this] {
        int Value = 0;
        if (!EditPreSize->TextValue(Value) || Value < 512 || Value > 10240)
            EditPreSize->SetPosition(Prefs.FPreSize);
    };
    QCheckBox* PreLeftbar = EdCheck(Preview, "行番号表示", 3, 0, 2);
    QCheckBox* PreRuler = EdCheck(Preview, "ルーラー表示", 4, 0, 2);
    QCheckBox* PreFountain = EdCheck(Preview, "強調表示を行う", 5, 0, 2);
    BindCheck(PreLeftbar, Prefs.FPreLeftbar);
    BindCheck(PreRuler, Prefs.FPreRuler);
    BindCheck(PreFountain, Prefs.FPreFountain);
    // The controls use columns 0 and 1; the empty column 2 takes the spare width and keeps them at
    // the left.
    EdGrid(Preview)->setColumnStretch(2, 1);
    // Everything of the group below the box follows it, labels included.
    const auto PreviewEnable = [this, Preview] {
        // Only direct children are listed, since Qt disables the edit and up-down inside a number
        // field along with it. The box itself must be skipped: once it had disabled itself, the
        // user could not tick it again.
        for (QWidget* Part : Preview->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Part != CheckPreView)
                Part->setEnabled(CheckPreView->isChecked());
    };
    connect(CheckPreView, &QCheckBox::toggled, this, PreviewEnable);
    // The load step is needed beside the connection: toggled is not emitted when loading leaves
    // the box in the state it already had.
    Bind(PreviewEnable, [] {});

    QGroupBox* Other = EdGroup(Columns.Left, "その他の設定");
    BindCheck(EdCheck(Other, "表示の時、警告音を鳴らす", 0), DialogBeepEnabled);
    BindCheck(EdCheck(Other, "できる限りフォームの中央に表示", 1), Prefs.FAsPossibleCenter);

    QGroupBox* Open = EdGroup(Columns.Right, "開くダイアログ");
    GridOpenFilters = new TPrefsFilterGrid(Open);
    EdGrid(Open)->addWidget(GridOpenFilters, 0, 0, 1, 2);
    Bind([this] { GridOpenFilters->LoadList(Prefs.FDialogExtList); }, [this] { GridOpenFilters->StoreList(Prefs.FDialogExtList); });
    CheckDefaultDirectory = EdCheck(Open, "初期フォルダの固定", 1, 0, 2);
    BindCheck(CheckDefaultDirectory, Prefs.FDefaultDirectory);
    // The row hands back its edit and button, kept as members so that FolderEnable can reach them.
    // ChooseFolder may be unset; the row then gets an empty string as the choice.
    std::tie(EditDefaultDirectory, BtnDefaultDirectory) = AddPathRow(Open, 2, [this](const QString& Start) {
        return ChooseFolder ? ChooseFolder(OpenDialogFolderTitle(), Start) : QString();
    });
    // Stored whether or not the box is ticked, so the path survives while the fixed folder is
    // switched off.
    Bind([this] { EditDefaultDirectory->setText(Prefs.FDefaultDirectoryPath); },
         [this] { Prefs.FDefaultDirectoryPath = EditDefaultDirectory->text(); });
    const auto FolderEnable = [this] {
        EditDefaultDirectory->setEnabled(CheckDefaultDirectory->isChecked());
        BtnDefaultDirectory->setEnabled(CheckDefaultDirectory->isChecked());
    };
    connect(CheckDefaultDirectory, &QCheckBox::toggled, this, FolderEnable);
    Bind(FolderEnable, [] {});

    QGroupBox* Save = EdGroup(Columns.Right, "保存ダイアログ");
    GridSaveFilters = new TPrefsFilterGrid(Save);
    EdGrid(Save)->addWidget(GridSaveFilters, 0, 0);
    // The save dialog has its own list, FDialogExtList2; edits in this grid leave the open
    // dialog's filters alone.
    Bind([this] { GridSaveFilters->LoadList(Prefs.FDialogExtList2); }, [this] { GridSaveFilters->StoreList(Prefs.FDialogExtList2); });
    Columns.Left->addStretch();
    Columns.Right->addStretch();
    Layout->addStretch(1);
}

void TPagesDlg::BuildHtmlPage(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    GroupHtmlToolbar = EdGroup(Layout, "HTMLツールバー");
    RadioShowHtmlMenu = {EdRadio(GroupHtmlToolbar, "常に表示する", 0, 0), EdRadio(GroupHtmlToolbar, "強調ファイルの定義", 0, 1),
                         EdRadio(GroupHtmlToolbar, "表示しない", 0, 2)};
    // Buttons and numbers are paired by position: the third button stands for 2. A reordered
    // button needs its number moved with it.
    BindRadios(RadioShowHtmlMenu, {0, 1, 2}, Prefs.FShowHTMLMenu);
    QGroupBox* Options = EdGroup(Layout, "HTMLオプション");
    BindCheck(EdCheck(Options, "HTML保存時に相対パスに変換", 0), Prefs.FRelativePath);
    QGroupBox* Browsers = EdGroup(Layout, "プレビューに使用するWebブラウザ");
    // One picker serves both browser rows. It captures only the dialog, so the rows may keep it
    // after this method has returned.
    const auto PickBrowser = [this](const QString& Start) {
        return ChooseProgram ? ChooseProgram(Start, EdText(kPrefsProgramFilter), EdText(kPrefsProgramsFolder)) : QString();
    };
    EdLabel(Browsers, "Internet Explorer", 0);
    EditIEPath = AddPathRow(Browsers, 1, PickBrowser).first;
    EdLabel(Browsers, "Netscape Navigator", 2);
    EditNNPath = AddPathRow(Browsers, 3, PickBrowser).first;
    BindText(EditIEPath, Prefs.FIEPath);
    BindText(EditNNPath, Prefs.FNNPath);
    Layout->addStretch(1);
}
