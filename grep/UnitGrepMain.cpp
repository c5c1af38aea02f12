// The grep window's controls, their layout per tab, the theme, showing and closing.
#include "grep/UnitGrepMain.h"

#include "platform/FontSubstitutes.h"
#include "grep/GrepEncodings.h"
#include "grep/GrepHistoryBox.h"
#include "platform/InstanceChannel.h"
#include "grep/GrepDialogs.h"
#include "grep/GrepResultActions.h"
#include "grep/GrepThemedControls.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "platform/OnigLibrary.h"
#include "platform/RegistryStartCheck.h"
#include "base/system/StringHelpers.h"
#include "base/windows/AppWindowStyle.h"
#include "base/windows/MonitorMenu.h"
#include "base/system/VersionTexts.h"
#include "base/controls/TabControl.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeFonts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QDir>

namespace {

// Pixel measures shared by LayoutUpper. Labels start at 8 and boxes at 128, so a label is 128 - 8
// - 4 = 116 wide and leaves a gap of 4 before its box; rows follow one another every 28 pixels,
// around boxes 24 high.
constexpr int kLabelLeft = 8;
constexpr int kBoxLeft = 128;
constexpr int kRowHeight = 28;
constexpr int kButtonWidth = 96;

// The file version of the program's version strings.
QString ProgramVersion() { return LocaleSJISToWide(GetVersionInfoText(QStringLiteral("FileVersion"))); }

} // namespace

