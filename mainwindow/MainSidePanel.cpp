// The side panel's three sheets in the main window: favourite files and folders, the history with
// the documents of this run, and the folder tree with the files of the chosen folder. A double click
// or Enter on a file opens it in a tab.
#include "mainwindow/KestMainForm.h"

#include "platform/Cp932.h"
#include "base/forms/DialogColors.h"
#include "base/system/FileTypesByName.h"
#include "mainwindow/FilesAndFolders.h"
#include "base/grids/MorvaUnicodeStrGridShell.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "settings/ProgramVariant.h"
#include "mainwindow/SidePanelSizes.h"
#include "mainwindow/TabSets.h"
#include "base/controls/ThemeFonts.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QStringList>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

// The tab captions of the side panel.
QStringList SidePanelTabCaptions() {
    // The order is the sheets' order: files at index 0, history at 1, drives at 2.
    // PrepareSidePanel, SidePanelList and FocusSidePanelTab all count on these positions.
    return {QStringLiteral("ファイル"), QStringLiteral("履歴"), QStringLiteral("ドライブ")};
}


// Every list of the panel is such a grid: no headers, no editing, and one whole row selected at a
// time. Its rows are filled by FillGrid, and Parent owns it.
TMorvaUnicodeStrGridShell* MakeGrid(QWidget* Parent, const char* Name) {
    auto* Grid = new TMorvaUnicodeStrGridShell(Parent);
    Grid->setObjectName(QString::fromLatin1(Name));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return Grid;
}

QLabel* MakeCaption(QWidget* Parent, const QString& Text) {
    auto* Caption = new QLabel(Text, Parent);
    Caption->setStyleSheet(QStringLiteral("font-weight: bold; padding: 2px;"));
    return Caption;
}

// Moves the splitter below the pane that holds Control so that Control gets Height pixels; a hidden
// splitter is taken to be SheetHeight high.
void SetHeightInSplitter(QWidget* Control, int Height, int SheetHeight) {
    // Climbs from the control to the widget that is itself a direct child of a splitter, since a
    // splitter can only size its own children. If there is none, the climb ends at the top widget
    // and the function does nothing.
    QWidget* Pane = Control;
    while (Pane->parentWidget() && !qobject_cast<QSplitter*>(Pane->parentWidget()))
        Pane = Pane->parentWidget();
    auto* Split = qobject_cast<QSplitter*>(Pane->parentWidget());
    if (!Split || Split->count() < 2)
        return;
    // The heights read next are only right once the pane has laid out its children, which a
    // pending layout would otherwise put off.
    if (QLayout* Layout = Pane->layout())
        Layout->activate();
    // What the pane needs besides the control, such as a caption above it, is added to the wanted
    // height. With a pane of 300 pixels, a control of 260 and a Height of 200, Around is 40 and
    // the pane gets 240. With a Total of 500 the other part gets 260. A wish larger than Total is
    // cut to it and leaves the second part nothing.
    const int Around = Pane == Control ? 0 : std::max(0, Pane->height() - Control->height());
    const int Total = (Split->isVisible() ? Split->height() : SheetHeight) - Split->handleWidth();
    const int First = std::min(Height + Around, Total);
    Split->setSizes({First, Total - First});
}

QComboBox* MakeCombo(QWidget* Parent, const char* Name) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(QString::fromLatin1(Name));
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    return Combo;
}

// Folder rows, then file rows: kind ("0" folder, "1" file), name, full path.
void FillGrid(TMorvaUnicodeStrGridShell* Grid, const QStringList& Folders, const QStringList& Files) {
    // The columns written here are read back by number: ShellListViewFavDblClick tests column 0
    // for "0", and OpenShellListItem takes the path from column 2. The name is what follows the
    // last slash, so a path that ends in a slash would show an empty name.
    Grid->SetRowCount(0);
    Grid->SetRowCount(static_cast<int>(Folders.size() + Files.size()));
    int Row = 0;
    for (const QString& Path : Folders)
        Grid->SetRowTexts(Row++, {QStringLiteral("0"), QFileInfo(Path).fileName(), Path});
    for (const QString& Path : Files)
        Grid->SetRowTexts(Row++, {QStringLiteral("1"), QFileInfo(Path).fileName(), Path});
    Grid->LayoutColumns();
}

QStringList ListOf(const TTntStringList& List) {
    QStringList Items;
    for (int Index = 0; Index < List.Count(); ++Index)
        Items.append(List.Get(Index));
    return Items;
}

