// The pages "他機能1" and "他機能2" of the preferences dialog: the compare view, the command prompt's
// folder, the document converter, the file watcher, file sharing, the clipboard monitor, the
// view-source registration, the data folders, the histories, the tabs and the manual backup.
#include "settings/dialogs/Prefs.h"

#include "settings/ClipboardChain.h"
#include "platform/Cp932.h"
#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/dialogs/PrefsLayout.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsLoad.h"
#include "settings/UserDataFolders.h"
#include "settings/ViewSourceEditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The title of the picker of the command prompt's first folder.
QString PromptFolderTitle() { return QStringLiteral("DOSプロンプト初期パス選択"); }


// The three places of a data folder, by location code.
constexpr std::initializer_list<const char*> kFolderPlaces = {"インストールフォルダ", "ApplicationData", "ApplicationData(ユーザー共通)"};

// Places the buttons in consecutive rows of column 0, starting at Row. The result keeps the order
// of Captions, which callers rely on when they pair the buttons with stored values in BindRadios
// or pick one by index.
std::vector<QRadioButton*> OtherRadios(QGroupBox* Group, std::initializer_list<const char*> Captions, int Row = 0) {
    std::vector<QRadioButton*> Buttons;
    for (const char* Caption : Captions)
        Buttons.push_back(EdRadio(Group, Caption, Row++));
    return Buttons;
}

} // namespace

// Puts a path edit in column 0 and a "..." button in column 1 of the given row. Choose receives
// the current text as its starting point and returns the new path, or an empty string to keep the
// old one. Both controls are returned so that the caller can bind the edit and enable or disable
// the pair together.
std::pair<QLineEdit*, TSpTBXMorvaButton*> TPagesDlg::AddPathRow(QGroupBox* Group, int Row,
                                                                  std::function<QString(const QString&)> Choose) {
    QLineEdit* Edit = EdEdit(Group, Row, 0);
    TSpTBXMorvaButton* Button = NewButton(Group, QStringLiteral("..."));
    Button->setFixedWidth(28);
    EdGrid(Group)->addWidget(Button, Row, 1);
    // The edit takes all spare width, while the button keeps its fixed 28 pixels.
    EdGrid(Group)->setColumnStretch(0, 1);
    connect(Button, &QPushButton::clicked, this, [Edit, Choose = std::move(Choose)] {
        const QString Chosen = Choose(Edit->text());
        // An empty result stands for a cancelled or unavailable picker, so the path already
        // entered stays.
        if (!Chosen.isEmpty())
            Edit->setText(Chosen);
    });
    return {Edit, Button};
}

