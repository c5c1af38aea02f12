// The page " 画 面 " of the preferences dialog: the window kinds, window shade, the main window's place,
// size and start state, the title, the exit processing and the main toolbar.
#include "settings/dialogs/Prefs.h"

#include "base/forms/BasicForm.h"
#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/dialogs/PrefsLayout.h"
#include "settings/PrefsVariables.h"
#include "base/controls/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The rectangle spanning all screens of the virtual desktop. Without a primary screen a fixed 1024
// by 768 is used, so callers always get a usable size for their ranges.
QRect ScreenPageVirtualScreen() {
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? Screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

// The start-state entries that fix neither place nor size.
bool StartsMinimisedOrMaximised(int Entry) { return Entry == 1 || Entry == 2; }

} // namespace

// Fills two columns with groups and connects the boxes that depend on one another. Several groups
// are kept in members so that derived dialogs can add to them or hide them. The hidden controls
// still exist and, where bound, are still filled and stored.
void TPagesDlg::BuildScreenPage(QWidget* Page) {
    auto* Layout = new QVBoxLayout(Page);
    const TEdColumns Columns = EdColumnsRow(Layout);

    GroupTaskbar = EdGroup(Columns.Left, "タスクバー・画面設定");
    CheckNeoSDI = EdCheck(GroupTaskbar, "各画面をタスクバーに表示", 0);
    CheckTabEditor = EdCheck(GroupTaskbar, "ファイル毎に画面を作成しない", 1);
    CheckTabButton = EdCheck(GroupTaskbar, "親画面の切替をボタン", 2);
    CheckTabButton->hide();
    BindCheck(CheckNeoSDI, Prefs.FNeoSDI);
    BindCheck(CheckTabEditor, Prefs.FTabEditor);
    BindCheck(CheckTabButton, Prefs.FTabButton);
    // toggled also reports changes made by code, which keeps the dependent boxes right during a
    // fill. The tabbed-window box below uses clicked instead, because its handler may ask a
    // question that belongs only to a user's click.
    connect(CheckNeoSDI, &QCheckBox::toggled, this, [this] { UpdateScreenDependencies(); });
    connect(CheckTabEditor, &QCheckBox::clicked, this, [this] { TabEditorClicked(); });

    GroupClientControl = EdGroup(Columns.Left, "最大最小化設定");
    CheckClientControlAll = EdCheck(GroupClientControl, "すべての画面をリサイズ", 0);
    CheckClientControlAllMin = EdCheck(GroupClientControl, "最小化時を含む", 1);
    CheckClientControlAllReturn = EdCheck(GroupClientControl, "最小化からの復帰時を含む", 2);
    BindCheck(CheckClientControlAll, Prefs.FClientControlAll);
    BindCheck(CheckClientControlAllMin, Prefs.FClientControlAllMin);
    BindCheck(CheckClientControlAllReturn, Prefs.FClientControlAllReturn);
    connect(CheckClientControlAll, &QCheckBox::toggled, this, [this] { UpdateScreenDependencies(); });

    GroupShade = EdGroup(Columns.Left, "ウインドウシェード");
    CheckShade = EdCheck(GroupShade, "有効", 0);
    CheckShadeOnly = EdCheck(GroupShade, "アクティブ画面のみ", 1);
    CheckShadeBtn = EdCheck(GroupShade, "タイトルバーにボタン", 2);
    // Hidden on the common page; TQuPrefsForm shows it again in its constructor.
    CheckShadeBtn->hide();
    BindCheck(CheckShade, Prefs.FWindowShade);
    BindCheck(CheckShadeOnly, Prefs.FWindowShadeOnly);
    BindCheck(CheckShadeBtn, Prefs.FWindowShadeBtn);
    connect(CheckShade, &QCheckBox::toggled, this, [this] { UpdateShadeControls(); });

    BuildScreenPlacement(Columns.Left);

    GroupCaption = EdGroup(Columns.Right, "タイトルバーのファイル名");
    RadioCaption = {EdRadio(GroupCaption, "フルパス", 0), EdRadio(GroupCaption, "アクティブ時のみフルパス", 1),
                    EdRadio(GroupCaption, "ファイル名", 2)};
    CheckDefaultShortName = EdCheck(GroupCaption, "ファイル名が長い時に短縮", 3);
    BindRadios(RadioCaption, {0, 1, 2}, Prefs.FCaption);
    BindCheck(CheckDefaultShortName, Prefs.FDefaultShortName);

    GroupExitAll = EdGroup(Columns.Right, "全て閉じた時");
    ComboExitAll = EdList(GroupExitAll, {"終了", "タスクトレイに格納"}, 0, 0);
    GroupExitAll->hide();
    GroupExit = EdGroup(Columns.Right, "終了時の処理");
    EdLabel(GroupExit, "終了処理", 0);
    // The two exit selectors get no binding here. TQuPrefsForm fills them in LoadExitControls and
    // translates the style in SaveExitStyle, as its entry numbers differ from the stored styles.
    ComboExitStyle = EdList(GroupExit, {"終了", "都度処理を選択する", "閉じてタスクトレイに格納", "タスクトレイに格納"}, 0);
    EdLabel(GroupExit, "デフォルトボタン", 1);
    ComboExitButton = EdList(GroupExit, {"終了", "閉じて格納", "格納"}, 1);
    // A default button matters only for entry 1, where the user is asked each time; with the other
    // entries the selector is disabled.
    connect(ComboExitStyle, &QComboBox::currentIndexChanged, this, [this](int Index) { ComboExitButton->setEnabled(Index == 1); });

    GroupOtherScreen = EdGroup(Columns.Right, "その他の画面設定");
    CheckShowMainToolbar = EdCheck(GroupOtherScreen, "メインツールバー表示", 0);
    BindCheck(CheckShowMainToolbar, Prefs.FShowMainToolbar);

    GroupTaskbar7 = EdGroup(Columns.Right, "Windows 7タスクバー機能");
    CheckTaskbarWindows = EdCheck(GroupTaskbar7, "サムネイル表示", 0);
    CheckOverlayIcon = EdCheck(GroupTaskbar7, "オーバーレイアイコン", 1);
    // The thumbnails box is never filled: it starts unchecked.
    Bind([] {}, [this] { Prefs.FTaskbarWindows = CheckTaskbarWindows->isChecked(); });
    BindCheck(CheckOverlayIcon, Prefs.FOverlayIcon);
    GroupTaskbar7->hide();
    Columns.Left->addStretch();
    Columns.Right->addStretch();
    // Has to remain the last item of the page layout: TQuPrefsForm inserts its additions directly
    // before it.
    Layout->addStretch(1);
}