// Folders named in a ";"-separated mask list: the masks match folder names as they match files.
QStringList MatchingSubfolders(const QString& Folder, const QString& Masks) {
    // A list such as "*.txt; src*" becomes the two patterns "*.txt" and "src*"; the trimming drops
    // the blank after the semicolon.
    QStringList Patterns = Masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& Pattern : Patterns)
        Pattern = Pattern.trimmed();
    // As a plain wildcard "*.*" would match only names with a dot in them and so leave out most
    // folders. It is therefore taken as "everything", like an empty mask list.
    if (Patterns.isEmpty() || Patterns.contains(QStringLiteral("*.*")))
        return ListSubfolders(Folder);
    QStringList Found;
    // The Dirs filter holds folders to the patterns too, which AllDirs would not do. The paths are
    // made absolute because they end up in the grid's path column and are opened from there.
    for (const QFileInfo& Info : QDir(Folder).entryInfoList(Patterns, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        Found.append(Info.absoluteFilePath());
    return Found;
}

// The recent documents, newest first.
void FillHistoryGrid(TMorvaUnicodeStrGridShell* Grid) {
    const TGlobalLists* Lists = GlobalLists();
    // Without the global lists the grid is emptied rather than left with its old rows.
    FillGrid(Grid, {}, Lists ? ListOf(Lists->RecentFiles) : QStringList());
}

// The side panel's combo lists show their items 18 pixels high.
class TSidePanelComboItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is fixed; the width still follows the item's text.
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), 18};
    }
};

// The shell tree is a plain tree view here: it takes the dialog colours through its palette.
void ApplySidePanelTreeColors(QWidget& Tree) {
    QPalette Palette = Tree.palette();
    Palette.setColor(QPalette::Text, DialogTextColor());
    Palette.setColor(QPalette::Base, DialogBackColor());
    Tree.setPalette(Palette);
}

// An empty sheet of the panel under its caption, made when the panel first shows.
QWidget* MakeSheet(QTabWidget* Panel, const char* Name, const QString& Caption) {
    // A sheet's index is simply the order in which it was added, so the calls to this function
    // must keep the order of the captions.
    auto* Sheet = new QWidget(Panel);
    Sheet->setObjectName(QString::fromLatin1(Name));
    Panel->addTab(Sheet, Caption);
    return Sheet;
}

} // namespace

// Builds the panel's widgets once and fills its lists; later calls return at once. Code that needs
// the widgets, such as ShowFavouriteFolder and ReloadShellTree, can therefore call it first
// without asking whether the panel exists.
void TKestMainForm::PrepareSidePanel() {
    if (FSidePanelBuilt)
        return;
    // Set before the building starts, because FillFilterCombos, FillFavouriteFolderCombo and
    // FillFavouriteFiles below do nothing while it is false. It also keeps a nested call from
    // building the sheets twice.
    FSidePanelBuilt = true;
    const QStringList Captions = SidePanelTabCaptions();
    SpTBXTabSheetFile = MakeSheet(SpTBXDockablePanelLeft, "SpTBXTabSheetFile", Captions.value(0));
    SpTBXTabSheetRireki = MakeSheet(SpTBXDockablePanelLeft, "SpTBXTabSheetRireki", Captions.value(1));
    SpTBXTabSheetDrive = MakeSheet(SpTBXDockablePanelLeft, "SpTBXTabSheetDrive", Captions.value(2));
    // The remembered sheet is chosen before the signal is connected. FocusSidePanelTab would
    // otherwise run while the sheets are still empty and could reach for a tree that
    // BuildDriveSheet has yet to make.
    SpTBXDockablePanelLeft->setCurrentIndex(FSidePanelSheet);
    connect(SpTBXDockablePanelLeft, &QTabWidget::currentChanged, this,
            [this](int Index) { FocusSidePanelTab(Index); });
    // All three sheets have to be complete before the code below, which connects, colours and
    // fills widgets of each of them.
    BuildFileSheet();
    BuildHistorySheet();
    BuildDriveSheet();
    BuildSidePanelCorner();
    for (TMorvaUnicodeStrGridShell* Grid : {ListBoxFavFile, ListViewOneTime, ListViewHistory, ShellListView1}) {
        connect(Grid, &TStringGridCore::CellDoubleClicked, this, [this, Grid] { OpenShellListItem(Grid); });
        Grid->installEventFilter(this);
    }
    // This grid mixes folders and files, so its double click goes through a handler of its own
    // that looks at the row's kind first.
    connect(ShellListViewFav, &TStringGridCore::CellDoubleClicked, this, [this] { ShellListViewFavDblClick(); });
    ShellListViewFav->installEventFilter(this);
    // In an editable combo the typed keys go to its line edit, not to the combo, so the event
    // filter has to sit there.
    for (QComboBox* Combo : {SpTBXComboFilter, SpTBXComboFilter2})
        Combo->lineEdit()->installEventFilter(this);
    ApplySidePanelLook();
    FillFilterCombos();
    FillFavouriteFolderCombo();
    FillFavouriteFiles();
    FillHistoryGrid(ListViewHistory);
    // Documents may have been noted before the panel existed: AddOneTimeEntry keeps them in
    // OneTimeList and leaves the showing of them to this line.
    FillGrid(ListViewOneTime, {}, OneTimeList);
}