// Builds the groups in two columns and ties each control to its value on the spot. Where a plain
// binding does not fit, Bind takes two functions: the first fills the control, the second stores
// it. An empty second function marks a setting whose save is done by one of the Save steps at the
// end.
void TPagesDlg::BuildOtherPage1(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    const TEdColumns Columns = EdColumnsRow(Layout);

    QGroupBox* Diff = EdGroup(Columns.Left, "文字列比較設定");
    int Line = 0;
    for (auto [Button, Caption, Value] : {std::tuple{&ColorDiffMark, "特殊文字", &Prefs.GDiffMark},
                                          std::tuple{&ColorDiffDel, "左側のみ存在", &Prefs.colorDel},
                                          std::tuple{&ColorDiffMod, "左右相違", &Prefs.colorMod},
                                          std::tuple{&ColorDiffAdd, "右側のみ存在", &Prefs.colorAdd}}) {
        *Button = NewColorButton(Diff);
        EdGrid(Diff)->addWidget(*Button, Line / 2, (Line % 2) * 2);
        EdLabel(Diff, Caption, Line / 2, (Line % 2) * 2 + 1);
        BindColor(*Button, *Value);
        ++Line;
    }
    BindCheck(EdCheck(Diff, "存在しない行を空行", 2, 0, 4), Prefs.FDiffEmptyRow);
    BindCheck(EdCheck(Diff, "相違行を中央に", 3, 0, 4), Prefs.FDiffRowAjustCenter);
    CheckDiffMax = EdCheck(Diff, "常に最大化", 4, 0, 4);
    // FDiffMax is a number, not a flag: a value other than 0 shows as ticked, and saving reduces
    // it to 1 or 0, so a stored 5 comes back as 1.
    Bind([this] { CheckDiffMax->setChecked(Prefs.FDiffMax != 0); }, [this] { Prefs.FDiffMax = CheckDiffMax->isChecked() ? 1 : 0; });
    BindCheck(EdCheck(Diff, "保存時に再比較", 5, 0, 4), Prefs.FDiffSave);
    BindCheck(EdCheck(Diff, "大小文字を区別しない", 6, 0, 4), Prefs.FIgnoreCase);
    BindCheck(EdCheck(Diff, "空白を区別しない", 7, 0, 4), Prefs.FIgnoreBlank);
    EdGrid(Diff)->setColumnStretch(3, 1);

    QGroupBox* Dos = EdGroup(Columns.Left, "DOSプロンプト初期パス");
    RadioDosFolder = OtherRadios(Dos, {"アクティブなファイルの存在するフォルダ", "カレントフォルダ", "固定"});
    // The radio buttons occupy rows 0 to 2, hence row 3. When no ChooseFolder function is set, the
    // empty string makes AddPathRow leave the edit alone.
    std::tie(EditDosFolder, BtnDosFolder) = AddPathRow(Dos, 3, [this](const QString& Start) {
        return ChooseFolder ? ChooseFolder(PromptFolderTitle(), Start) : QString();
    });
    BindRadios(RadioDosFolder, {0, 1, 2}, Prefs.FDosFolderSelect);
    BindText(EditDosFolder, Prefs.FDosFolder);
    // The path can be edited only while the third choice, the fixed folder, is selected.
    const auto DosEnable = [this] {
        EditDosFolder->setEnabled(RadioDosFolder[2]->isChecked());
        BtnDosFolder->setEnabled(RadioDosFolder[2]->isChecked());
    };
    for (QRadioButton* Radio : RadioDosFolder)
        connect(Radio, &QRadioButton::toggled, this, DosEnable);
    // The toggled signal comes only when a button changes state. Running the same update as part
    // of the fill sets the path row correctly even when the fill leaves the selection as it was.
    Bind(DosEnable, [] {});

    QGroupBox* Converter = EdGroup(Columns.Left, "xdoc2txtの位置");
    std::tie(EditXdoc2txt, BtnXdoc2txt) = AddPathRow(Converter, 0, [this](const QString& Start) {
        return ChooseProgram ? ChooseProgram(Start, EdText("xdoc2txt本体|xdoc2txt;xdoc2txt.exe"), QCoreApplication::applicationDirPath())
                             : QString();
    });
    BindText(EditXdoc2txt, Prefs.FXdoc2txtExe);

    QGroupBox* Watch = EdGroup(Columns.Right, "ファイル更新のチェック");
    EdLabel(Watch, "CPUアイドル時", 0);
    RadioWatch = {EdRadio(Watch, "時々する", 0, 1), EdRadio(Watch, "しない", 0, 2)};
    // The buttons are in the reverse order of the flag's values: true selects button 0 and false
    // selects button 1.
    Bind([this] { RadioWatch[Prefs.FWatch ? 0 : 1]->setChecked(true); }, [this] { Prefs.FWatch = RadioWatch[0]->isChecked(); });
    BindCheck(EdCheck(Watch, "アクティブ時にチェックする", 1, 0, 3), Prefs.FWatchAcitive);

    QGroupBox* Share = EdGroup(Columns.Right, "ファイルの排他制御");
    RadioShareMode = OtherRadios(Share, {"なにもしない", "他のアプリからの上書きを禁止する"});
    BindRadios(RadioShareMode, {0, 1}, Prefs.ShareMode);

    QGroupBox* Other = EdGroup(Columns.Right, "その他の設定");
    CheckSpritJoge = EdCheck(Other, "画面を左右に分割する", 0);
    // The box means the opposite of the flag: FSpritJoge true shows it unticked, and ticking it
    // stores false.
    Bind([this] { CheckSpritJoge->setChecked(!Prefs.FSpritJoge); }, [this] { Prefs.FSpritJoge = !CheckSpritJoge->isChecked(); });
    CheckClipboardHook = EdCheck(Other, "クリップボードの監視", 1);
    // Shows the current state in ClipboardHookActive rather than the stored preference. Nothing is
    // stored here because SaveClipboardHook needs the old preference to detect a change.
    Bind([this] { CheckClipboardHook->setChecked(ClipboardHookActive); }, [] {});
    CheckKidoExplorer = EdCheck(Other, "起動時にドライブを確認", 2);
    CheckKidoExplorer->setToolTip(
        EdText("Onにすると起動は遅くなりますが、フォルダメニューのマイコンピューターにショートカットを割り当てられます"));
    BindNamedCheck(CheckKidoExplorer, Prefs.FKidoExplorer, "FKidoExplorer");
    CheckViewSource = EdCheck(Other, "IEのソース表示に使用する", 3);
    // Without a loader path the box is hidden and unticked. The visibility has to be set first,
    // since the next line tests it. isHidden is used because isVisible would also be false while
    // the dialog or its page is not on screen.
    Bind([this] {
        CheckViewSource->setVisible(!GetLoaderPath().isEmpty());
        CheckViewSource->setChecked(!CheckViewSource->isHidden() && IsViewSourceEditor());
    }, [] {});
    BindCheck(EdCheck(Other, "最近使ったファイルに追加", 4), Prefs.FSystemRecentDoc);
    BindCheck(EdCheck(Other, "「文字のカウント」を自動実行", 5), Prefs.FWideCountNow);
    BindCheck(EdCheck(Other, "マウスでアクティブにした直後は、キャレットを移動しない", 6), Prefs.FUseRestrictMouseDown);
    Columns.Left->addStretch();
    Columns.Right->addStretch();
    Layout->addStretch(1);
}