// Builds the fields for position and size, the boxes that fix them, the start state and the button
// that copies the current window. In the names, Tate is the vertical value (top or height) and
// Yoko the horizontal one (left or width).
void TPagesDlg::BuildScreenPlacement(QVBoxLayout* Column) {
    QGroupBox* Place = EdGroup(Column, "表示位置");
    // The design ranges; the fill sets those of the virtual screen.
    EditIchiTate = new TPrefsNumberField(Place, -100, 2000, EdText("表示位置"));
    EditIchiYoko = new TPrefsNumberField(Place, -100, 2000, EdText("表示位置"));
    EditSizeTate = new TPrefsNumberField(Place, 0, 2000, EdText("サイズ"));
    EditSizeYoko = new TPrefsNumberField(Place, 0, 2000, EdText("サイズ"));
    EditIchiTate->SetPosition(0);
    EditIchiYoko->SetPosition(0);
    EditSizeTate->SetPosition(600);
    EditSizeYoko->SetPosition(800);
    CheckFixIchi = new QCheckBox(EdText("位置固定"), Place);
    CheckFixSize = new QCheckBox(EdText("サイズ固定"), Place);
    // One row of vertical and horizontal fields and the box that fixes them.
    const auto AddPlaceRow = [Place](int Row, const char* Caption, TPrefsNumberField* Tate, TPrefsNumberField* Yoko, QCheckBox* Fix) {
        EdLabel(Place, Caption, Row, 0);
        EdLabel(Place, "縦", Row, 1);
        EdGrid(Place)->addWidget(Tate, Row, 2);
        EdLabel(Place, "横", Row, 3);
        EdGrid(Place)->addWidget(Yoko, Row, 4);
        EdGrid(Place)->addWidget(Fix, Row, 5);
    };
    AddPlaceRow(0, "位置", EditIchiTate, EditIchiYoko, CheckFixIchi);
    AddPlaceRow(1, "サイズ", EditSizeTate, EditSizeYoko, CheckFixSize);
    ComboWindowState = new QComboBox(Place);
    ComboWindowState->addItems({EdText("指定なし"), EdText("常に最小で起動"), EdText("常に最大で起動")});
    EdGrid(Place)->addWidget(ComboWindowState, 2, 0, 1, 3);
    BtnCurrentSize = NewButton(Place, EdText("現在のサイズ取得"));
    // The start state spans columns 0 to 2 and the button columns 3 to 5. Column 6 holds nothing
    // and takes the spare width, which keeps the fields together on the left.
    EdGrid(Place)->addWidget(BtnCurrentSize, 2, 3, 1, 3);
    EdGrid(Place)->setColumnStretch(6, 1);
    // Registered ahead of the number bindings below, which put values into these fields. On a
    // virtual screen of 1920 by 1080 the vertical position may run from -100 to 1030, the
    // horizontal one from -100 to 1870, and the sizes up to 1080 and 1920.
    Bind([this] {
        const QRect Screen = ScreenPageVirtualScreen();
        EditIchiTate->SetRange(-100, Screen.height() - 50);
        EditIchiYoko->SetRange(-100, Screen.width() - 50);
        EditSizeTate->SetRange(0, Screen.height());
        EditSizeYoko->SetRange(0, Screen.width());
    }, [] {});
    BindNumber(EditIchiTate, Prefs.FIchiTate);
    BindNumber(EditIchiYoko, Prefs.FichiYoko);
    BindNumber(EditSizeTate, Prefs.FSizeTate);
    BindNumber(EditSizeYoko, Prefs.FSizeYoko);
    BindCheck(CheckFixIchi, Prefs.FFixIchi);
    BindCheck(CheckFixSize, Prefs.FFixSize);
    Bind([this] {
        // A stored state outside 0 to 2 is shown as entry 0, no fixed state. setCurrentIndex does
        // not emit activated, so the dependent boxes have to be updated by the explicit call that
        // follows.
        ComboWindowState->setCurrentIndex(Prefs.FWindowState >= 0 && Prefs.FWindowState <= 2 ? Prefs.FWindowState : 0);
        WindowStateChosen();
    }, [this] { Prefs.FWindowState = ComboWindowState->currentIndex(); });
    connect(CheckFixIchi, &QCheckBox::toggled, this, [this] { UpdateScreenDependencies(); });
    connect(CheckFixSize, &QCheckBox::toggled, this, [this] { UpdateScreenDependencies(); });
    connect(ComboWindowState, &QComboBox::activated, this, [this] { WindowStateChosen(); });
    connect(BtnCurrentSize, &QPushButton::clicked, this, [this] { TakeCurrentSize(); });
}