// The choice is kept even when the panel is not built yet; PrepareSidePanel then opens on that
// sheet. On a built panel a change of sheet also runs FocusSidePanelTab through the tab signal.
void TKestMainForm::SelectSidePanelSheet(int Sheet) {
    FSidePanelSheet = Sheet;
    if (FSidePanelBuilt)
        SpTBXDockablePanelLeft->setCurrentIndex(Sheet);
}

// The sheets' bar carries the fixing item and the close item.
void TKestMainForm::BuildSidePanelCorner() {
    auto* Corner = new QWidget(SpTBXDockablePanelLeft);
    auto* Row = new QHBoxLayout(Corner);
    Row->setContentsMargins(0, 0, 0, 0);
    // The fixing item shows as a small pin-like button so that the sheets' tabs keep their room.
    auto* Fix = new QToolButton(Corner);
    // Setting the default action copies the action's icon and text to the button, so the button's
    // own icon has to be set after it.
    Fix->setDefaultAction(Action(QStringLiteral("ActionFixLeftBar")));
    Fix->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    Fix->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Fix->setAutoRaise(true);
    auto* Close = new QToolButton(Corner);
    Close->setObjectName(QStringLiteral("SpTBXItemM295"));
    Close->setText(QStringLiteral("×"));
    Close->setAutoRaise(true);
    connect(Close, &QToolButton::clicked, this, [this] { HideSidePanel(); });
    Row->addWidget(Fix);
    Row->addWidget(Close);
    SpTBXDockablePanelLeft->setCornerWidget(Corner, Qt::TopRightCorner);
}

// Runs at building and, in the Kestrin variant, again at each refresh, so every step here must
// bear being repeated.
void TKestMainForm::ApplySidePanelLook() {
    for (TMorvaUnicodeStrGridShell* Grid : {ListBoxFavFile, ListViewHistory, ListViewOneTime, ShellListViewFav})
        ApplyUnicodeGridColors(*Grid, false);
    for (QComboBox* Combo : {SpTBXComboFilter, SpTBXComboFilter2}) {
        ApplyComboColors(*Combo, false);
        // The check keeps a repeated call from making one more delegate each time. It needs
        // dynamic_cast, because the delegate class has no Q_OBJECT macro and qobject_cast could
        // not tell it from its base class.
        if (!dynamic_cast<TSidePanelComboItems*>(Combo->view()->itemDelegate()))
            Combo->view()->setItemDelegate(new TSidePanelComboItems(Combo));
    }
    ApplySidePanelTreeColors(*ShellTreeViewQu1);
    SetLabelTahomaFont(TBXMorvaLabelFavDir);
    // Only the family is replaced in a copy of the tree's font, so its size and weight stay as
    // they were.
    QFont TreeFont = ShellTreeViewQu1->font();
    TreeFont.setFamily(TahomaFaceName());
    ShellTreeViewQu1->setFont(TreeFont);
}

// Brings lists and colours up to date with the preferences while the panel shows. The widgets are
// used without asking for FSidePanelBuilt, so the panel must have been built by the time the bar
// is visible.
void TKestMainForm::RefreshSidePanel() {
    if (!TBXToolWindowNeoLeftBar->isVisible())
        return;
    if (IsKestrinVariant())
        ApplySidePanelLook();
    FillFavouriteFiles();
    FillHistoryGrid(ListViewHistory);
    ApplySidePanelTreeColors(*ShellTreeViewQu1);
    ApplyUnicodeGridColors(*ShellListView1, false);
    FillFilterCombos();
}