// The order matters: FConditions is made in the initialiser list because the driver and the result
// actions are built on it, and CreateControls runs before both because the result actions take the
// grid by reference. The stored window settings come last, since they select an entry of a list
// that CreateControls fills.
TFormSift5::TFormSift5(const QStringList& Arguments, QWidget* Parent)
    : TPinlBasicForm(Parent), FConditions(std::make_unique<TGrepConditions>()), FArguments(Arguments) {
    SetAppWindowStyle(this);
    setWindowTitle(QStringLiteral("MorvaSift7"));
    CreateControls();
    ShowError = [this](const QString& Text) { ShowGrepError(this, Text); };
    ConfirmOkCancel = [this](const QString& Text) { return ConfirmGrepRun(this, Text); };
    FDriver = std::make_unique<TGrepDriver>(*FConditions, FHost, FHistories);
    FResultActions = std::make_unique<TGrepResultActions>(*MorvaTBXStrGridResult, *FConditions);
    ConnectDriver();
    ConnectControls();
    ConnectResultActions();

    // The place of the window: maximised, or the stored rectangle kept inside the work area's edges.
    const TGrepWindowSettings settings = LoadGrepWindowSettings();
    // Without a primary screen the pointer is null, and a work area of 1024 x 768 at the origin
    // stands in for it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const TGrepWindowPlacement placement =
        GrepWindowPlacement(settings, screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    if (placement.Maximized) {
        setWindowState(Qt::WindowMaximized);
    } else {
        resize(placement.Geometry.size());
        move(placement.Geometry.topLeft());
    }
    // TabCount is a position in the list 2, 3, 4, 6, 8 and not a width: a stored 3 selects "6". A
    // position outside 0 to 4 leaves the box as CreateUpperControls made it.
    if (settings.TabCount >= 0 && settings.TabCount < ComboBoxTabCount->count())
        ComboBoxTabCount->setCurrentIndex(settings.TabCount);
}

// The child widgets are deleted by the base class's destructor, after this body has run, so the
// grid and the boxes still exist while the three objects released here let go of them.
TFormSift5::~TFormSift5() {
    // The driver's work editor and walker go before the controls its host reaches.
    FServer.reset();
    FResultActions.reset();
    FDriver.reset();
}

// ---- Making the controls

void TFormSift5::CreateControls() {
    // Stacks the window from top to bottom: tab row, upper panel, result toolbar, splitter, status
    // line. The controls get their texts and parents here, while their places in the upper panel
    // come from LayoutUpper and the entries of the encoding lists from FillLists.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* tabRow = new QWidget(central);
    auto* tabLayout = new QHBoxLayout(tabRow);
    tabLayout->setContentsMargins(4, 4, 4, 0);
    // The order of the captions fixes the mode numbers, 0 to 5, that ActiveMode returns and
    // SpTBXTabSet1ActiveTabChange compares with. A caption moved or inserted shifts the modes
    // after it. The doubled && draws a single & instead of marking a shortcut letter.
    SpTBXTabSet1 = new TSpTBXTabToolbar(tabRow);
    for (const char* caption : {"GrepOnly", "Grep&&Replace", "行削除", "文字コード変換", "インデント変換", "行末Trim"})
        SpTBXTabSet1->addTab(QString::fromUtf8(caption));
    SpTBXTabSet1->setExpanding(false);
    SpTBXTabSet1->setElideMode(Qt::ElideNone);
    SpTBXTabSet1->setFocusPolicy(Qt::NoFocus);
    LBlVersion = new QLabel(tabRow);
    BtnTheme = new QToolButton(tabRow);
    BtnTheme->setText(QStringLiteral("▽"));
    BtnTheme->setPopupMode(QToolButton::InstantPopup);
    BtnTheme->setAutoRaise(true);
    ThemeMenu = new QMenu(BtnTheme);
    BtnTheme->setMenu(ThemeMenu);
    tabLayout->addWidget(SpTBXTabSet1);
    tabLayout->addStretch(1);
    tabLayout->addWidget(LBlVersion);
    tabLayout->addWidget(BtnTheme);
    column->addWidget(tabRow);

    // The panel has no layout of its own: LayoutUpper sets the geometry of its children and gives
    // it a fixed height for the current mode.
    UpperPanel = new QWidget(central);
    column->addWidget(UpperPanel);
    CreateUpperControls();

    // Has to run before the next two lines, which put the toolbar and the splitter it makes into
    // the column. They are made as children of the window and pass to the central widget when the
    // layout takes them.
    CreateLowerControls();
    column->addWidget(ResultToolbar);
    // The stretch of 1 sends spare height to the splitter; the other rows keep the height they ask
    // for.
    column->addWidget(ResultSplitter, 1);
    auto* statusLine = new TGrepStatusLine(central);
    LabelMsg = statusLine->Label();
    column->addWidget(statusLine);
    setCentralWidget(central);
}

// Makes the controls of all six modes at once in the same panel. Which of them show is decided per
// tab in SpTBXTabSet1ActiveTabChange, so a control added here also needs a place in LayoutUpper
// and, unless it belongs to every mode, an entry there.
void TFormSift5::CreateUpperControls() {
    QWidget* panel = UpperPanel;
    const auto label = [panel](const char* Text) {
        auto* item = new QLabel(QString::fromUtf8(Text), panel);
        return item;
    };
    const auto historyBox = [panel] {
        auto* box = new TGrepHistoryBox(panel);
        box->setEditable(true);
        // Pressing Enter in the box must not add the typed text to its list, because the entries
        // come from the stored histories alone.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The history is offered in a list under the box, never written into what is being typed:
        // a mask completed in place would widen the run to files the user did not ask for.
        box->completer()->setCompletionMode(QCompleter::PopupCompletion);
        box->setMaxVisibleItems(10);
        box->setFont(QFont(SubstituteFontFamily(QStringLiteral("Tahoma")), box->font().pointSize()));
        return box;
    };
    const auto list = [panel](std::initializer_list<const char*> Items) {
        auto* box = new QComboBox(panel);
        for (const char* item : Items)
            box->addItem(QString::fromUtf8(item));
        return box;
    };
    const auto button = [panel](const char* Text) { return new QPushButton(QString::fromUtf8(Text), panel); };
    const auto check = [](QWidget* Parent, const char* Text) { return new QCheckBox(QString::fromUtf8(Text), Parent); };

    LabelDir = label("検索ディレクトリ(&D)");
    ComboBoxDir = historyBox();
    TBXButton2 = button("...");
    LabelFindStr = label("検索文字列(&G)");
    ComboBoxFindStr = historyBox();
    SpeedButtonRegHelp = button("?");
    LabelFile = label("ファイル名(&N)");
    ComboBoxFile = historyBox();
    SpeedButtonHelp = button("?");
    LabelEncodeFrom = label("読込文字コード(&O)");
    ComboBoxEncodeFrom = list({});
    ChkUTF7 = check(panel, "UTF7を自動判別");

    TBXMorvaPrefsPanelGrep = new QGroupBox(QStringLiteral("オプション"), panel);
    CheckBoxSub = check(TBXMorvaPrefsPanelGrep, "サブフォルダを含める(&U)");
    CheckBoxSub->setChecked(true);
    // The check box has no caption because the depth box stands between it and its text: the line
    // reads check box, depth, LabelKaiso. The label's buddy is the check box, so Alt+K reaches
    // that and not the depth box.
    CheckBoxKaiso = check(TBXMorvaPrefsPanelGrep, "");
    ComboBoxKaiso = new QComboBox(TBXMorvaPrefsPanelGrep);
    // The entry at position n stands for depth n + 1: position 0 is "1" and position 7 is "8".
    for (int depth = 1; depth <= 8; ++depth)
        ComboBoxKaiso->addItem(QString::number(depth));
    LabelKaiso = new QLabel(QStringLiteral("階層下まで(&K)"), TBXMorvaPrefsPanelGrep);
    LabelKaiso->setBuddy(CheckBoxKaiso);
    CheckBoxKubetu = check(TBXMorvaPrefsPanelGrep, "大文字小文字の区別(&C)");
    CheckBoxWord = check(TBXMorvaPrefsPanelGrep, "単語単位で検索(&W)");
    CheckBoxRegexp = check(TBXMorvaPrefsPanelGrep, "正規表現(&E)");
    CheckBoxBackup = check(TBXMorvaPrefsPanelGrep, "バックアップ作成(&B)");

    LabelReplaceStr = label("置換文字列(&P)");
    ComboBoxReplaceStr = historyBox();
    LabelDelete = label("削除条件(&L)");
    ComboBoxDelete = list({"検索文字列を含む行を削除", "検索文字列を含まない行を削除"});
    LabelEncodeTo = label("変換後文字コード(&A)");
    ComboBoxEncodeTo = list({});
    ComboBoxCRLFTo = list({});
    RadioTabToSP = new QRadioButton(QStringLiteral("タブインデントをスペース(&T)"), panel);
    RadioSPToTab = new QRadioButton(QStringLiteral("スペースインデントをタブ(&S)"), panel);
    // Each choice is a group of its own: the indentation pair, and the trim choice alone.
    auto* indentChoice = new QButtonGroup(panel);
    indentChoice->addButton(RadioTabToSP);
    indentChoice->addButton(RadioSPToTab);
    RadioTabToSP->setChecked(true);
    LabelTabCount = label("タブ幅(&H)");
    ComboBoxTabCount = list({"2", "3", "4", "6", "8"});
    RadioLastTrim = new QRadioButton(QStringLiteral("行末のタブ・スペース削除"), panel);
    (new QButtonGroup(panel))->addButton(RadioLastTrim);
    // Radio buttons with the same parent exclude one another unless they are in button groups.
    // Without its own group, checking this one would clear RadioTabToSP, which was checked above.
    RadioLastTrim->setChecked(true);
    LabelDir->setBuddy(ComboBoxDir);
    LabelFindStr->setBuddy(ComboBoxFindStr);
    LabelFile->setBuddy(ComboBoxFile);
    LabelEncodeFrom->setBuddy(ComboBoxEncodeFrom);
    LabelReplaceStr->setBuddy(ComboBoxReplaceStr);
    LabelDelete->setBuddy(ComboBoxDelete);
    LabelEncodeTo->setBuddy(ComboBoxEncodeTo);
    LabelTabCount->setBuddy(ComboBoxTabCount);

    ButtonSearch = button("検索開始(&F)");
    ButtonStop = button("停止(&X)");
    TBXButtonShiborikomi = button("絞込検索(&S)");
    TBXButtonShiborikomi->setToolTip(QStringLiteral("ファイル単位で絞り込み検索"));
    ButtonReplace = button("置換開始(&R)");
    ButtonDelete = button("削除開始");
    // The loop variable is a reference to the pointer, so the new buttons land in the
    // ButtonConvert array; with a plain copy the array would stay unset. The three serve modes 3,
    // 4 and 5 in that order.
    for (QPushButton*& convert : ButtonConvert)
        convert = button("変換開始");
    ButtonHistoryClear = button("履歴クリア");
    for (QPushButton* start : {ButtonSearch, ButtonReplace, ButtonDelete, ButtonConvert[0], ButtonConvert[1],
                               ButtonConvert[2]})
        start->setAutoDefault(false);
}

// Makes the result toolbar, and the splitter with the grid above the preview. CreateControls
// places both in the window's column afterwards.
void TFormSift5::CreateLowerControls() {
    ResultToolbar = new QToolBar(this);
    ResultToolbar->setMovable(false);
    ComboBoxFileType = new QComboBox(ResultToolbar);
    ComboBoxFileType->addItems(ResultListEntries());
    // The name goes on the action that addWidget returns, not on the box, because FormShow walks
    // the toolbar's actions and switches them by name. A name ending in "Sub" takes part in that;
    // the spacer and the version label have no name and are left alone.
    ResultToolbar->addWidget(ComboBoxFileType)->setObjectName(QStringLiteral("FileTypeSub"));
    // Each item names its action; the toolbar shows the short caption, the grid's pop-up menu the
    // action's own.
    const auto item = [this](const char* Name, const char* Caption, const char* ShortCaption, const char* Hint) {
        QAction* action = ResultToolbar->addAction(QString::fromUtf8(Caption));
        action->setObjectName(QString::fromUtf8(Name));
        action->setIconText(QString::fromUtf8(ShortCaption));
        action->setToolTip(QString::fromUtf8(Hint));
        return action;
    };
    item("EditorSub", "出力", "出力", "エディタに出力");
    QAction* csv = item("CSVSub", "CSVで保存", "CSV", "カンマ切りテキストで保存");
    QAction* tsv = item("TSVSub", "TSVで保存", "TSV", "タブ切りテキストで保存");
    ResultToolbar->addWidget(new TTBXMorvaAutoWidthItem(ResultToolbar));
    LabelRegexVersion = new TTBXMorvaLabel(ResultToolbar);
    ResultToolbar->addWidget(LabelRegexVersion);

    ResultSplitter = new QSplitter(Qt::Vertical, this);
    MorvaTBXStrGridResult = new TMorvaUnicodeStrGridGrep(ResultSplitter);
    // The grid's pop-up menu: the two copies, with their keys while the grid has the focus, and the
    // two saves of the toolbar.
    const auto copy = [this](const char* Name, const char* Caption, const QKeySequence& Keys) {
        auto* action = new QAction(QString::fromUtf8(Caption), MorvaTBXStrGridResult);
        action->setObjectName(QString::fromUtf8(Name));
        action->setShortcut(Keys);
        // The keys work while the grid itself has the focus, so Ctrl+C in an edit box or in the
        // preview keeps its usual meaning there.
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    ActionEditCopy2 = copy("EditCopy2", "ファイル名をコピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C));
    ActionEditCopyPath = copy("EditCopyPath", "フルパスをコピー(&P)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    auto* separator = new QAction(MorvaTBXStrGridResult);
    separator->setSeparator(true);
    // The pop-up menu is built from the grid's own actions, in this order. The two saves are the
    // very actions of the toolbar, so disabling one there greys it in the menu too.
    MorvaTBXStrGridResult->addActions({ActionEditCopy2, ActionEditCopyPath, separator, csv, tsv});
    MorvaTBXStrGridResult->setContextMenuPolicy(Qt::ActionsContextMenu);
    MorvaTBXStrGridResult->setFont(QFont(SubstituteFontFamily(QStringLiteral("Tahoma")), 9));
    PreviewEditor = new TMorvaEditorExGrep(ResultSplitter);
    PreviewEditor->SetReadOnly(true);
    PreviewEditor->Leftbar()->SetVisible(true);
    PreviewEditor->Leftbar()->SetShowNumber(true);
    PreviewEditor->Caret()->SetTabSpaceCount(4);
    PreviewEditor->setFocusPolicy(Qt::ClickFocus);
    QFont previewFont(SubstituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    previewFont.setPixelSize(12);
    PreviewEditor->setFont(previewFont);
    PreviewEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both widgets already joined the splitter when they were made as its children. Adding them
    // again settles the order, grid at 0 and preview at 1, on which the stretch factors below and
    // the sizes in FormShow rely.
    ResultSplitter->addWidget(MorvaTBXStrGridResult);
    ResultSplitter->addWidget(PreviewEditor);
    ResultSplitter->setStretchFactor(0, 3);
    ResultSplitter->setStretchFactor(1, 2);
    FolderDlg1 = new TFolderDlg(this);
    FolderDlg1->Title = QStringLiteral("検索開始位置設定");
    FHint = new TThemeHintWindow(this);
}

// The target list is the first kAutoReadIndex entries of the reading list, so a position below
// kAutoReadIndex means the same encoding in both boxes. The entry at kAutoReadIndex, preselected
// for reading, is left out of the targets; kShiftJISTargetIndex therefore has to stay below it.
void TFormSift5::FillLists() {
    ComboBoxEncodeFrom->addItems(GrepEncodingEntries());
    ComboBoxEncodeFrom->setCurrentIndex(kAutoReadIndex);
    ComboBoxEncodeTo->addItems(GrepEncodingEntries().mid(0, kAutoReadIndex));
    ComboBoxEncodeTo->setCurrentIndex(kShiftJISTargetIndex);
    ComboBoxCRLFTo->addItems(GrepLineEndEntries());
    ComboBoxCRLFTo->setCurrentIndex(0);
}

// ---- Creation, defaults and the first show

void TFormSift5::FormCreated() {
    TPinlBasicForm::FormCreated();
    // Told over the window once it is up. The editor may start later on what this start leaves: a
    // damaged file is replaced below, so that it is told once, by whichever program met it first.
    const QStringList settingsFiles = CheckSettingsFilesAtStart();
    // The zero timer runs once the event loop is reached. The texts are captured by value because
    // the local list is gone by then, and with the window as context the call is dropped if the
    // window is destroyed first.
    if (!settingsFiles.isEmpty())
        QTimer::singleShot(0, this, [this, settingsFiles] {
            for (const QString& text : settingsFiles)
                ShowError(text);
        });
    // The tab set is painted once the window has been shown.
    SpTBXTabSet1->setUpdatesEnabled(false);
    FDriver->ProgramFolder = QCoreApplication::applicationDirPath() + u'/';
    FGrepOnly = false;
    // Called directly to set up the controls for the first tab, as no tab has been clicked yet.
    SpTBXTabSet1ActiveTabChange(0);
    FillLists();
    // A missing regular-expression library only leaves the label empty.
    if (const TOnigLibrary* library = TOnigLibrary::Get(); library && library->Version)
        LabelRegexVersion->setText(QStringLiteral("Oniguruma ") + QString::fromLatin1(library->Version()));
    ApplyTheme(ReadEditorThemeName());
    FHistories.LoadAllHistories();
    EndSettingsFilesStart();
    // The box is found by the address of the list handed in; a list that is none of the first
    // three is taken as the replace history. A further history would need its own case here, or it
    // would fill the replace box.
    FHistories.FillHistoryBoxes([this](const TTBXMRUList& List, const QStringList& Items) {
        QComboBox* box = &List == &FHistories.MRUString ? ComboBoxFindStr
                         : &List == &FHistories.MRUDir  ? ComboBoxDir
                         : &List == &FHistories.MRUFile ? ComboBoxFile
                                                        : ComboBoxReplaceStr;
        box->clear();
        box->addItems(Items);
        // Adding entries to an empty combo box selects the first one and copies it into the edit
        // field. Clearing the selection and the text makes the boxes start out blank with their
        // history behind them.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    });
    // Opening a box's list reads its history again; what is typed in the box stays.
    for (const auto& [box, list] :
         {std::pair{ComboBoxFindStr, &FHistories.MRUString}, std::pair{ComboBoxDir, &FHistories.MRUDir},
          std::pair{ComboBoxFile, &FHistories.MRUFile}, std::pair{ComboBoxReplaceStr, &FHistories.MRUReplace}})
        if (auto* history = dynamic_cast<TGrepHistoryBox*>(box))
            history->OnDropDown = [this, history, list = list] {
                // The typed text is saved first because clear() empties the edit field along with
                // the list. With "abc" typed, the list is rebuilt, the entry selected by addItems
                // is dropped again, and "abc" is put back.
                const QString typed = history->currentText();
                history->clear();
                history->addItems(FHistories.DropDownItems(*list));
                history->setCurrentIndex(-1);
                history->setEditText(typed);
            };
    StartHandOverServer();
    // A start without arguments passes the program's own path instead, so SetGrepArguments gets at
    // least one entry.
    SetGrepArguments(FArguments.isEmpty() ? QStringList{QCoreApplication::applicationFilePath()} : FArguments,
                     QDir::currentPath());
    ApplyWindowDefaults();
}

void TFormSift5::ApplyWindowDefaults() {
    ApplyTheme(CurrentTheme().Name());
    LBlVersion->setText(QStringLiteral("ver ") + ProgramVersion());
    setWindowTitle(QStringLiteral("MorvaSift7"));
    ComboBoxFileType->setCurrentIndex(2);
    MorvaTBXStrGridResult->setColumnWidth(TMorvaUnicodeStrGridGrep::rcFolder, 0);
    // The folder and byte-column cells are hidden but stay in the rows, where code can still read
    // them: FullPath, for one, needs the folder.
    MorvaTBXStrGridResult->setColumnHidden(TMorvaUnicodeStrGridGrep::rcFolder, true);
    MorvaTBXStrGridResult->setColumnHidden(TMorvaUnicodeStrGridGrep::rcColumn, true);
    setAcceptDrops(true);
}

// Show events come again whenever the window is hidden and shown, so FShownOnce limits the
// first-show work to one run. It is set before FormShow, which keeps a nested show event from
// starting that work twice. The tab set's painting, switched off in FormCreated, is switched on at
// the end.
void TFormSift5::showEvent(QShowEvent* Event) {
    TPinlBasicForm::showEvent(Event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    FormShow();
    SpTBXTabSet1->setUpdatesEnabled(true);
    SpTBXTabSet1->update();
}

void TFormSift5::FormShow() {
    LayoutUpper();
    // The floor of 200 gives usable sizes even if the splitter has hardly any height yet: 200
    // splits into 120 and 80, and 500 into 300 and 200, the same 3 to 2 as the stretch factors.
    const int lower = std::max(ResultSplitter->height(), 200);
    ResultSplitter->setSizes({lower * 3 / 5, lower * 2 / 5});
    MorvaTBXStrGridResult->ClearResults();
    // The result toolbar waits for the first run, except the editor output.
    for (QAction* item : ResultToolbar->actions())
        if (item->objectName().endsWith(u"Sub"))
            item->setEnabled(item->objectName() == u"EditorSub");
    BuildThemeMenu();
    UpdateButtonState();
    // A first focus chosen before the window was shown wins over the search for an empty box.
    if (FFirstFocus)
        FFirstFocus->setFocus();
    else
        FocusFirstEmptyBox();
}

// Goes through folder, find text and file mask in that order. isHidden asks whether the control
// itself was hidden, as the find box is in modes 3 to 5, so the focus does not go to a box the
// current tab lacks. When the boxes shown are all filled, the focus stays where it is.
void TFormSift5::FocusFirstEmptyBox() {
    for (QComboBox* box : {ComboBoxDir, ComboBoxFindStr, ComboBoxFile}) {
        if (!box->isHidden() && box->currentText().isEmpty()) {
            box->setFocus();
            return;
        }
    }
}

// ---- Layout

void TFormSift5::SpTBXTabSet1ActiveTabChange(int Mode) {
    // Each control that depends on the mode stands in exactly one of the calls below, because a
    // second call would overrule the first. Controls in none of them, such as the folder and mask
    // boxes, show in every mode.
    const auto show = [](std::initializer_list<QWidget*> Controls, bool Shown) {
        for (QWidget* control : Controls)
            control->setVisible(Shown);
    };
    show({LabelFindStr, ComboBoxFindStr, SpeedButtonRegHelp, ButtonSearch, CheckBoxKubetu, CheckBoxWord, CheckBoxRegexp},
         Mode <= 2);
    show({TBXButtonShiborikomi}, Mode == 0);
    show({CheckBoxBackup}, Mode >= 1);
    show({LabelReplaceStr, ComboBoxReplaceStr, ButtonReplace}, Mode == 1);
    show({ComboBoxDelete, LabelDelete, ButtonDelete}, Mode == 2);
    show({ComboBoxEncodeTo, ComboBoxCRLFTo, LabelEncodeTo, ButtonConvert[0]}, Mode == 3);
    show({RadioTabToSP, RadioSPToTab, ComboBoxTabCount, LabelTabCount, ButtonConvert[1]}, Mode == 4);
    show({RadioLastTrim, ButtonConvert[2]}, Mode == 5);
    // Follows the visibility changes. LayoutUpper takes the mode from the tab set and not from
    // Mode, so the tab must already be the current one when this handler runs.
    LayoutUpper();
    UpdateButtonState();
}

// Works inwards from the right edge. For a panel 800 wide the buttons start at 700, the folder
// button at 668, and the folder box is 668 - 4 - 128 = 536 wide. Below 600 the places stay as for
// 600: the right side is cut off, and the boxes do not shrink further.
void TFormSift5::LayoutUpper() {
    const int mode = ActiveMode();
    const int width = std::max(UpperPanel->width(), 600);
    const int buttonLeft = width - 4 - kButtonWidth;
    const int folderButtonLeft = buttonLeft - 4 - 28;
    const int boxWidth = folderButtonLeft - 4 - kBoxLeft;
    // Rows 0 to 4 begin at 8, 36, 64, 92 and 120.
    const auto row = [](int Index) { return 8 + Index * kRowHeight; };
    const auto place = [](QWidget* Control, int X, int Y, int W, int H = 24) { Control->setGeometry(X, Y, W, H); };

    // The labels are 18 high and sit 3 pixels below the row's top, which centres them on the
    // 24-pixel boxes.
    place(LabelDir, kLabelLeft, row(0) + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxDir, kBoxLeft, row(0), boxWidth);
    place(TBXButton2, folderButtonLeft, row(0), 28);
    place(ButtonSearch, buttonLeft, row(0), kButtonWidth);
    // The find, mask and replace boxes end 60 pixels before the folder box; their "?" 2 pixels after.
    const int shortWidth = boxWidth - 60;
    place(LabelFindStr, kLabelLeft, row(1) + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxFindStr, kBoxLeft, row(1), shortWidth);
    place(SpeedButtonRegHelp, kBoxLeft + shortWidth + 2, row(1), 24);
    place(ButtonStop, buttonLeft, row(1), kButtonWidth);
    place(LabelFile, kLabelLeft, row(2) + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxFile, kBoxLeft, row(2), shortWidth);
    place(SpeedButtonHelp, kBoxLeft + shortWidth + 2, row(2), 24);
    place(TBXButtonShiborikomi, buttonLeft, row(2), kButtonWidth);
    place(LabelEncodeFrom, kLabelLeft, row(3) + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxEncodeFrom, kBoxLeft, row(3), 220);
    place(ChkUTF7, kBoxLeft + 232, row(3) + 2, 160, 20);
    place(ButtonHistoryClear, buttonLeft, row(3), kButtonWidth);

    const int panelTop = row(4);
    place(TBXMorvaPrefsPanelGrep, kLabelLeft, panelTop, buttonLeft - 8 - kLabelLeft, 70);
    // These controls are children of the group box, so their coordinates count from its corner and
    // not from the panel's.
    place(CheckBoxSub, 10, 22, 190, 20);
    place(CheckBoxKaiso, 206, 22, 20, 20);
    place(ComboBoxKaiso, 226, 20, 44, 24);
    place(LabelKaiso, 274, 24, 100, 18);
    place(CheckBoxBackup, 390, 22, 180, 20);
    place(CheckBoxKubetu, 10, 46, 190, 20);
    place(CheckBoxWord, 206, 46, 170, 20);
    place(CheckBoxRegexp, 390, 46, 180, 20);

    // The replace row, and the controls of modes 2 to 5 in its place.
    const int replaceTop = panelTop + 70 + 6;
    // From here on, controls of different modes share the same strip and overlap by design; the
    // visibility set per tab keeps them apart. One added here must be hidden in the other modes.
    place(LabelReplaceStr, kLabelLeft, replaceTop + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxReplaceStr, kBoxLeft, replaceTop, shortWidth);
    // The five start buttons share one place, as modes 1 to 5 show one of them each.
    for (QPushButton* start : {ButtonReplace, ButtonDelete, ButtonConvert[0], ButtonConvert[1], ButtonConvert[2]})
        place(start, buttonLeft, replaceTop, kButtonWidth);
    place(LabelDelete, kLabelLeft, replaceTop + 2 + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxDelete, kBoxLeft, replaceTop, 260);
    place(LabelEncodeTo, kLabelLeft, replaceTop + 2 + 3, kBoxLeft - kLabelLeft - 4, 18);
    place(ComboBoxEncodeTo, kBoxLeft, replaceTop, 220);
    place(ComboBoxCRLFTo, kBoxLeft + 228, replaceTop, 120);
    place(RadioTabToSP, kLabelLeft, replaceTop + 4, 210, 20);
    place(RadioSPToTab, kLabelLeft + 214, replaceTop + 4, 210, 20);
    place(LabelTabCount, kLabelLeft + 432, replaceTop + 2 + 3 + 2, 70, 18);
    place(ComboBoxTabCount, kLabelLeft + 504, replaceTop + 1, 50);
    place(RadioLastTrim, kLabelLeft, replaceTop + 4, 260, 20);

    // With panelTop at 120 the panel is 120 + 70 + 4 = 194 high in mode 0, which has no replace
    // row, and 196 + 24 + 4 = 224 in the others. The 30 pixels saved go to the results.
    const int bottom = mode == 0 ? panelTop + 70 + 4 : replaceTop + 24 + 4;
    UpperPanel->setFixedHeight(bottom);
}

void TFormSift5::resizeEvent(QResizeEvent* Event) {
    TPinlBasicForm::resizeEvent(Event);
    LayoutUpper();
    // Painting is locked around the sizing, unless a file of a run holds the lock already.
    TMorvaUnicodeStrGridGrep& grid = *MorvaTBXStrGridResult;
    // A lock already held belongs to a run, which will release it itself; unlocking here as well
    // would upset its count.
    const bool locked = grid.RedrawLockCount() > 0;
    if (!locked)
        grid.LockRedraw();
    // Cheap enough for every resize, because rows measured once are not measured again.
    grid.AutoSizeColumns();
    if (!locked)
        grid.UnlockRedraw();
}

void TFormSift5::changeEvent(QEvent* Event) {
    TPinlBasicForm::changeEvent(Event);
    if (Event->type() != QEvent::FontChange)
        return;
    // Every list follows the window's font; its items are as high as the font and 3 pixels.
    const int itemHeight = QFontMetrics(font()).height() + 3;
    // The search takes in nested children, so the history boxes also change to the window's font
    // from the Tahoma they were made with. With a font 15 pixels high the list items become at
    // least 18.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->setFont(font());
        box->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { min-height: %1px; }").arg(itemHeight));
    }
}

// A tab set without a current tab reports -1, which counts as mode 0.
int TFormSift5::ActiveMode() const { return std::max(SpTBXTabSet1->currentIndex(), 0); }

void TFormSift5::SetActiveMode(int Mode) { SpTBXTabSet1->setCurrentIndex(Mode); }

// ---- Theme

void TFormSift5::ApplyTheme(const QString& Name) {
    // The theme is set first, because the palette and the preview bar's colours are both read from
    // CurrentTheme.
    TBXSetTheme(Name);
    setPalette(CurrentTheme().Palette(QApplication::palette()));
    ColourPreviewBar();
}

void TFormSift5::ColourPreviewBar() {
    // The line-number bar takes the colours of the theme's panels.
    const TThemeColors& colors = CurrentTheme().Colors();
    PreviewEditor->Leftbar()->SetBkColor(QColor::fromRgba(colors.Toolbar));
    PreviewEditor->Leftbar()->SetColor(QColor::fromRgba(colors.Text));
    PreviewEditor->update();
}

void TFormSift5::BuildThemeMenu() {
    // The menu is rebuilt as a whole, so the check mark always follows from comparing names with
    // the current theme.
    ThemeMenu->clear();
    // With several monitors the monitor choice comes first: there is no window menu to put it in.
    AddMonitorMenu(this, *ThemeMenu);
    for (const QString& name : TBXThemeNames()) {
        QAction* item = ThemeMenu->addAction(name);
        item->setCheckable(true);
        item->setChecked(name == CurrentTheme().Name());
        // The name is captured by value: the loop's reference no longer exists when the item is
        // chosen.
        connect(item, &QAction::triggered, this, [this, name] { ChooseTheme(name); });
    }
}

void TFormSift5::ChooseTheme(const QString& Name) {
    ApplyTheme(Name);
    // Stores the name of the theme now in force, read back after ApplyTheme, instead of the name
    // asked for.
    WriteGrepThemeName(CurrentTheme().Name());
    BuildThemeMenu();
}

// ---- Closing

bool TFormSift5::FormCloseQuery() {
    // Asks the run to stop without waiting for the outcome here; closeEvent checks Busy afterwards
    // to learn whether the window can go.
    FDriver->StopRun();
    return true;
}

void TFormSift5::closeEvent(QCloseEvent* Event) {
    FormCloseQuery();
    if (Busy()) {
        // The run unwinds first; the window closes once it has.
        FCloseAfterRun = true;
        // Ignoring the event keeps the window, and with it the controls the run still uses.
        // FCloseAfterRun records that a close is owed.
        Event->ignore();
        return;
    }
    FormClose();
    TPinlBasicForm::closeEvent(Event);
}

// FClosed makes a second call return at once, so the histories and the window settings are saved a
// single time.
void TFormSift5::FormClose() {
    if (FClosed)
        return;
    FClosed = true;
    FHistories.SaveAllHistories();
    TGrepWindowSettings settings;
    settings.State = isMaximized() ? 2 : 0;
    // pos() includes the frame while width() and height() leave it out. The constructor's move and
    // resize use the same two measures, so the pair must stay matched or the window would drift at
    // each start.
    settings.Left = pos().x();
    settings.Top = pos().y();
    settings.Width = width();
    settings.Height = height();
    // Saved as a position in the list, the form in which the constructor reads it back.
    settings.TabCount = ComboBoxTabCount->currentIndex();
    SaveGrepWindowSettings(settings);
    // Released at closing already, without waiting for the destructor, whose own reset then finds
    // nothing left to do.
    FServer.reset();
}