// Entries 1 and 2, minimised and maximised, untick and disable both fix boxes. Going back to entry
// 0 enables them and takes their ticks from Prefs, not from what was ticked before the change. The
// closing call is needed even if no tick changed, since the number fields also follow the enabled
// state of the boxes.
void TPagesDlg::WindowStateChosen() {
    const bool Fixed = !StartsMinimisedOrMaximised(ComboWindowState->currentIndex());
    CheckFixIchi->setChecked(Fixed && Prefs.FFixIchi);
    CheckFixSize->setChecked(Fixed && Prefs.FFixSize);
    CheckFixIchi->setEnabled(Fixed);
    CheckFixSize->setEnabled(Fixed);
    UpdateScreenDependencies();
}

// Copies the main window's outer rectangle, frame included, into the fields. A window at left 100,
// top 50, 800 wide and 600 high gives 50 and 100 for the position and 600 and 800 for the size.
// Nothing happens when there is no owner form.
void TPagesDlg::TakeCurrentSize() {
    const QWidget* Main = OwnerForm ? static_cast<const QWidget*>(OwnerForm.data()) : nullptr;
    if (!Main)
        return;
    const QRect Frame = Main->frameGeometry();
    EditIchiTate->SetPosition(Frame.top());
    EditIchiYoko->SetPosition(Frame.left());
    EditSizeTate->SetPosition(Frame.height());
    EditSizeYoko->SetPosition(Frame.width());
}