// The sheet is a splitter with two panes: the favourite files above, and below them the folder
// combo, the mask combo, the folder's label with its buttons, and the folder's grid.
// SetHeightInSplitter later relies on the favourites grid lying in a pane directly under the
// splitter.
void TKestMainForm::BuildFileSheet() {
    QWidget* Sheet = SpTBXTabSheetFile;
    auto* Split = new QSplitter(Qt::Vertical, Sheet);
    auto* Layout = new QVBoxLayout(Sheet);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Split);

    auto* Top = new QWidget(Split);
    auto* TopLayout = new QVBoxLayout(Top);
    TopLayout->setContentsMargins(0, 0, 0, 0);
    TopLayout->addWidget(MakeCaption(Top, QStringLiteral("お気に入り")));
    ListBoxFavFile = MakeGrid(Top, "ListBoxFavFile");
    TopLayout->addWidget(ListBoxFavFile);

    auto* Bottom = new QWidget(Split);
    Bottom->setObjectName(QStringLiteral("TBXToolWindowFavPnl"));
    auto* BottomLayout = new QVBoxLayout(Bottom);
    BottomLayout->setContentsMargins(0, 0, 0, 0);
    BottomLayout->addWidget(MakeCaption(Bottom, QStringLiteral("お気に入りフォルダ")));
    SpTBXComboFav = MakeCombo(Bottom, "SpTBXComboFav");
    SpTBXComboFilter2 = MakeCombo(Bottom, "SpTBXComboFilter2");
    BottomLayout->addWidget(SpTBXComboFav);
    BottomLayout->addWidget(SpTBXComboFilter2);
    auto* Bar = new QHBoxLayout;
    TBXMorvaLabelFavDir = new QLabel(Bottom);
    TBXMorvaLabelFavDir->setObjectName(QStringLiteral("TBXMorvaLabelFavDir"));
    TBXMorvaLabelFavDir->setMinimumWidth(20);
    // With its width ignored, a long path in the label cannot push the panel wider.
    // TBXToolWindowFavPnlResize shortens the text to the room there is.
    TBXMorvaLabelFavDir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    TBXButtonShellListViewFavUp = new QToolButton(Bottom);
    TBXButtonShellListViewFavUp->setObjectName(QStringLiteral("TBXButtonShellListViewFavUp"));
    TBXButtonShellListViewFavUp->setArrowType(Qt::UpArrow);
    TBXButtonShellListViewFavUp->setToolTip(QStringLiteral("上の階層へ移動"));
    TBXButtonShellListViewFavReload = new QToolButton(Bottom);
    TBXButtonShellListViewFavReload->setObjectName(QStringLiteral("TBXButtonShellListViewFavReload"));
    TBXButtonShellListViewFavReload->setText(QStringLiteral("↻"));
    TBXButtonShellListViewFavReload->setToolTip(QStringLiteral("再表示"));
    Bar->addWidget(TBXMorvaLabelFavDir, 1);
    Bar->addWidget(TBXButtonShellListViewFavUp);
    Bar->addWidget(TBXButtonShellListViewFavReload);
    BottomLayout->addLayout(Bar);
    ShellListViewFav = MakeGrid(Bottom, "ShellListViewFav");
    BottomLayout->addWidget(ShellListViewFav, 1);

    // The label, the two buttons and the folder combo follow the grid's folder through this
    // callback, so code that changes the folder need not touch them itself.
    ShellListViewFav->OnChangeFileDir = [this](QObject*) { ShellListViewFavChangeFileDir(); };
    connect(SpTBXComboFav, &QComboBox::currentTextChanged, this, [this] { SpTBXComboFavChange(); });
    connect(SpTBXComboFilter2, &QComboBox::currentTextChanged, this, [this] { SpTBXComboFilter2Change(); });
    connect(TBXButtonShellListViewFavReload, &QToolButton::clicked, this, [this] { TBXButtonShellListViewFavReloadClick(); });
    Bottom->installEventFilter(this);
    connect(TBXButtonShellListViewFavUp, &QToolButton::clicked, this, [this] { TBXButtonShellListViewFavUpClick(); });
    // Called once by hand so that the label and the buttons match the grid's folder before it
    // first changes.
    ShellListViewFavChangeFileDir();
}

// There is no splitter on this sheet. The two grids share the height one to two until
// LayOutSidePanelHeights gives the lower one a fixed height, after which the upper one takes the
// rest.
void TKestMainForm::BuildHistorySheet() {
    QWidget* Sheet = SpTBXTabSheetRireki;
    auto* Layout = new QVBoxLayout(Sheet);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(MakeCaption(Sheet, QStringLiteral("１タイム履歴")));
    ListViewOneTime = MakeGrid(Sheet, "ListViewOneTime");
    Layout->addWidget(ListViewOneTime, 1);
    Layout->addWidget(MakeCaption(Sheet, QStringLiteral("履歴")));
    ListViewHistory = MakeGrid(Sheet, "ListViewHistory");
    Layout->addWidget(ListViewHistory, 2);
}