// Builds the folder places, history buttons, tab look and manual backup groups. The radio vectors
// of the three folder groups must be empty on entry, because the grid position of each button is
// worked out from the vector's size.
void TPagesDlg::BuildOtherPage2(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    const TEdColumns Columns = EdColumnsRow(Layout);

    // A stored -1 shows the program folder as 0 does.
    for (auto [Radios, Caption, Value] : {std::tuple{&RadioTemplateDir, "テンプレートフォルダの場所", &Prefs.FTemplateDirIchi},
                                          std::tuple{&RadioKeywordDir, "強調表示フォルダの場所", &Prefs.FKeywordDirIchi},
                                          std::tuple{&RadioMacroDir, "マクロフォルダの場所", &Prefs.FMacroDirIchi}}) {
        QGroupBox* Group = EdGroup(Columns.Left, Caption);
        // Two places to a row, to keep the page low.
        for (const char* Place : kFolderPlaces) {
            // Taken before the button is added: the three places get index 0, 1 and 2, which land
            // in row 0 column 0, row 0 column 1 and row 1 column 0.
            const int Index = static_cast<int>(Radios->size());
            Radios->push_back(EdRadio(Group, Place, Index / 2, Index % 2));
        }
        BindRadios(*Radios, {0, 1, 2}, *Value);
    }

    QGroupBox* Clear = EdGroup(Columns.Right, "検索・置換履歴のクリア");
    BtnClearFind = NewButton(Clear, EdText("検索語履歴のクリア"));
    BtnClearReplace = NewButton(Clear, EdText("置換語履歴のクリア"));
    BtnClearFiles = NewButton(Clear, EdText("ファイル履歴のクリア"));
    BtnClearFolders = NewButton(Clear, EdText("フォルダ履歴のクリア"));
    int Which = 0;
    for (TSpTBXMorvaButton* Button : {BtnClearFind, BtnClearReplace, BtnClearFiles, BtnClearFolders}) {
        EdGrid(Clear)->addWidget(Button, Which / 2, Which % 2);
        // Which is captured by value, so each button keeps its own number: 0 search terms, 1
        // replacements, 2 files, 3 folders. ClearHistoryClick depends on this order of the list
        // above.
        connect(Button, &QPushButton::clicked, this, [this, Which] { ClearHistoryClick(Which); });
        ++Which;
    }
    CheckClearHistoryOnExit = EdCheck(Clear, "終了時にすべての履歴をクリア", 2, 0, 2);
    BindCheck(CheckClearHistoryOnExit, Prefs.FClearHistoryOnExit);

    GroupTabs = EdGroup(Columns.Right, "画面切替タブ");
    ColorTabFont = NewColorButton(GroupTabs);
    ColorTabBack = NewColorButton(GroupTabs);
    EdLabel(GroupTabs, "文字色", 0, 0);
    EdGrid(GroupTabs)->addWidget(ColorTabFont, 0, 1);
    EdLabel(GroupTabs, "背景色", 0, 2);
    EdGrid(GroupTabs)->addWidget(ColorTabBack, 0, 3);
    BindColor(ColorTabFont, Prefs.FTabFontColor);
    BindColor(ColorTabBack, Prefs.FTabBackColor);
    BindCheck(EdCheck(GroupTabs, "アクティブなタブを強調", 1, 0, 4), Prefs.FTabStrong);
    BindCheck(EdCheck(GroupTabs, "タブにアイコンを表示", 2, 0, 4), Prefs.FTabIcon);
    EditTabByte = new TPrefsNumberField(GroupTabs, 1, 100, EdText("バイト以上は短縮表示"));
    EdGrid(GroupTabs)->addWidget(EditTabByte, 3, 0, 1, 2);
    EdLabel(GroupTabs, "バイト以上は短縮表示", 3, 2);
    BindNumber(EditTabByte, Prefs.FTabByte);
    CheckTabTop = EdCheck(GroupTabs, "タブを上部に表示", 4, 0, 4);
    BindCheck(CheckTabTop, Prefs.FTabTopMoto);

    QGroupBox* HandBackup = EdGroup(Columns.Right, "手動バックアップの動作");
    RadioHandBackup = OtherRadios(HandBackup, {"ファイル名に日付付加", "日付サブディレクトリ作成"});
    BindRadios(RadioHandBackup, {0, 1}, Prefs.FHandBackup);
    // These stretches must stay the last items of their columns: TQuPrefsForm inserts its own
    // groups at count() - 1, just ahead of them.
    Columns.Left->addStretch();
    Columns.Right->addStretch();
    OtherPage2Main = Columns.Left;
    OtherPage2Side = Columns.Right;
    Layout->addStretch(1);
}