bool TPagesDlg::ConfirmTabEditor() {
    // The question quotes the box's own caption, so the two stay the same if the caption is
    // changed.
    const QString Question = EdText("「") + CheckTabEditor->text() + EdText("」を有効にすると、") + QStringLiteral("\r\n") +
                             EdText("「文字列比較画面の最大化」、「すべての画面をリサイズ」、「WindowShade」が無効になります。") +
                             QStringLiteral("\r\n\r\n\r\n") + EdText("処理を継続しますか?");
    // Any answer other than yes counts as a refusal.
    return ShowWarningYesCancel(this, QString(), QString(), Question) == mrYes;
}

void TPagesDlg::TabEditorClicked() {
    // Asks only after loading is complete and only when the box was just ticked. Taking the tick
    // back with setChecked does not emit clicked, so the question is not asked again.
    if (Loaded && CheckTabEditor->isChecked() && !ConfirmTabEditor())
        CheckTabEditor->setChecked(false);
    UpdateScreenDependencies();
}

// The boxes that follow the tabbed-window box, the taskbar box and the fix boxes; a box that becomes
// disabled is also unchecked.
void TPagesDlg::UpdateScreenDependencies() {
    // Unticking can emit toggled and so run UpdateScreenDependencies again from inside itself.
    // This ends by itself, because setChecked on a box that is already unticked emits nothing.
    const auto Follow = [](QCheckBox* Box, bool Enabled) {
        if (!Enabled)
            Box->setChecked(false);
        Box->setEnabled(Enabled);
    };
    // The order decides which box wins. If both the taskbar box and the tabbed-window box are
    // ticked, the tabbed one is cleared here, Tabbed then reads false, and the taskbar box stays.
    // At most one of the two is ticked afterwards.
    Follow(CheckTabEditor, !CheckNeoSDI->isChecked());
    const bool Tabbed = CheckTabEditor->isChecked();
    Follow(CheckNeoSDI, !Tabbed);
    Follow(CheckTabButton, Tabbed);
    // CheckDiffMax is made by BuildOtherPage1, so that page must also have been built before this
    // method runs.
    for (QCheckBox* Box : {CheckClientControlAll, CheckDiffMax, CheckShade})
        Follow(Box, !Tabbed);
    // Unlike the boxes handled by Follow, these two keep their ticks while disabled, so they
    // reappear as they were when the main box is ticked again.
    for (QCheckBox* Box : {CheckClientControlAllMin, CheckClientControlAllReturn})
        Box->setEnabled(CheckClientControlAll->isChecked());
    for (TPrefsNumberField* Field : {EditIchiTate, EditIchiYoko})
        Field->setEnabled(CheckFixIchi->isChecked() && CheckFixIchi->isEnabled());
    for (TPrefsNumberField* Field : {EditSizeTate, EditSizeYoko})
        Field->setEnabled(CheckFixSize->isChecked() && CheckFixSize->isEnabled());
    // Comes last because the shade controls depend on CheckShade, which may just have been
    // unticked or disabled above.
    UpdateShadeControls();
}