void TKestMainForm::BuildDriveSheet() {
    QWidget* Sheet = SpTBXTabSheetDrive;
    auto* Layout = new QVBoxLayout(Sheet);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Split = new QSplitter(Qt::Vertical, Sheet);
    Layout->addWidget(Split);
    // The model is made here but given to the tree only in ReloadShellTree, so building the panel
    // does not yet start reading the file system.
    ShellTreeModel = new QFileSystemModel(this);
    TellFileTypesByName(*ShellTreeModel);
    // The tree shows folders only; the files of the chosen folder go to ShellListView1.
    ShellTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    ShellTreeViewQu1 = new QTreeView(Split);
    ShellTreeViewQu1->setObjectName(QStringLiteral("ShellTreeViewQu1"));
    ShellTreeViewQu1->setHeaderHidden(true);
    auto* Lower = new QWidget(Split);
    auto* LowerLayout = new QVBoxLayout(Lower);
    LowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* Bar = new QHBoxLayout;
    SpTBXComboFilter = MakeCombo(Lower, "SpTBXComboFilter");
    TBXButton2 = new QToolButton(Lower);
    TBXButton2->setObjectName(QStringLiteral("TBXButton2"));
    TBXButton2->setText(QStringLiteral("↻"));
    TBXButton2->setToolTip(QStringLiteral("再表示"));
    TBXButton1 = new QToolButton(Lower);
    TBXButton1->setObjectName(QStringLiteral("TBXButton1"));
    TBXButton1->setText(QStringLiteral("⟲"));
    Bar->addWidget(SpTBXComboFilter, 1);
    Bar->addWidget(TBXButton2);
    Bar->addWidget(TBXButton1);
    LowerLayout->addLayout(Bar);
    ShellListView1 = MakeGrid(Lower, "ShellListView1");
    LowerLayout->addWidget(ShellListView1, 1);
    connect(SpTBXComboFilter, &QComboBox::currentTextChanged, this, [this] { SpTBXComboFilterChange(); });
    // The two buttons differ in reach: this one lists the chosen folder's files again, while
    // TBXButton1 goes through ReloadShellTree and also selects the folder anew and opens the
    // branches above it.
    connect(TBXButton2, &QToolButton::clicked, this, [this] { TBXButton2Click(); });
    connect(TBXButton1, &QToolButton::clicked, this, [this] { TBXButton1Click(); });
}

// ---- the drive sheet --------------------------------------------------------------------------------

// Built on the first use of the sheet: the whole file system from the root, the remembered folder
// selected again when it still exists.
void TKestMainForm::ReloadShellTree() {
    PrepareSidePanel();
    // On the first use the folder comes from the preferences; later the one now chosen in the tree
    // goes before it, so that a reload stays where the user is.
    QString Remembered = Prefs.FLastDirW;
    if (FShellTreeBuilt && ShellTreeViewQu1->currentIndex().isValid())
        Remembered = ShellTreeModel->filePath(ShellTreeViewQu1->currentIndex());
    if (!FShellTreeBuilt) {
        ShellTreeModel->setRootPath(QDir::rootPath());
        ShellTreeViewQu1->setModel(ShellTreeModel);
        // Column 0 holds the name; the model's other columns are hidden to leave a plain tree.
        for (int Column = 1; Column < ShellTreeModel->columnCount(); ++Column)
            ShellTreeViewQu1->hideColumn(Column);
        // The view gets its selection model when the model is set, so this connection can only be
        // made after setModel.
        connect(ShellTreeViewQu1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { ShellTreeViewQu1Change(); });
        // The folders load in the background: the chosen one is brought into view once it is there.
        connect(ShellTreeModel, &QFileSystemModel::directoryLoaded, this,
                [this] { ShellTreeViewQu1->scrollTo(ShellTreeViewQu1->currentIndex()); });
        FShellTreeBuilt = true;
    }
    // Selecting the target must not run ShellTreeViewQu1Change. Otherwise falling back to the home
    // folder would overwrite the remembered folder, which may only be absent for now, and the file
    // list would be filled twice.
    const QSignalBlocker Quiet(ShellTreeViewQu1->selectionModel());
    const QModelIndex Target = !Remembered.isEmpty() && QFileInfo(Remembered).isDir()
                                   ? ShellTreeModel->index(Remembered)
                                   : ShellTreeModel->index(QDir::homePath());
    // Opens every folder above the target but not the target itself: for /srv/data/x these are
    // /srv/data, /srv and the root.
    for (QModelIndex Parent = Target.parent(); Parent.isValid(); Parent = Parent.parent())
        ShellTreeViewQu1->expand(Parent);
    ShellTreeViewQu1->setCurrentIndex(Target);
    ShellTreeViewQu1->scrollTo(Target);
    // Needed because the blocked signal did not refill the list.
    RefreshShellFileList();
}

void TKestMainForm::ShellTreeViewQu1Change() {
    // With nothing chosen in the tree the remembered folder stays as it is. The mask combo and the
    // refresh button come through here too, and simply store the same folder again before the
    // files are listed.
    if (ShellTreeViewQu1->currentIndex().isValid())
        Prefs.FLastDirW = ShellTreeModel->filePath(ShellTreeViewQu1->currentIndex());
    RefreshShellFileList();
}

void TKestMainForm::SpTBXComboFilterChange() { ShellTreeViewQu1Change(); }

void TKestMainForm::TBXButton2Click() { ShellTreeViewQu1Change(); }

void TKestMainForm::TBXButton1Click() { ReloadShellTree(); }