// ---- Steps of the save that act beyond storing values --------------------------------------------

void TPagesDlg::SaveViewSourceEditor() {
    // A hidden box means that there was no loader path at the fill; its unticked state is then no
    // choice of the user, and the registration is left alone.
    if (!CheckViewSource->isHidden())
        SetViewSourceEditor(CheckViewSource->isChecked());
}

// The template and macro folders are made where missing; the user colouring schemes are read again
// only when their folder moved.
void TPagesDlg::SaveDataFolders() {
    // Compares the value in Prefs, so the radio buttons must have been stored before this runs.
    // Updating KeywordDirAtLoad afterwards keeps a second save in the same dialog from reading the
    // schemes again.
    if (Prefs.FKeywordDirIchi != KeywordDirAtLoad) {
        LoadUserFountains();
        KeywordDirAtLoad = Prefs.FKeywordDirIchi;
    }
    EnsureTemplateFolder();
    EnsureMacroFolder();
}

// Joins or leaves the clipboard chain only when the box differs from the stored preference. With
// the preference on and the box unticked, the chain is left and the preference turned off; a
// further save then finds both equal and returns early, so the chain is not joined or left twice.
void TPagesDlg::SaveClipboardHook() {
    ClipboardHookActive = CheckClipboardHook->isChecked();
    if (ClipboardHookActive == Prefs.FClipboardHook)
        return;
    if (ClipboardHookActive)
        JoinClipboardChain();
    else
        LeaveClipboardChain();
    Prefs.FClipboardHook = ClipboardHookActive;
}