void TKestMainForm::RefreshShellFileList() {
    // Before the tree has its model, or while no folder is chosen, the file list is emptied
    // instead of keeping the files of an earlier folder.
    const QModelIndex Current = FShellTreeBuilt ? ShellTreeViewQu1->currentIndex() : QModelIndex();
    if (!Current.isValid()) {
        FillGrid(ShellListView1, {}, {});
        return;
    }
    FillGrid(ShellListView1, {}, ListFilesByMasks(ShellTreeModel->filePath(Current), SpTBXComboFilter->currentText()));
}

// ---- opening from the lists ---------------------------------------------------------------------

void TKestMainForm::OpenShellListItem(TMorvaUnicodeStrGridShell* Grid) {
    // A grid without a chosen row gives a negative row, which becomes an empty path and opens
    // nothing.
    const int Row = Grid->Row();
    const QString Path = Row >= 0 ? Grid->Cells(2, Row) : QString();
    if (Path.isEmpty())
        return;
    // The disk is asked now, not when the list was filled. A path that has since vanished is
    // neither a file nor a folder, and nothing happens. A folder is shown in the favourites
    // sheet's grid rather than opened in a tab.
    const QFileInfo Info(Path);
    if (Info.isFile())
        NewEditor(Info.absoluteFilePath());
    else if (Info.isDir())
        ShowFavouriteFolder(Info.absoluteFilePath());
}

namespace {
bool IsEnterKey(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }
} // namespace

// The result tells the caller whether the key was used up; anything but Enter is left to the grid.
bool TKestMainForm::ShellListView1KeyPress(TMorvaUnicodeStrGridShell* Grid, int Key) {
    if (!IsEnterKey(Key))
        return false;
    OpenShellListItem(Grid);
    return true;
}

bool TKestMainForm::ShellListViewFavKeyPress(int Key) {
    if (!IsEnterKey(Key))
        return false;
    ShellListViewFavDblClick();
    return true;
}

// Enter is only reported as used here. The list has already followed the combo's text through
// currentTextChanged, so there is nothing left to do.
bool TKestMainForm::SpTBXComboFilterKeyPress(int Key) { return IsEnterKey(Key); }

bool TKestMainForm::SpTBXComboFilter2KeyPress(int Key) { return IsEnterKey(Key); }

void TKestMainForm::ShellListViewFavDblClick() {
    const int Row = ShellListViewFav->Row();
    // A folder row is entered in place, with the grid then showing its contents. File rows, and
    // the case of no row at all, go to OpenShellListItem, which ignores the latter.
    if (Row >= 0 && ShellListViewFav->Cells(0, Row) == QStringLiteral("0"))
        ShowFavouriteFolder(ShellListViewFav->Cells(2, Row));
    else
        OpenShellListItem(ShellListViewFav);
}

// ---- the favourite folders --------------------------------------------------------------------------

void TKestMainForm::ShowFavouriteFolder(const QString& Folder) {
    PrepareSidePanel();
    const QString Masks = SpTBXComboFilter2->currentText();
    // The same masks filter both halves of the list: folders by name, then files. An empty mask
    // text lets all subfolders through.
    FillGrid(ShellListViewFav, MatchingSubfolders(Folder, Masks), ListFilesByMasks(Folder, Masks));
    // The folder is kept with a slash at its end, /srv/data as "/srv/data/", so comparisons with
    // other paths have to go through cleanPath.
    ShellListViewFav->SetFileDir(QDir(Folder).absolutePath() + QLatin1Char('/'));
}

void TKestMainForm::SpTBXComboFavChange() {
    const QString Text = SpTBXComboFav->currentText();
    // An empty text leaves the shown folder alone; a text that names no existing folder clears
    // both the list and its folder.
    if (!Text.isEmpty() && QFileInfo(Text).isDir()) {
        ShowFavouriteFolder(Text);
    } else if (!Text.isEmpty()) {
        FillGrid(ShellListViewFav, {}, {});
        ShellListViewFav->SetFileDir(QString());
    }
}

// Lists the current folder again with the masks as they now stand, which is also all that the
// reload button needs. A folder that no longer exists leaves the old rows in place.
void TKestMainForm::SpTBXComboFilter2Change() {
    const QString Folder = ShellListViewFav->FileDir();
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir())
        ShowFavouriteFolder(Folder);
}

void TKestMainForm::TBXButtonShellListViewFavReloadClick() { SpTBXComboFilter2Change(); }

void TKestMainForm::TBXToolWindowFavPnlResize() {
    const QString Folder = ShellListViewFav->FileDir();
    QFont Font = TBXMorvaLabelFavDir->font();
    // The path is shortened to the label's width, but never to less than 40 pixels, since the
    // label can be as narrow as 20. The full path remains in the tooltip.
    TBXMorvaLabelFavDir->setText(Folder.isEmpty() ? QString()
                                                  : MinimizeNameW(Folder, Font, std::max(TBXMorvaLabelFavDir->width(), 40)));
}

void TKestMainForm::TBXButtonShellListViewFavUpClick() {
    const QString Parent = GetParentFolder(ShellListViewFav->FileDir());
    if (!Parent.isEmpty() && QFileInfo(Parent).isDir())
        ShowFavouriteFolder(Parent);
}

// Puts everything around the grid in step with its folder: reloading needs the folder to exist,
// and going up needs an existing parent as well.
void TKestMainForm::ShellListViewFavChangeFileDir() {
    const QString Folder = ShellListViewFav->FileDir();
    const bool Exists = !Folder.isEmpty() && QFileInfo(Folder).isDir();
    TBXToolWindowFavPnlResize();
    TBXMorvaLabelFavDir->setToolTip(Folder);
    TBXButtonShellListViewFavReload->setEnabled(Exists);
    const QString Parent = Exists ? GetParentFolder(Folder) : QString();
    TBXButtonShellListViewFavUp->setEnabled(!Parent.isEmpty() && QFileInfo(Parent).isDir());
    // The combo keeps its text only while it names the folder shown. With "/srv/data" chosen and
    // the grid at "/srv/data/" both clean to the same path and nothing changes; after going up to
    // "/srv/" they differ and the choice is dropped. Its signal is blocked so that
    // SpTBXComboFavChange does not run in the middle of a folder change.
    if (QDir::cleanPath(SpTBXComboFav->currentText()) != QDir::cleanPath(Folder)) {
        const QSignalBlocker Quiet(SpTBXComboFav);
        SpTBXComboFav->setCurrentIndex(-1);
    }
}

// ---- the lists ------------------------------------------------------------------------------------

void TKestMainForm::AddOneTimeEntry(const QString& Path) {
    if (Path.isEmpty())
        return;
    // Removing the path before putting it in front keeps each document once, latest first: opening
    // b in the list a, b gives b, a.
    OneTimeList.removeAll(Path);
    OneTimeList.prepend(Path);
    if (FSidePanelBuilt)
        FillGrid(ListViewOneTime, {}, OneTimeList);
}

void TKestMainForm::ShowHistory(const QString& Path) {
    // The recent files are read afresh from the global lists, while Path goes only to the list of
    // this run. An empty Path therefore just refreshes the history, as RestoreSidePanelWidth does.
    if (FSidePanelBuilt)
        FillHistoryGrid(ListViewHistory);
    AddOneTimeEntry(Path);
}

void TKestMainForm::FillFavouriteFiles() {
    if (FSidePanelBuilt)
        FillGrid(ListBoxFavFile, {}, ListOf(Prefs.FSpecialDocList2));
}

void TKestMainForm::FillFilterCombos() {
    if (!FSidePanelBuilt)
        return;
    QStringList Masks;
    // Only the entries at odd positions are masks: a list of four entries gives those at 1 and 3.
    // They are stored in code page 932 and converted for display.
    for (int Index = 1; Index < Prefs.FDialogExtList.Count(); Index += 2)
        Masks.append(cp932::ToUnicode(Prefs.FDialogExtList.Get(Index)));
    // Clearing and refilling would otherwise run the change handlers, and with them a reading of
    // the folders, several times over.
    const QSignalBlocker Quiet(SpTBXComboFilter), Quiet2(SpTBXComboFilter2);
    for (QComboBox* Combo : {SpTBXComboFilter, SpTBXComboFilter2}) {
        Combo->clear();
        Combo->addItems(Masks);
        Combo->setCurrentIndex(Masks.isEmpty() ? -1 : 0);
    }
}

void TKestMainForm::FillFavouriteFolderCombo() {
    if (!FSidePanelBuilt)
        return;
    // Adding items to an empty combo makes the first one current, which would open that folder
    // unasked. The signal is blocked for this, and index -1 then leaves no folder chosen.
    const QSignalBlocker Quiet(SpTBXComboFav);
    SpTBXComboFav->clear();
    SpTBXComboFav->addItems(ListOf(Prefs.FFavoriteList));
    SpTBXComboFav->setCurrentIndex(-1);
}

// ---- the panel ----------------------------------------------------------------------------------

QAbstractItemView* TKestMainForm::SidePanelList(int Sheet) const {
    // The list of each sheet that takes the focus and the arrow keys. For the history sheet it is
    // the lasting history, not the list of this run; an index outside the three sheets, such as
    // -1, gives null.
    switch (Sheet) {
    case 0: return ListBoxFavFile;
    case 1: return ListViewHistory;
    case 2: return ShellTreeViewQu1;
    default: return nullptr;
    }
}

void TKestMainForm::FocusSidePanelTab(int Index) {
    if (!SpTBXDockablePanelLeft->isVisible())
        return;
    // A negative Index stands for the sheet now shown.
    const int Sheet = Index < 0 ? SpTBXDockablePanelLeft->currentIndex() : Index;
    // The folder tree is loaded the first time its sheet is really seen, since a hidden panel has
    // already returned above.
    if (Sheet == 2 && !FShellTreeBuilt)
        ReloadShellTree();
    if (QAbstractItemView* List = SidePanelList(Sheet))
        List->setFocus();
}

void TKestMainForm::HideSidePanel() {
    if (!TBXToolWindowNeoLeftBar->isVisible())
        return;
    // The sizes must be stored while the bar is still visible, as StoreSidePanelSizes does nothing
    // afterwards. ShowSidePanel then hides the bar, because it follows the flag just cleared.
    StoreSidePanelSizes();
    Prefs.FShowLeftBar = false;
    ShowSidePanel();
}

void TKestMainForm::ShowSidePanel() {
    TTabRedrawLock Lock(*FTabSets);
    // Works in both directions: it brings the bar to what the preference says and does nothing
    // when the two already agree.
    if (TBXToolWindowNeoLeftBar->isVisible() != Prefs.FShowLeftBar)
        LeftBarToggled(Prefs.FShowLeftBar);
}

void TKestMainForm::StoreSidePanelSizes() {
    if (!TBXToolWindowNeoLeftBar->isVisible())
        return;
    TQuFormHidden::StoreSidePanelSizes();
    Prefs.FListBoxFavFileHeight = ListBoxFavFile->height();
    Prefs.FListViewHistoryHeight = ListViewHistory->height();
    Prefs.FShellTreeViewUn1Height = ShellTreeViewQu1->height();
}

void TKestMainForm::LayOutSidePanelHeights() {
    if (!TBXToolWindowNeoLeftBar->isVisible())
        return;
    // A throwaway caption is made only to measure how high one is with its style. It has no
    // parent, so the unique_ptr has to delete it.
    const std::unique_ptr<QLabel> Caption(MakeCaption(nullptr, QStringLiteral("履歴")));
    const int CaptionHeight = Caption->sizeHint().height();
    // The heights come back in the order they are passed in: favourites, history, folder tree.
    const std::array<int, 3> Heights =
        SideListHeights(PanelTabBase->height(), FFirstTab->tabBar()->height(), CaptionHeight, Prefs.FLeftbarHalfHeight,
                        {Prefs.FListBoxFavFileHeight, Prefs.FListViewHistoryHeight, Prefs.FShellTreeViewUn1Height});
    // The sheets are as high as the one shown; a hidden sheet's splitter takes its sizes from that.
    const int SheetHeight = SpTBXDockablePanelLeft->currentWidget()->height();
    SetHeightInSplitter(ListBoxFavFile, Heights[0], SheetHeight);
    // The history sheet has no splitter to move, so the grid itself gets the height.
    ListViewHistory->setFixedHeight(Heights[1]);
    SetHeightInSplitter(ShellTreeViewQu1, Heights[2], SheetHeight);
}

void TKestMainForm::RestoreSidePanelWidth() {
    if (!TBXToolWindowNeoLeftBar->isVisible())
        return;
    TBXToolWindowNeoLeftBar->resize(Prefs.FLeftBarWidth, TBXToolWindowNeoLeftBar->height());
    FillFavouriteFiles();
    ShowHistory(QString());
}

void TKestMainForm::DropFilesAt(const QStringList& Files, const QPoint& GlobalPoint) {
    if (DropOnSidePanel(GlobalPoint, Files))
        ConnectTabEvents(true);
    else
        TQuFormHidden::DropFilesAt(Files, GlobalPoint);
}

bool TKestMainForm::DropOnSidePanel(const QPoint& GlobalPoint, const QStringList& Files) {
    if (!FSidePanelBuilt)
        return false;
    QWidget* Under = QApplication::widgetAt(GlobalPoint);
    // The widget under the mouse is the innermost one, such as a grid's viewport or a combo's line
    // edit, so being inside the target counts as well as being it. It is null when the point lies
    // over no widget of the program.
    const auto Inside = [Under](QWidget* Target) { return Under && (Under == Target || Target->isAncestorOf(Under)); };
    // The favourites list takes files only, and the folder combo below takes folders only; other
    // entries are skipped. The drop counts as handled even if nothing was added, so DropFilesAt
    // does not pass it on to the base form.
    if (Inside(ListBoxFavFile)) {
        for (const QString& File : Files)
            if (QFileInfo(File).isFile())
                Prefs.FSpecialDocList2.Add(File);
        FillFavouriteFiles();
        return true;
    }
    if (Inside(SpTBXComboFav)) {
        for (const QString& Folder : Files)
            if (QFileInfo(Folder).isDir())
                Prefs.FFavoriteList.Add(Folder);
        FillFavouriteFolderCombo();
        return true;
    }
    return false;
}
